/*
 * Exercises ZoomCheckFun, which rebuilds ZoomCheckArr from the object, process and piece flags and
 * then sets the zoom's CompleteArr entry to 1 if every requirement in its row is met. A check
 * moves an entry from 0 to 1 and not back, so the order of flag changes and checks matters in
 * these tests. Single cases share one fixture game per test, while the parameterised rows build a
 * new game for each flag left out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "packages/Globe/Globe1.h"
#include "platform/services/memory_storage.h"

namespace {

using game::Globe1;

class ZoomCheck : public ::testing::Test {
 protected:
  platform::MemoryStorage storage;
  // The game is built on the storage above, so the storage must be declared first: it is then
  // constructed before the game and destroyed after it.
  Globe1 g{storage};
};

TEST_F(ZoomCheck, OnAFreshGameOnlyEmptyRowsComplete) {
  // A row without requirements has nothing left to wait for, so its first check completes it.
  // Zooms 102 and 103 are in both sets, so 24 + 16 - 2 = 38 zooms end at 1.
  const std::set<int> emptyRows = {10, 18, 19, 27, 28, 37, 38, 46, 54, 55,  56,  57,
                                   58, 65, 66, 67, 81, 82, 83, 90, 91, 102, 103, 110};
  const std::set<int> closedAtStart = {5, 15, 47, 77, 78, 89, 94, 95, 96, 97, 98, 99, 100, 101, 102, 103};
  // All checks run before anything is compared, so a check that touched another zoom's entry would
  // show.
  for (int K = 1; K <= 110; ++K) g.ZoomCheckFun(K);
  for (int K = 1; K <= 110; ++K) {
    const int expected = emptyRows.count(K) || closedAtStart.count(K) ? 1 : 0;
    EXPECT_EQ(g.CompleteArr[K], expected) << "zoom " << K;
  }
}

TEST_F(ZoomCheck, ZoomSixNeedsBothObjectsAndStaysExhausted) {
  g.ObjectTakeArr[8] = 1;
  g.ZoomCheckFun(6);
  EXPECT_EQ(g.CompleteArr[6], 0);
  g.ObjectTakeArr[9] = 1;
  g.ZoomCheckFun(6);
  EXPECT_EQ(g.CompleteArr[6], 1);
  g.ObjectTakeArr[9] = 0;
  g.ZoomCheckFun(6);
  EXPECT_EQ(g.CompleteArr[6], 1) << "a check never sets an entry back to 0";
}

TEST_F(ZoomCheck, ZoomTwentyFiveNeedsEveryPieceFlagNotThePieceCount) {
  g.ObjectTakeArr[31] = 1;
  g.OBJECT32COUNT = 4;  // pieces held do not count, pieces taken do
  // Three of the four pieces are taken, so one requirement is still 0 even though the count
  // already says 4.
  for (int s = 1; s <= 3; ++s) g.pieceTaken(32, s) = 1;
  g.ZoomCheckFun(25);
  EXPECT_EQ(g.CompleteArr[25], 0);
  g.pieceTaken(32, 4) = 1;
  g.ZoomCheckFun(25);
  EXPECT_EQ(g.CompleteArr[25], 1);
}

TEST_F(ZoomCheck, ClosedZoomIsNeverReopenedByACheck) {
  g.ZoomCheckFun(5);  // its object 3 is not taken
  EXPECT_EQ(g.CompleteArr[5], 1);
}

// Rows of each kind of requirement: the row completes only with all its
// flags set, whichever single flag is missing.
struct RowCase {
  const char* name;
  int zoom;
  std::vector<std::function<void(Globe1&)>> flags;
};

// These helpers return an action instead of performing it, so a test can choose which flags to set
// and when. The numbers are captured by copy because the action runs after the helper has
// returned.
std::function<void(Globe1&)> object(int k) {
  return [k](Globe1& g) { g.ObjectTakeArr[k] = 1; };
}
std::function<void(Globe1&)> process(int k) {
  return [k](Globe1& g) { g.HitProcessArr[k] = 1; };
}
std::function<void(Globe1&)> piece(int k, int s) {
  return [k, s](Globe1& g) { g.pieceTaken(k, s) = 1; };
}

class ZoomRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(ZoomRow, CompletesOnlyWithEveryFlag) {
  const RowCase& c = GetParam();
  // A row with three flags gives three rounds, each leaving out a different one. A requirement
  // missing from the table would let the zoom complete too early in its round.
  for (std::size_t missing = 0; missing < c.flags.size(); ++missing) {
    platform::MemoryStorage storage;
    Globe1 g(storage);
    g.CompleteArr[c.zoom] = 0;  // some start closed; their level opens them first
    for (std::size_t i = 0; i < c.flags.size(); ++i) {
      if (i != missing) c.flags[i](g);
    }
    g.ZoomCheckFun(c.zoom);
    EXPECT_EQ(g.CompleteArr[c.zoom], 0) << "zoom " << c.zoom << " without flag " << missing;
    // The left-out flag is added to the same game, which shows that it alone was holding the zoom
    // back.
    c.flags[missing](g);
    g.ZoomCheckFun(c.zoom);
    EXPECT_EQ(g.CompleteArr[c.zoom], 1) << "zoom " << c.zoom << " with all flags";
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, ZoomRow,
                         ::testing::Values(RowCase{"Object", 1, {object(5)}}, RowCase{"Process", 4, {process(16)}},
                                           RowCase{"ObjectAndPieces", 11, {object(22), piece(21, 1), piece(21, 2)}},
                                           RowCase{"PiecesOnly", 23, {piece(23, 3), piece(23, 4)}},
                                           RowCase{"ThreeObjects", 95, {object(102), object(103), object(105)}},
                                           RowCase{"ObjectAndProcess", 100, {object(99), process(190)}},
                                           RowCase{"LastLevel", 109, {process(211)}},
                                           RowCase{"HighestObject", 105, {object(112)}}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(ZoomCheck, TableIsASnapshotRebuiltAtEveryCheck) {
  g.ObjectTakeArr[8] = 1;
  g.ObjectTakeArr[9] = 1;
  EXPECT_EQ(g.ZoomCheckArr[6], (std::vector<int>{0, 0, 0})) << "not rebuilt until a check";
  // Zoom 1 is checked, yet row 6 changes from {0, 0, 0} to {0, 1, 1}.
  g.ZoomCheckFun(1);  // any zoom number rebuilds the whole table
  EXPECT_EQ(g.ZoomCheckArr[6], (std::vector<int>{0, 1, 1}));
  g.ObjectTakeArr[8] = 0;
  EXPECT_EQ(g.ZoomCheckArr[6], (std::vector<int>{0, 1, 1})) << "values, not references";
}

TEST_F(ZoomCheck, NumbersOutsideTheRangeChangeNothing) {
  const auto before = g.CompleteArr;
  // Valid zooms are 1 to 110, so 0 and 111 sit just outside both ends. The comparison covers the
  // whole list, including the filler at index 0.
  for (int K : {0, -1, 111, 1000}) g.ZoomCheckFun(K);
  EXPECT_EQ(g.CompleteArr, before);
}

}  // namespace
