/*
 * Reads artwork files from disk or memory and turns them into one library or a list of errors.
 * Loading a folder gathers and sorts the paths, reads the contents and hands them to the same
 * function that takes files in memory. There one set of drafts and one error sink pass through a
 * parser per file, so declarations from different files meet. Links are checked after the last
 * file, and the drafts become a library if no error was counted.
 */
#include "platform/assets/artwork_loader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/assets/artwork_draft.h"
#include "platform/assets/artwork_links.h"
#include "platform/assets/artwork_parser.h"

namespace platform {

namespace {
namespace fs = std::filesystem;
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

std::string_view withoutByteOrderMark(std::string_view text) {
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return text;
}

Library build(artwork::Drafts& drafts) {
  Library lib;
  lib.width = drafts.stage.width;
  lib.height = drafts.stage.height;
  lib.frameRate = drafts.stage.frameRate;
  lib.root = drafts.stage.root;
  // Moves the symbols out of the drafts, which must not be used after this.
  for (auto& [name, d] : drafts.symbols) lib.add(std::move(d.symbol));
  for (auto& [name, d] : drafts.sounds) lib.addSound(std::move(d.sound));
  return lib;
}

LoadResult finish(artwork::Drafts& drafts, artwork::ErrorSink& errors) {
  // Runs even after parse errors, so that bad lines and bad references are reported in one go.
  artwork::checkLinks(drafts, errors);
  LoadResult r;
  if (errors.any()) {
    r.errors = errors.take();
    return r;
  }
  r.library = build(drafts);
  return r;
}
}  // namespace

LoadResult loadArtworkText(std::string_view text, const std::string& fileName) {
  return loadArtworkFiles({ArtworkFile{fileName, std::string(text)}});
}

LoadResult loadArtworkFiles(const std::vector<ArtworkFile>& files) {
  artwork::Drafts drafts;
  artwork::ErrorSink errors;
  for (const ArtworkFile& f : files) artwork::FileParser(drafts, errors, f.name).parse(withoutByteOrderMark(f.text));
  return finish(drafts, errors);
}

LoadResult loadArtworkDir(const std::string& folder) {
  LoadResult failed;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    failed.errors.push_back(folder + ": no such folder");
    return failed;
  }
  std::vector<std::string> relative;
  auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code fileEc;
    if (it->path().extension() == ".art" && it->is_regular_file(fileEc))
      relative.push_back(it->path().lexically_relative(folder).generic_string());
  }
  // Covers a failed start as well as a failed step, since both set ec and end the loop; a partial
  // listing must not pass for the whole folder.
  if (ec) {
    failed.errors.push_back(folder + ": cannot list the folder: " + ec.message());
    return failed;
  }
  // The file system lists entries in no fixed order; sorting settles which of two equal
  // declarations counts as the first.
  std::sort(relative.begin(), relative.end());
  if (relative.empty()) {
    failed.errors.push_back(folder + ": no .art files in this folder");
    return failed;
  }

  std::vector<ArtworkFile> files;
  for (const std::string& rel : relative) {
    fs::path path = fs::path(folder) / rel;
    std::string name = path.generic_string();
    std::error_code sizeEc;
    auto size = fs::file_size(path, sizeEc);
    if (sizeEc) {
      failed.errors.push_back(name + ": cannot read: " + sizeEc.message());
      continue;
    }
    if (size > kMaxFileBytes) {
      failed.errors.push_back(name + ": too large for an artwork file (" + std::to_string(size) + " bytes)");
      continue;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text;
    if (in.is_open()) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
      failed.errors.push_back(name + ": cannot read");
      continue;
    }
    files.push_back({name, std::move(text)});
  }
  // Unreadable files are gathered over the whole loop and stop the load here, because parsing
  // without them would report their symbols as unknown.
  if (!failed.errors.empty()) return failed;
  return loadArtworkFiles(files);
}

}  // namespace platform
