// The walk of the views a player meets: the rooms reached by their routes from a new game, so
// that each starts with what the earlier rooms gave, named in the order they are played; and a
// route that cannot be played names its line.
#include <gtest/gtest.h>

#if TR_HAVE_RENDER && TR_HAVE_DESKTOP
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

#include "app/desktop/view_walk.h"
#include "app/temp_folder.h"
#include "platform/assets/artwork_loader.h"

using namespace platform;

namespace {

std::string sourceFile(const std::string& name) { return std::string(TR_SOURCE_DIR) + "/" + name; }

const Library& gameArtwork() {
  static const Library library = [] {
    LoadResult r = loadArtworkDir(sourceFile("assets"));
    return r.ok() ? *r.library : Library{};
  }();
  return library;
}

// An item's slot (md<K>) drawn inside the items panel's part of the stage, not parked off it.
bool itemShown(Clip& clip, const std::string& slot) {
  for (auto& c : clip.children()) {
    if (c->name() == slot && c->onStage()) {
      Rect r = c->worldBounds();
      if (r.x >= 0 && r.y >= 0 && r.right() <= 800 && r.bottom() <= 480) return true;
    }
    if (itemShown(*c, slot)) return true;
  }
  return false;
}

ClipPtr levelsOf(Stage& stage) {
  ClipPtr main = stage.root().numChildren() ? stage.root().childAt(0) : nullptr;
  return main ? main->child("MainGameMc") : nullptr;
}

TEST(ViewWalk, RoomsComeInPlayOrderAtTheirStartWithWhatEarlierRoomsGave) {
  ASSERT_GT(gameArtwork().width, 0) << "the game's artwork did not load";
  std::vector<std::string> rooms;  // the views of the rooms' own walk, as they came
  std::vector<std::string> problems;
  bool gearAtRoom2 = false, emptyAtRoom1 = false;
  const std::regex start("([0-9]{2})-00[a-z]*-(room|tap-close-(m[0-9]+))");
  std::string why = app::desktop::walkViews(
      gameArtwork(), sourceFile("tests/replays/routes"), [&](Stage& stage, const std::string& name) {
        std::smatch m;
        if (name.compare(0, 3, "00-") != 0 && name.find("-99-") == std::string::npos) rooms.push_back(name);
        if (!std::regex_match(name, m, start)) return;
        int room = std::stoi(m[1]);
        ClipPtr levels = levelsOf(stage);
        if (!levels || levels->currentFrame() != room) {
          problems.push_back(name + ": the game page does not show room " + m[1].str());
          return;
        }
        ClipPtr scene = levels->child("Clip" + std::to_string(room));
        if (m[3].matched) {
          ClipPtr z = scene ? scene->child(m[3]) : nullptr;
          if (!z || z->currentFrame() < 2) problems.push_back(name + ": the close-up is not open");
        } else if (ClipPtr down = levels->child("DownBtn"); down && down->visible()) {
          problems.push_back(name + ": a close-up is open at the room's start (the down button shows)");
        }
        if (name == "01-00-room") emptyAtRoom1 = !itemShown(stage.root(), "md8");
        if (name == "02-00-room") gearAtRoom2 = itemShown(stage.root(), "md8");
      });
  ASSERT_EQ(why, "");
  EXPECT_EQ(problems, std::vector<std::string>{});
  // Room 1's gear is in the panel when room 2 starts, and was not when room 1 did.
  EXPECT_TRUE(emptyAtRoom1);
  EXPECT_TRUE(gearAtRoom2);
  // Every room starts the walk of its views, and the names sort as the views were met.
  for (int room = 1; room <= 12; ++room) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d-00-room", room);
    EXPECT_NE(std::find(rooms.begin(), rooms.end(), name), rooms.end()) << name;
  }
  EXPECT_TRUE(std::is_sorted(rooms.begin(), rooms.end()));
  EXPECT_EQ(std::adjacent_find(rooms.begin(), rooms.end()), rooms.end()) << "a name is used twice";
}

// A route that does not play, or none at all, stops the walk with its place.
TEST(ViewWalk, ARouteThatCannotBePlayedNamesItsLine) {
  ASSERT_GT(gameArtwork().width, 0) << "the game's artwork did not load";
  app::TempFolder folder("view-walk");
  std::string routes = folder.path().string();
  auto none = [](Stage&, const std::string&) {};
  EXPECT_EQ(app::desktop::walkViews(gameArtwork(), routes, none), "no route for room 1: " + routes + "/level01.route");
  std::ofstream(routes + "/level01.route")
      << "# room 1\ntimeout 100\n\n# a clip that is not there\ntap MainGameMc/Clip1/nothing\n";
  std::string why = app::desktop::walkViews(gameArtwork(), routes, none);
  EXPECT_EQ(why.rfind(routes + "/level01.route:5: ", 0), 0u) << why;
}

}  // namespace

#else
TEST(ViewWalk, NeedsSdl2) { GTEST_SKIP() << "built without SDL2: no views to walk"; }
#endif
