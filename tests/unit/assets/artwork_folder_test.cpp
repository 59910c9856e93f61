// Loading a folder of artwork files, and the check that --check-assets runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/temp_folder.h"
#include "platform/assets/artwork_check.h"
#include "platform/assets/artwork_loader.h"
#include "tests/unit/support/file_text.h"

using namespace platform;
using app::TempFolder;
using testing_support::writeFile;

namespace {

// Tests here build small trees of files in a temporary folder and read them back from disk. A test
// writes its files first and then hands dir() to loadArtworkDir or checkArtwork, whose messages
// name files by that same prefix, so expected texts start with dir(). gtest makes a new fixture
// for each test, which keeps one test's files out of the next.
struct ArtworkFolder : ::testing::Test {
  TempFolder tmp;
  // Forward slashes on each platform, so that joining with "/" gives the path the loader reports.
  std::string dir() const { return tmp.path().generic_string(); }
  void write(const std::string& rel, const std::string& text) {
    auto p = tmp.path() / rel;
    std::filesystem::create_directories(p.parent_path());
    writeFile(p, text);
  }
};

TEST_F(ArtworkFolder, ReadsEveryArtFileBelowTheFolder) {
  // Screen places Icon from the other file, so the load succeeds only when both are read.
  write("screens.art", "symbol Screen\n  place * Icon\nend\n");
  write("levels/level1.art", "symbol Icon\n  rect * 0 0 4 4 fill #000000\nend\n");
  write("notes.txt", "not artwork at all");
  write("levels/old.art.bak", "garbage");
  LoadResult r = loadArtworkDir(dir());
  ASSERT_TRUE(r.library) << (r.errors.empty() ? "" : r.errors[0]);
  EXPECT_EQ(r.library->symbols().size(), 2u);
  EXPECT_EQ(r.library->find("Icon")->file, dir() + "/levels/level1.art");
}

TEST_F(ArtworkFolder, FilesAreReadInSortedOrderOfTheirPaths) {
  // The same symbol twice: the message must always blame the file that sorts later.
  write("z.art", "symbol Twice\nend\n");
  write("a/b.art", "\nsymbol Twice\nend\n");
  LoadResult r = loadArtworkDir(dir());
  ASSERT_FALSE(r.library);
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0], dir() + "/z.art:1: symbol 'Twice' is already declared at " + dir() + "/a/b.art:2");
}

TEST_F(ArtworkFolder, AMissingOrEmptyFolderIsAnError) {
  LoadResult missing = loadArtworkDir(dir() + "/nowhere");
  ASSERT_FALSE(missing.library);
  ASSERT_EQ(missing.errors.size(), 1u);
  EXPECT_NE(missing.errors[0].find("no such folder"), std::string::npos);

  // A file of another kind is present, so the folder exists and still holds no artwork.
  write("readme.txt", "");
  LoadResult empty = loadArtworkDir(dir());
  ASSERT_FALSE(empty.library);
  ASSERT_EQ(empty.errors.size(), 1u);
  EXPECT_NE(empty.errors[0].find("no .art files"), std::string::npos);
}

TEST_F(ArtworkFolder, CheckPrintsEveryErrorAndFails) {
  write("room.art", "symbol Room\n  rect * 0 0 5 5\n  place * Ghost\nend\n");
  std::ostringstream err;
  bool extraRan = false;
  ArtworkCheck extra = [&](const Library&) {
    extraRan = true;
    return std::vector<std::string>{};
  };
  EXPECT_EQ(checkArtwork(dir(), {extra}, err), 1);
  EXPECT_EQ(err.str(),
            dir() + "/room.art:2: rect needs a fill or a stroke\n" + dir() + "/room.art:3: unknown symbol 'Ghost'\n");
  EXPECT_FALSE(extraRan);  // the game's rules are not asked of artwork that did not load
}

TEST_F(ArtworkFolder, CheckPassesGoodArtworkAndRunsTheGamesOwnChecks) {
  write("room.art", "stage 800 480 root Room\nsymbol Room frames 2\n  label 1 a1\nend\n");
  std::ostringstream err;
  EXPECT_EQ(checkArtwork(dir(), {}, err), 0);
  EXPECT_EQ(err.str(), "");

  ArtworkCheck needsA2 = [](const Library& lib) {
    std::vector<std::string> problems;
    const Symbol* s = lib.find(lib.root);
    if (s && !s->frameOf("a2")) problems.push_back(s->file + ":" + std::to_string(s->line) + ": no label a2");
    return problems;
  };
  // Runs ahead of needsA2 to show that a check without problems does not end the run.
  ArtworkCheck quiet = [](const Library&) { return std::vector<std::string>{}; };
  std::ostringstream err2;
  EXPECT_EQ(checkArtwork(dir(), {quiet, needsA2}, err2), 1);
  EXPECT_EQ(err2.str(), dir() + "/room.art:2: no label a2\n");
}

}  // namespace
