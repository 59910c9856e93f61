// The headless mode of the program end to end: script file, artwork folder, storage folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/check_assets.h"
#include "app/headless.h"
#include "app/temp_folder.h"
#include "packages/Globe/Globe1.h"
#include "platform/services/file_storage.h"

namespace {

namespace fs = std::filesystem;

// At 30 frames a second, 500 ms is 15 frames, which takes Main from frame 1 (s1) to frame 16 (s2).
// The scripts below rely on these numbers, so a change to the rate or the labels changes their
// waits.
const char* kArtwork =
    "stage 800 480 fps 30 root Main\n"
    "symbol Main frames 30\n"
    "  label 1 s1\n"
    "  label 16 s2\n"
    "  rect * 0 0 100 100 fill #336699\n"
    "end\n";

class HeadlessRun : public ::testing::Test {
 protected:
  // Must stay declared before `artwork` and `storage`, whose initializers call temp.path();
  // members are built in declaration order.
  app::TempFolder temp;
  fs::path artwork = temp.path() / "art";
  // The constructor leaves this folder uncreated, so a test can tell from its absence that a
  // refused run wrote nothing.
  fs::path storage = temp.path() / "record";
  std::ostringstream out, err;

  HeadlessRun() {
    fs::create_directories(artwork);
    write(artwork / "main.art", kArtwork);
  }
  // The temporary stream is closed at the end of the statement, so the text is in the file before
  // the next line reads it.
  static void write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

  // Writes the script to a file, fills the options directly without parsing a command line, and
  // returns the exit code. An empty `art` selects the fixture's artwork folder. `out` and `err`
  // are not cleared, so a second run in one test would add to the first one's text.
  int run(const std::string& script, bool artworkOnly = true, std::string art = "") {
    fs::path file = temp.path() / "s.replay";
    write(file, script);
    app::Options o;
    o.mode = app::Options::Mode::Headless;
    o.script = file.string();
    o.storage = storage.string();
    o.artworkOnly = artworkOnly;
    return app::runHeadless(o, art.empty() ? artwork.string() : art, {}, out, err);
  }
  // Must name the same file that run() writes, since the expected messages begin with this path.
  std::string scriptName() const { return (temp.path() / "s.replay").string(); }
};

TEST_F(HeadlessRun, PlaysAScriptOnTheArtworkAlone) {
  EXPECT_EQ(run("expect screen == s1\nwait 500\nexpect screen == s2\nrestart\nexpect screen == s1\n"), 0) << err.str();
  EXPECT_EQ(out.str(), scriptName() + ": passed\n");
}

// A folder is no script: it used to "pass" with nothing played.
TEST_F(HeadlessRun, AFolderGivenAsTheScriptIsRefused) {
  // Built here because run() always writes a regular file as the script.
  app::Options o;
  o.mode = app::Options::Mode::Headless;
  o.script = temp.path().string();
  o.storage = storage.string();
  o.artworkOnly = true;
  EXPECT_EQ(app::runHeadless(o, artwork.string(), {}, out, err), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), temp.path().string() + ": cannot read the script: it is a folder, not a file\n");
}

// A second copy on the same record folder stops before it touches the record.
TEST_F(HeadlessRun, ASecondCopyOnTheSameRecordFolderIsRefused) {
  // Stays in scope during run(), so the second copy meets a lock that is still held.
  platform::FileStorage first(storage, std::string(game::Globe1::RECORD_NAME));
  ASSERT_TRUE(first.lockFolder().ok);
  EXPECT_EQ(run("wait 10\n"), 1);
  EXPECT_EQ(err.str(), "twelve-rooms: the game is already running: another copy holds the record folder " +
                           storage.string() + "\n");
}

TEST_F(HeadlessRun, AFailingLineIsNamedAndTheExitIsNonZero) {
  EXPECT_EQ(run("wait 10\nexpect screen == s2\n"), 1);
  EXPECT_EQ(err.str(), scriptName() + ":2: expected screen == s2, but screen is 's1'\n");
}

