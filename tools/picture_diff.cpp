// Compares two folders of pictures written by --pictures, picture by picture: how many pixels
// differ and by how much, so that a change to how figures are drawn can be judged before it is
// kept. Prints one line per picture that differs (the share of its pixels that differ and the
// largest difference of one channel) and a summary; exits 1 when a picture is missing or unreadable.
// With a third folder, writes there for each picture that differs the after picture faded, with
// the pixels that differ in magenta (brighter the more they differ), to look at.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/render/picture.h"

namespace fs = std::filesystem;
using platform::render::Picture;

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: picture-diff BEFORE_DIR AFTER_DIR [MARKED_DIR]\n");
    return 2;
  }
  std::set<std::string> names;
  for (const char* dir : {argv[1], argv[2]}) {
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec))
      if (e.path().extension() == ".png") names.insert(e.path().filename().string());
    if (ec) {
      std::fprintf(stderr, "%s: %s\n", dir, ec.message().c_str());
      return 2;
    }
  }
  int same = 0, differ = 0, broken = 0, worst = 0;
  double worstShare = 0;
  for (const std::string& name : names) {
    Picture a, b;
    std::string error;
    if (!platform::render::readPng(std::string(argv[1]) + "/" + name, a, &error) ||
        !platform::render::readPng(std::string(argv[2]) + "/" + name, b, &error)) {
      std::printf("%s: %s\n", name.c_str(), error.empty() ? "missing" : error.c_str());
      ++broken;
      continue;
    }
    if (a.width != b.width || a.height != b.height) {
      std::printf("%s: %dx%d against %dx%d\n", name.c_str(), a.width, a.height, b.width, b.height);
      ++broken;
      continue;
    }
    long pixels = long(a.width) * a.height, differing = 0, over8 = 0;
    int largest = 0;
    long where = 0;
    Picture marked = b;
    for (long i = 0; i < pixels; ++i) {
      int d = 0;
      for (int k = 0; k < 4; ++k) d = std::max(d, std::abs(int(a.rgba[size_t(i * 4 + k)]) - b.rgba[size_t(i * 4 + k)]));
      uint8_t* m = &marked.rgba[size_t(i * 4)];
      for (int k = 0; k < 3; ++k) m[k] = uint8_t(155 + m[k] * 100 / 255);
      if (d > 0) m[0] = m[2] = uint8_t(std::min(255, 120 + 4 * d)), m[1] = 0;
      if (d == 0) continue;
      ++differing;
      if (d > 8) ++over8;
      if (d > largest) largest = d, where = i;
    }
    if (differing == 0) {
      ++same;
      continue;
    }
    ++differ;
    if (argc == 4 && !platform::render::writePng(marked, std::string(argv[3]) + "/" + name, &error))
      std::printf("%s: %s\n", name.c_str(), error.c_str());
    double share = 100.0 * double(differing) / double(pixels);
    worst = std::max(worst, largest);
    worstShare = std::max(worstShare, share);
    std::printf("%s: %.3f%% of pixels differ (%ld), %ld by more than 8, largest %d at %ld,%ld\n", name.c_str(), share,
                differing, over8, largest, where % a.width, where / a.width);
  }
  std::printf("%d pictures the same, %d differ (at most %.3f%% of a picture, largest %d), %d missing or unreadable\n",
              same, differ, worstShare, worst, broken);
  return broken ? 1 : 0;
}
