#pragma once
// Loads the artwork text files (format: docs/artwork-format.md) into a Library. Strict: any
// error in any file means no library at all, and every error names its file and line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/symbol.h"

namespace platform {

struct LoadResult {
  std::optional<Library> library;   // set only when errors is empty
  std::vector<std::string> errors;  // "file:line: message", in reading order (the first 100)
  bool ok() const { return library.has_value(); }
};

struct ArtworkFile {
  std::string name;  // as it should appear in messages
  std::string text;
};

// One file on its own: references to symbols must be satisfied inside it.
LoadResult loadArtworkText(std::string_view text, const std::string& fileName);
// Several files as one library, read in the order given; symbols may use each other across files.
LoadResult loadArtworkFiles(const std::vector<ArtworkFile>& files);
// Every *.art file in the folder and its subfolders, in sorted order of their relative paths.
LoadResult loadArtworkDir(const std::string& folder);

}  // namespace platform
