/*
 * Looks for a named folder near the running program, then under the source tree if the build
 * defines one, and gives nothing when neither has it.
 */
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

bool isFolder(const fs::path& folder) {
  // With an error code, a path that cannot be read counts as no folder instead of throwing.
  std::error_code ec;
  return fs::is_directory(folder, ec);
}

// `name` beside the program or a folder or two above it, else in the source tree.
std::optional<fs::path> findBeside(const std::string& argv0, const char* name) {
  fs::path dir = programFolder(argv0);
  // From /src/build/app this tries /src/build/app, /src/build and /src; the break stops at the
  // root, which is its own parent.
  for (int up = 0; up <= 2 && !dir.empty(); ++up, dir = dir.parent_path()) {
    if (isFolder(dir / name)) return dir / name;
    if (dir == dir.parent_path()) break;
  }
#ifdef TR_SOURCE_DIR
  fs::path source = fs::path(TR_SOURCE_DIR) / name;
  if (isFolder(source)) return source;
#endif
  return std::nullopt;
}

}  // namespace

std::optional<std::string> findArtworkFolder(const std::string& argv0) {
  if (auto found = findBeside(argv0, "assets")) return found->string();
  return std::nullopt;
}

std::optional<std::string> findGameFolder(const std::string& argv0) {
  if (auto found = findBeside(argv0, "docs")) return found->parent_path().string();
  return std::nullopt;
}

}  // namespace app
