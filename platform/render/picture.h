#pragma once
// A drawn picture in memory: rows of RGBA bytes, top row first, not premultiplied.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/symbol.h"

namespace platform::render {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4

  Color at(int x, int y) const {
    size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
};

// PNG bytes of the picture (8-bit RGBA, no interlace).
std::vector<uint8_t> encodePng(const Picture& picture);
// Writes the PNG to `path` (to a temporary name first, then renamed, so a reader never sees
// half a file). False with the reason in `error` when it cannot be written.
bool writePng(const Picture& picture, const std::string& path, std::string* error);
// Reads back a PNG written by encodePng (stored or zlib-compressed, filter 0 or any of the five);
// used by the checks of the pictures. False with the reason when the file is not such a PNG.
bool readPng(const std::string& path, Picture& out, std::string* error);

}  // namespace platform::render
