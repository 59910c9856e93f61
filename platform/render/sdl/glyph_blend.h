#pragma once
// Texts onto the software picture without SDL's blitter: a text's white glyphs, tinted and
// blended from their coverage, pixel for pixel as SDL's tinted blend computes them. SDL's general
// blitter took more time for a page's few texts than the rasterizer for all its figures.
#include <SDL.h>

#include "platform/display/symbol.h"
#include "platform/render/sdl/text_cache.h"

namespace platform::render {

// Blends `tex` tinted by `tint` onto `target` where SDL_RenderCopyF(dst) would, within `clip`
// (nullptr: the whole target). False, having drawn nothing, where this is not the same as SDL's
// own copy: a text without coverage, scaled, placed left of or above the picture, or untinted
// (SDL blends an untinted copy another way).
bool blendGlyphs(SDL_Surface* target, const TextCache::Texture& tex, const SDL_FRect& dst, const SDL_Rect* clip,
                 Color tint);

}  // namespace platform::render
