/*
 * Turns strings into white textures through SDL_ttf and keeps them by size, weight, wrap width,
 * alignment and text, so a repeated request costs one lookup. Fonts are opened on first use and
 * stay open until destruction. A frame counter, advanced by endFrame, stamps each request and
 * decides which textures are dropped. The renderer must outlive the cache, whose destructor still
 * destroys textures.
 */
#include "platform/render/sdl/text_cache.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace platform::render {

std::string TextCache::fontFolder() {
  if (const char* d = std::getenv("TR_FONT_DIR"); d && *d) return d;
  return "/usr/share/fonts/truetype/dejavu";
}

TextCache::TextCache(SDL_Renderer* renderer, bool keepCoverage) : renderer_(renderer), keepCoverage_(keepCoverage) {
  if (TTF_Init() != 0) {
    why_ = std::string("the font library did not start: ") + TTF_GetError();
    return;
  }
  ttfStarted_ = true;
  std::filesystem::path dir = fontFolder();
  regular_ = (dir / "DejaVuSans.ttf").string();
  boldPath_ = (dir / "DejaVuSans-Bold.ttf").string();
  std::error_code ec;
  fontsFound_ = std::filesystem::exists(regular_, ec);
  // Without a bold file, bold requests use the regular face; only a missing regular file turns
  // texts off.
  if (!std::filesystem::exists(boldPath_, ec)) boldPath_ = regular_;
  if (!fontsFound_) why_ = "no font at " + regular_ + " (install fonts-dejavu-core or set TR_FONT_DIR)";
}

TextCache::~TextCache() {
  for (auto& [k, e] : entries_) SDL_DestroyTexture(e.t.texture);
  for (auto& [k, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttfStarted_) TTF_Quit();
}

TTF_Font* TextCache::font(int px, bool bold) {
  auto key = std::make_pair(px, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(bold ? boldPath_.c_str() : regular_.c_str(), px);
  if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  // A failed open is stored as null too, so later requests for this size and weight return at once
  // without touching the disk.
  fonts_[key] = f;
  return f;
}

TextCache::Texture TextCache::get(const std::string& text, int px, bool bold, int wrap, Align align) {
  if (!fontsFound_ || text.empty() || px < 1 || px > 400) return {};
  std::string key = std::to_string(px) + (bold ? "b" : "r") + std::to_string(wrap) + char('0' + int(align)) + text;
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.t;
  }
  TTF_Font* f = font(px, bold);
  if (!f) return {};
  // Alignment is state of the font, which texts of the same size and weight share, so it is set
  // again before each rendering.
  TTF_SetFontWrappedAlign(f, align == Align::Centre  ? TTF_WRAPPED_ALIGN_CENTER
                             : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                     : TTF_WRAPPED_ALIGN_LEFT);
  SDL_Surface* s =
      TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(std::max(wrap, 0)));
  if (!s) return {};
  Texture t{SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h};
  std::unique_ptr<Coverage> coverage = keepCoverage_ ? coverageOf(s) : nullptr;
  SDL_FreeSurface(s);
  if (!t.texture) return {};
  SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
  t.coverage = coverage.get();
  // Moving the owner leaves the coverage at the same address, so the pointer in t stays valid
  // until endFrame drops the entry.
  entries_[key] = {t, frame_, std::move(coverage)};
  return t;
}

std::unique_ptr<TextCache::Coverage> TextCache::coverageOf(SDL_Surface* s) {
  // The letters come white with their coverage as alpha; anything else keeps SDL's blitter.
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_LockSurface(s) != 0) return nullptr;
  auto c = std::make_unique<Coverage>();
  c->alpha.resize(size_t(s->w) * size_t(s->h));
  c->columns.resize(size_t(s->h));
  bool white = true;
  for (int y = 0; y < s->h && white; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    int first = s->w, last = -1;
    for (int x = 0; x < s->w; ++x) {
      uint32_t a = row[x] >> 24;
      // Fully transparent pixels may have any colour; one visible pixel that is not pure white
      // rejects the whole surface.
      if (a && (row[x] & 0xFFFFFFu) != 0xFFFFFFu) white = false;
      if (a) {
        first = std::min(first, x);
        last = x;
      }
      c->alpha[size_t(y) * size_t(s->w) + size_t(x)] = uint8_t(a);
    }
    // Alphas 0, 9, 255, 0, 0 give {1, 2}; an empty row of that width gives {5, -1}.
    c->columns[size_t(y)] = {first, last};
  }
  SDL_UnlockSurface(s);
  return white ? std::move(c) : nullptr;
}

void TextCache::endFrame() {
  ++frame_;
  if (entries_.size() < 64) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // With 64 or more entries, a text last requested at frame 100 survives through frame 190 and
    // goes at 191, its coverage with it.
    if (frame_ - it->second.lastUsed > 90) {
      SDL_DestroyTexture(it->second.t.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform::render
