// The level runner: the exit rules at the right arrow, the move to the next level, the arrow
// table across a restart, and the inventory layout.
#include <functional>

#include "packages/Game_Process/InventoryClass.h"
#include "packages/Game_Process/ZoomShots.h"
#include "tests/unit/shell/shell_fixture.h"

namespace shell_test {
namespace {

// One row: the level to start, a step that sets the state its exit rule reads, and whether the
// right arrow then leads on.
struct ExitCase {
  const char* name;
  int level;
  std::function<void(game::Globe1&)> play;
  bool movesOn;
};
// GoogleTest finds this function by the parameter's namespace and uses it to print the case, so a
// failure shows the name instead of raw bytes.
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class ExitRules : public ShellTest, public ::testing::WithParamInterface<ExitCase> {};

// The arrow appears once the level script finishes, whether or not the rule is met; the rule is
// tested at the tap. When it is met the game moves to level N + 1. Otherwise a message locks the
// game for about a second, and level, scene and progress stay as they were.
TEST_P(ExitRules, TheRightArrowTestsTheRuleWhenTapped) {
  const ExitCase& c = GetParam();
  startAtLevel(c.level);
  c.play(globe());
  levelScriptFinishes();
  ASSERT_TRUE(find("MainGameMc/RightBtn")->visible()) << "the exit check shows the arrow, rule or no rule";
  ASSERT_EQ(shell().BtnVisibleArray[size_t(c.level)][1], 1);
  EXPECT_EQ(globe().Btn_VisibleArray, shell().BtnVisibleArray);
  tap("MainGameMc/RightBtn");

  const int N = c.level;
  if (c.movesOn) {
    EXPECT_EQ(shell().LEVEL_NUM, N + 1);
    EXPECT_TRUE(services.log.contains("came" + std::to_string(N)));
    // For N = 1, entry 1 of GLOBE_ARR is set, entry 2 is still 0, and HitProcessArr[213] records
    // the move.
    EXPECT_EQ(globe().GLOBE_ARR[size_t(N)], 1);
    EXPECT_EQ(globe().GLOBE_ARR[size_t(N + 1)], 0);
    EXPECT_EQ(globe().HitProcessArr[size_t(212 + N)], 1);
    EXPECT_EQ(find("MainGameMc")->currentFrame(), N + 1);
    EXPECT_FALSE(locked());
  } else {
    EXPECT_TRUE(find("MSG_PAL")->visible());
    EXPECT_TRUE(locked());
    // The two waits bracket the message's life: still up and locking at 990 ms, gone by 1010 ms.
    wait(990);
    EXPECT_TRUE(find("MSG_PAL")->visible());
    EXPECT_TRUE(locked()) << "no tap reaches the game while the message shows";
    wait(20);
    EXPECT_FALSE(find("MSG_PAL")->visible());
    EXPECT_FALSE(locked());
    EXPECT_EQ(shell().LEVEL_NUM, N);
    EXPECT_EQ(globe().GLOBE_ARR[size_t(N)], 0);
    EXPECT_EQ(globe().HitProcessArr[size_t(212 + N)], 0);
    EXPECT_EQ(find("MainGameMc")->currentFrame(), N);
    EXPECT_TRUE(find("MainGameMc/RightBtn")->visible());
  }
}

// Level 1 needs ObjectTakeArr[8], and HitProcessArr[18] does not replace it. Level 3 needs both
// ObjectTakeArr[32] and a count of 4, so 3 pieces or an untaken 4 fall short. Level 11 needs both
// 102 and 104, and each is tried alone. The last argument puts the row's name into the test's
// name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExitRules,
    ::testing::Values(ExitCase{"Level1LastStepWithoutTheGear", 1, [](game::Globe1& g) { g.HitProcessArr[18] = 1; },
                               false},
                      ExitCase{"Level1GearTaken", 1, [](game::Globe1& g) { g.ObjectTakeArr[8] = 1; }, true},
                      ExitCase{"Level3ThreePiecesHeld", 3,
                               [](game::Globe1& g) {
                                 g.ObjectTakeArr[32] = 1;
                                 g.OBJECT32COUNT = 3;
                               },
                               false},
                      ExitCase{"Level3FourPiecesHeld", 3,
                               [](game::Globe1& g) {
                                 g.ObjectTakeArr[32] = 1;
                                 g.OBJECT32COUNT = 4;
                               },
                               true},
                      ExitCase{"Level3FourCountedButNotTaken", 3, [](game::Globe1& g) { g.OBJECT32COUNT = 4; }, false},
                      ExitCase{"Level9ProcessDone", 9, [](game::Globe1& g) { g.HitProcessArr[226] = 1; }, true},
                      ExitCase{"Level11Only104", 11, [](game::Globe1& g) { g.ObjectTakeArr[104] = 1; }, false},
                      ExitCase{"Level11Only102", 11, [](game::Globe1& g) { g.ObjectTakeArr[102] = 1; }, false},
                      ExitCase{"Level11Both", 11,
                               [](game::Globe1& g) {
                                 g.ObjectTakeArr[104] = 1;
                                 g.ObjectTakeArr[102] = 1;
                               },
                               true}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(ShellTest, TheNextLevelStartsOnTheSamePageWithItemsCountdownAndScore) {
  startAtLevel(1);
  // Lets the countdown run first, so that values carried into the next level can be told from
  // values that were reset.
  wait(3000);
  globe().ObjectTakeArr[8] = 1;
  globe().ObjectTakeArr[3] = 1;
  globe().array = {8, 3};
  levelScriptFinishes();
  // Time, score and write count are taken after the script ends and before the tap, so the
  // comparisons below cover the move alone.
  double time = globe().timeCnt;
  int score = globe().score;
  int writes = storage.writeCount();
  tap("MainGameMc/RightBtn");
  ASSERT_EQ(shell().LEVEL_NUM, 2);
  EXPECT_EQ(screen(), "a6");
  EXPECT_EQ(globe().array, (std::vector<int>{8, 3}));
  EXPECT_EQ(globe().timeCnt, time);
  EXPECT_EQ(globe().score, score);
  EXPECT_EQ(storage.writeCount(), writes) << "moving on saves nothing by itself";
  EXPECT_EQ(shell().GAME_LEVEL_MC_ZOOMCLIP, find("MainGameMc/Clip2"));
  EXPECT_EQ(game->zoomShots->ZoomMC, find("MainGameMc/Clip2")) << "the new scene's zoom shots are wired";
  EXPECT_EQ(game->zoomShots->GC_MAXNUM, 11);
  EXPECT_EQ(game->zoomShots->GC_MINNUM, 17);
  EXPECT_FALSE(find("MainGameMc/RightBtn")->visible()) << "level 2's arrow waits for its own exit check";
  platform::ClipPtr content = find("MainGameMc/pannals/content");
  // Held items sit in list order: 8 at marker nn0 and 3 at marker nn1.
  EXPECT_EQ(content->child("md8")->x(), content->child("nn0")->x());
  EXPECT_EQ(content->child("md3")->y(), content->child("nn1")->y());
  wait(1000);
  // One tick takes 1 off the time and adds 7 to the score; a second countdown left running would
  // change both by more.
  EXPECT_EQ(globe().timeCnt, time - 1) << "one countdown runs on, not a second one";
  EXPECT_EQ(globe().score, score + 7);
}

TEST_F(ShellTest, AfterARestartTheArrowsFollowTheShellsTableUntilTheNextExitCheck) {
  storeGame([](game::Globe1& g) { g.Btn_VisibleArray[1][1] = 1; });
  launchToPlayPage();
  EXPECT_EQ(globe().Btn_VisibleArray[1][1], 1) << "loaded into the state";
  EXPECT_EQ(shell().BtnVisibleArray[1][1], 0) << "the shell keeps its own table";
  // Playing on sets the arrow from the shell's table, where the flag is 0, so it stays hidden
  // although the loaded state says 1. The exit check then sets the flag and makes both names refer
  // to one table.
  tap("play_btn");
  ASSERT_EQ(screen(), "a6");
  EXPECT_FALSE(find("MainGameMc/RightBtn")->visible());
  levelScriptFinishes();
  EXPECT_TRUE(find("MainGameMc/RightBtn")->visible());
  EXPECT_EQ(globe().Btn_VisibleArray, shell().BtnVisibleArray);
  EXPECT_TRUE(globe().Btn_VisibleArray.sameTableAs(shell().BtnVisibleArray)) << "the exit check shares, not copies";
}

// From start-up the shell's arrows and the state's saved field are one table: a flag set through
// one is the other's too, with nothing copied. The score page gives the shell a fresh table the
// state does not share, and the state's reset a fresh one of its own.
TEST_F(ShellTest, TheArrowTableIsOneTableUntilTheGameEnds) {
  startAtLevel(1);
  ASSERT_TRUE(globe().Btn_VisibleArray.sameTableAs(shell().BtnVisibleArray));
  shell().BtnVisibleArray[4][2] = 1;
  EXPECT_EQ(globe().Btn_VisibleArray[4][2], 1);

  levelScriptFinishes();
  stage.handleEvent([&] { shell().FIN_LEV_FUN(); });
  ASSERT_EQ(screen(), "a7");
  EXPECT_FALSE(globe().Btn_VisibleArray.sameTableAs(shell().BtnVisibleArray));
  // The shell's fresh table is blank, five zeros for each level from 1 to 12, so the flag set at
  // [4][2] above is gone from it.
  for (int level = 1; level <= 12; ++level)
    EXPECT_EQ(shell().BtnVisibleArray[size_t(level)], std::vector<int>(5, 0)) << level;
  shell().BtnVisibleArray[1][1] = 1;
  EXPECT_EQ(globe().Btn_VisibleArray[1][1], 0) << "the state's table is no longer the shell's";
}

TEST_F(ShellTest, TheInventoryLayoutFollowsTheList) {
  startAtLevel(2);
  globe().array = {13, 21, 10};
  // Items 21 and 10 carry a count. A count of 2 shows in the slot's text, while 0 hides the text
  // and the item still keeps its place.
  globe().OBJECT21COUNT = 2;
  globe().OBJECT10COUNT = 0;
  stage.handleEvent([&] { shell().ARRANGE_FUN(); });
  platform::ClipPtr content = find("MainGameMc/pannals/content");
  const char* slots[] = {"md13", "md21", "md10"};
  // The position in the list picks the marker: 13 goes to nn0, 21 to nn1 and 10 to nn2.
  for (int i = 0; i < 3; ++i) {
    platform::ClipPtr slot = content->child(slots[i]);
    platform::ClipPtr marker = content->child("nn" + std::to_string(i));
    EXPECT_EQ(slot->x(), marker->x()) << slots[i];
    EXPECT_EQ(slot->y(), marker->y()) << slots[i];
    EXPECT_EQ(slot->currentFrame(), 1);
    EXPECT_TRUE(reachable("MainGameMc/pannals/content/" + std::string(slots[i]))) << slots[i];
  }
  EXPECT_TRUE(content->find("md21/stxt")->visible());
  EXPECT_EQ(content->find("md21/stxt")->text()->text, "2");
  EXPECT_FALSE(content->find("md10/stxt")->visible());
  EXPECT_EQ(content->child("md5")->x(), -500) << "a slot not in the list stays out of sight";

  // Moves the slot of item 21 out of sight but leaves the list alone, which is why 21 is still in
  // it after the removal below.
  stage.handleEvent([&] { shell().RE_ORDER_FUN(21); });
  EXPECT_EQ(content->child("md21")->x(), -500);
  EXPECT_EQ(content->child("md21")->y(), -100);

  // Taking an item out lays the panel out the same way, counts of the level included.
  globe().OBJECT21COUNT = 3;
  // Removing 13 makes 21 the first item, so its slot returns from the hidden position to nn0, and
  // its text takes the count just raised to 3.
  stage.handleEvent([&] { game->inventory->PANNAL_SPLICE_FUN(13, globe()); });
  EXPECT_EQ(globe().array, (std::vector<int>{21, 10}));
  EXPECT_EQ(content->child("md13")->x(), -500);
  EXPECT_EQ(content->child("md21")->x(), content->child("nn0")->x());
  EXPECT_EQ(content->child("md21")->y(), content->child("nn0")->y());
  EXPECT_EQ(content->find("md21/stxt")->text()->text, "3");
}

TEST_F(ShellTest, TheLevelStartHidesThePanelsAndClosesTheInnerWindow) {
  startAtLevel(3);
  EXPECT_EQ(find("MainGameMc/InWind")->currentLabel(), "empty");
  for (const char* panel : {"INT_PAL", "WALK_PAL", "MENU_PAL", "MSG_PAL"})
    EXPECT_FALSE(find(panel)->visible()) << panel;
  // Index 1 is the right arrow here and in the visibility tables, so BtnVisibleArray[level][1] is
  // the flag for RightBtn.
  EXPECT_EQ(shell().BtnMcArray[1], find("MainGameMc/RightBtn"));
  EXPECT_EQ(shell().BtnMcArray[4], find("MainGameMc/DownBtn"));
  EXPECT_EQ(shell().MIN_MAX_ARR[3][0], 20);
  EXPECT_EQ(shell().MIN_MAX_ARR[3][1], 26);
  EXPECT_EQ(shell().ADS_MC, find("ADS_PAL"));
}

}  // namespace
}  // namespace shell_test
