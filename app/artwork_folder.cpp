#include "app/artwork_folder.h"

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace app {

namespace {

fs::path programFolder(const std::string& argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty()) self = fs::absolute(argv0, ec);
  return self.parent_path();
}

bool hasArtwork(const fs::path& folder) {
  std::error_code ec;
  return fs::is_directory(folder, ec);
}

}  // namespace

std::optional<std::string> findArtworkFolder(const std::string& argv0) {
  fs::path dir = programFolder(argv0);
  for (int up = 0; up <= 2 && !dir.empty(); ++up, dir = dir.parent_path()) {
    if (hasArtwork(dir / "assets")) return (dir / "assets").string();
    if (dir == dir.parent_path()) break;
  }
#ifdef TR_SOURCE_DIR
  fs::path source = fs::path(TR_SOURCE_DIR) / "assets";
  if (hasArtwork(source)) return source.string();
#endif
  return std::nullopt;
}

}  // namespace app
