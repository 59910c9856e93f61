/*
 * Pins down the state a freshly constructed Globe1 holds, checks that RESET_FUN brings a played
 * game back to it, and ties the numbered piece accessors to their named fields and record keys.
 * Each test builds its games over in-memory storage of its own, so nothing carries over from one
 * test to the next. Where the whole state matters, toRecord() is compared instead of single
 * fields.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "packages/Globe/Globe1.h"
#include "platform/services/memory_storage.h"
#include "tests/unit/globe/globe_test_state.h"
#include "tests/unit/storage/record_printer.h"

namespace {

using game::Globe1;

// The scan starts at index 1 because these lists are counted from 1, so a list of 111 entries
// yields at most 110 indices.
std::set<int> indicesEqualTo(const std::vector<int>& v, int value) {
  std::set<int> out;
  for (std::size_t i = 1; i < v.size(); ++i) {
    if (v[i] == value) out.insert(static_cast<int>(i));
  }
  return out;
}

TEST(Globe1Defaults, FreshStateHoldsEveryDefault) {
  platform::MemoryStorage storage;
  Globe1 g(storage);

  ASSERT_EQ(g.CompleteArr.size(), 111u);
  EXPECT_EQ(indicesEqualTo(g.CompleteArr, 1),
            (std::set<int>{5, 15, 47, 77, 78, 89, 94, 95, 96, 97, 98, 99, 100, 101, 102, 103}));
  // The 16 indices listed above hold 1, so the other 94 of the 110 must hold 0. Together the two
  // checks leave no room for a third value.
  EXPECT_EQ(indicesEqualTo(g.CompleteArr, 0).size(), 110u - 16u);
  ASSERT_EQ(g.ObjectTakeArr.size(), 113u);
  EXPECT_EQ(indicesEqualTo(g.ObjectTakeArr, 0).size(), 112u);
  ASSERT_EQ(g.HitProcessArr.size(), 227u);
  EXPECT_EQ(indicesEqualTo(g.HitProcessArr, 0).size(), 226u);
  EXPECT_TRUE(g.array.empty());
  EXPECT_EQ(g.total, 112);
  EXPECT_FALSE(g.LEVEL11_COM);
  for (int K : globe_test::kPieced) {
    EXPECT_EQ(g.pieceCount(K), 0) << K;
    EXPECT_EQ(g.hitCount(K), 0) << K;
    for (int s = 1; s <= Globe1::piecesOf(K); ++s) EXPECT_EQ(g.pieceTaken(K, s), 0) << K << "_" << s;
  }
  EXPECT_EQ(g.timeCnt, 0.0);
  EXPECT_EQ(g.score, 0);
  EXPECT_EQ(g.TopCount, 0);
  EXPECT_EQ(g.IdNum, 0);

  ASSERT_EQ(g.Btn_VisibleArray.size(), 13u);
  for (int level = 1; level <= 12; ++level) EXPECT_EQ(g.Btn_VisibleArray[level], std::vector<int>(5, 0)) << level;
  // Index 0 is skipped as filler. A new game plays level 1, marked 0, and the other eleven levels
  // are locked at -1.
  EXPECT_EQ(std::vector<int>(g.GLOBE_ARR.begin() + 1, g.GLOBE_ARR.end()),
            (std::vector<int>{0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(std::vector<int>(g.GLOBELOAD_ARR.begin() + 1, g.GLOBELOAD_ARR.end()), std::vector<int>(12, -1));

  // Built from the defaults: one 0 per requirement, nothing taken yet.
  ASSERT_EQ(g.ZoomCheckArr.size(), 111u);
  // Index 0 of a row is filler too, so three zeros mean two requirements. Row 25 has five, and row
  // 10 has none.
  EXPECT_EQ(g.ZoomCheckArr[6], (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(g.ZoomCheckArr[25].size(), 6u);
  EXPECT_EQ(g.ZoomCheckArr[10].size(), 1u);
}

TEST(Globe1Defaults, ResetRestoresEveryDefaultAndLeavesTheStoredRecord) {
  platform::MemoryStorage storage;
  Globe1 g(storage);
  globe_test::playSomeGame(g);
  ASSERT_TRUE(g.SAVEFUN().ok);
  // Copied after the save and before the reset, so the comparison below shows that the reset
  // writes nothing.
  const auto stored = storage.rawText();

  g.RESET_FUN();

  platform::MemoryStorage otherStorage;
  EXPECT_EQ(g.toRecord(), Globe1(otherStorage).toRecord());
  EXPECT_EQ(g.ZoomCheckArr[6], (std::vector<int>{0, 0, 0})) << "rebuilt from the reset flags";
  EXPECT_EQ(storage.rawText(), stored);
  EXPECT_FALSE(storage.isEmpty());
}

TEST(Globe1Pieces, EachCounterIsReachableByNumberUnderItsOwnKey) {
  const struct {
    int K;
    int pieces;
  } objects[] = {{10, 2}, {21, 2}, {23, 4}, {32, 4}, {57, 6}, {58, 3}, {94, 2}, {97, 2}};

  // Two counters per object give 16, and the pieces add 2+2+4+4+6+3+2+2 = 25, which makes the 41
  // expected at the end.
  int counters = 0;
  for (const auto& o : objects) {
    EXPECT_EQ(Globe1::piecesOf(o.K), o.pieces) << o.K;
    const std::string base = "OBJECT" + std::to_string(o.K);
    // Write one counter through the numbered access and find which key changed.
    auto onlyKeyAtOne = [](const platform::Record& r) {
      std::string found;
      for (const auto& e : r.entries()) {
        // Only top-level integers count, so the ones inside CompleteArr do not show up. Several
        // matches are joined with commas, so a write that reached two keys fails the comparison.
        if (e.value.is(platform::RecordValue::Kind::Integer) && e.value.asInteger() == 1 && e.key != "total") {
          found += (found.empty() ? "" : ",") + e.key;
        }
      }
      return found;
    };
    platform::MemoryStorage storage;
    {
      // A new game for each counter keeps an earlier write from showing up as a second changed
      // key.
      Globe1 g(storage);
      g.pieceCount(o.K) = 1;
      EXPECT_EQ(onlyKeyAtOne(g.toRecord()), base + "COUNT");
      ++counters;
    }
    {
      Globe1 g(storage);
      g.hitCount(o.K) = 1;
      EXPECT_EQ(onlyKeyAtOne(g.toRecord()), base + "HITCOUNT");
      ++counters;
    }
    for (int s = 1; s <= o.pieces; ++s) {
      Globe1 g(storage);
      g.pieceTaken(o.K, s) = 1;
      EXPECT_EQ(onlyKeyAtOne(g.toRecord()), base + "COUNT_" + std::to_string(s));
      ++counters;
    }
  }
  EXPECT_EQ(counters, 41);
}

TEST(Globe1Pieces, NumberedAccessIsTheNamedField) {
  platform::MemoryStorage storage;
  Globe1 g(storage);
  g.pieceCount(21) += 2;
  g.hitCount(97) = 5;
  g.pieceTaken(57, 6) = 1;
  EXPECT_EQ(g.OBJECT21COUNT, 2);
  EXPECT_EQ(g.OBJECT97HITCOUNT, 5);
  EXPECT_EQ(g.OBJECT57COUNT_6, 1);
  g.OBJECT23COUNT_4 = 1;
  // Reading through a const reference makes the test use the const form of the accessor.
  const Globe1& view = g;
  EXPECT_EQ(view.pieceTaken(23, 4), 1);
}

TEST(Globe1Pieces, OtherNumbersAreRefused) {
  platform::MemoryStorage storage;
  Globe1 g(storage);
  EXPECT_EQ(Globe1::piecesOf(11), 0);
  EXPECT_EQ(Globe1::piecesOf(0), 0);
  EXPECT_THROW(g.pieceCount(11), std::out_of_range);
  EXPECT_THROW(g.hitCount(0), std::out_of_range);
  // The valid range depends on the object: 10 has pieces 1 to 2 and 57 has 1 to 6. piecesOf
  // answers 0 for an unknown object, while the accessors throw.
  EXPECT_THROW(g.pieceTaken(10, 3), std::out_of_range);
  EXPECT_THROW(g.pieceTaken(10, 0), std::out_of_range);
  EXPECT_THROW(g.pieceTaken(57, 7), std::out_of_range);
}

}  // namespace