TEST_F(HeadlessRun, ABadLineStopsEverythingBeforeAnythingRuns) {
  // Both bad lines are listed in one go, although the first alone would stop the run.
  EXPECT_EQ(run("wait 10\ntapp x\nwait y\n", false), 1);
  EXPECT_EQ(err.str(), scriptName() + ":2: unknown command 'tapp'\n" + scriptName() +
                           ":3: 'wait': expected a number of milliseconds, got 'y'\n");
  EXPECT_FALSE(fs::exists(storage)) << "nothing was written";
}

TEST_F(HeadlessRun, TheGamesWordsNeedTheGame) {
  // `artworkOnly` keeps its default of true, so `level` is refused as an unknown word instead of
  // being asked of a game.
  EXPECT_EQ(run("expect level == 1\n"), 1);
  EXPECT_EQ(err.str(), scriptName() + ":1: unknown query 'level'\n");
}

TEST_F(HeadlessRun, BrokenArtworkIsReportedWithItsPlace) {
  // Lies beside the sound main.art; its fault alone makes the run fail.
  write(artwork / "broken.art", "symbol Other frames x\nend\n");
  EXPECT_EQ(run("wait 10\n"), 1);
  EXPECT_NE(err.str().find("broken.art:1:"), std::string::npos) << err.str();
  EXPECT_FALSE(fs::exists(storage));
}

TEST_F(HeadlessRun, StorageMustBeAFolder) {
  write(storage, "not a folder");
  EXPECT_EQ(run("wait 10\n"), 1);
  EXPECT_EQ(err.str(), storage.string() + ": --storage must name a folder, and this is a file\n");
}

// The game itself, on the game's artwork, with its record in the storage folder.
TEST_F(HeadlessRun, TheGameReadsItsRecordFromTheStorageFolder) {
  platform::FileStorage record(storage, std::string(game::Globe1::RECORD_NAME));
  {
    // The inner block ends this game object before the run starts, so the record reaches the run
    // through the storage folder.
    game::Globe1 saved(record);
    saved.timeCnt = 312.5;
    saved.score = 77;
    saved.GLOBE_ARR[1] = 1;
    saved.GLOBE_ARR[2] = 0;
    ASSERT_TRUE(saved.SAVEFUN());
  }
  std::string art = std::string(TR_SOURCE_DIR) + "/assets";
  EXPECT_EQ(run("expect screen == a1\n"
                "expect zoom == 0\n"
                "expect inventory ==\n"
                "expect count 10 == 0\n"
                "repeat 100 until screen == a2\n"
                "  wait 1000\n"
                "end\n"
                "expect frame play_btn == 2\n"
                "expect object 112 == 0\n"
                "expect object 113 == 0\n",
                false, art),
            1);
  EXPECT_EQ(err.str(), scriptName() + ":10: expect object 113: object 113 is out of range (1 to 112)\n");
}

}  // namespace

namespace {

TEST_F(HeadlessRun, CheckAssetsAppliesTheFormatAndThenTheGamesOwnRules) {
  write(artwork / "broken.art", "symbol Other frames x\nend\n");
  EXPECT_EQ(app::runCheckAssets(artwork.string(), out, err), 1);
  EXPECT_NE(err.str().find("broken.art:1:"), std::string::npos) << err.str();

  fs::remove(artwork / "broken.art");
  // Fresh streams, because `err` still holds the message about broken.art and would make the check
  // for a non-empty error pass by itself.
  std::ostringstream out2, err2;
  EXPECT_EQ(app::runCheckAssets(artwork.string(), out2, err2), 1)
      << "sound as a file, but it has none of the panel the game's code drives";
  EXPECT_FALSE(err2.str().empty());
  EXPECT_EQ(out2.str(), "");
}

TEST_F(HeadlessRun, CheckAssetsPassesTheGamesArtwork) {
  std::string art = std::string(TR_SOURCE_DIR) + "/assets";
  EXPECT_EQ(app::runCheckAssets(art, out, err), 0) << err.str();
  EXPECT_EQ(out.str(), art + ": the artwork is sound\n");
}

}  // namespace
