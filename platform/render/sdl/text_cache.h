#pragma once
// Text drawn with SDL_ttf in the Debian DejaVu font: one texture per laid-out text, white, so
// that the vertex colour tints it; kept while it is used and dropped when it has not been drawn
// for a while (the countdown changes its text every second).
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/display/symbol.h"

namespace platform::render {

class TextCache {
 public:
  // How much of each pixel of a laid-out text its letters cover (0 to 255), row by row, with
  // the columns of each row that hold anything: the software picture blends glyphs from this
  // itself instead of through SDL's general blitter.
  struct Coverage {
    std::vector<uint8_t> alpha;                // w * h
    std::vector<std::pair<int, int>> columns;  // per row: first and last covered column (first > last: none)
  };
  struct Texture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    const Coverage* coverage = nullptr;  // with keepCoverage; null when the text is not plain white
  };

  // `keepCoverage`: each text's coverage is kept beside its texture.
  explicit TextCache(SDL_Renderer* renderer, bool keepCoverage = false);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // False when the font files were not found (then no text is drawn); why() says where it looked.
  bool fontsFound() const { return fontsFound_; }
  const std::string& why() const { return why_; }

  // The text laid out at `pixelSize`, wrapped at `wrapPixels` (0: only at line breaks).
  Texture get(const std::string& text, int pixelSize, bool bold, int wrapPixels, Align align);
  // Call once a frame: forgets textures that were not asked for in the last frames.
  void endFrame();
  // The coverage of a laid-out text's surface (ARGB, white letters); null for anything else.
  static std::unique_ptr<Coverage> coverageOf(SDL_Surface* s);

  // The folder with DejaVuSans.ttf: $TR_FONT_DIR, else Debian's fonts-dejavu-core folder.
  static std::string fontFolder();

 private:
  TTF_Font* font(int pixelSize, bool bold);
  struct Entry {
    Texture t;
    uint64_t lastUsed = 0;
    std::unique_ptr<Coverage> coverage;
  };
  SDL_Renderer* renderer_;
  bool keepCoverage_;
  bool ttfStarted_ = false;
  bool fontsFound_ = false;
  std::string why_;
  std::string regular_, boldPath_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::unordered_map<std::string, Entry> entries_;
  uint64_t frame_ = 0;
};

}  // namespace platform::render
