/*
 * Holds a fixed table that gives, for each zoom shot number, the object, process and piece flags
 * to be met before the shot counts as exhausted. Three short helpers build the entries, buildTable
 * fills the rows level by level, and zoomNeeds looks one up. Nothing here reads the flags: a
 * caller gets their kinds and numbers and tests them itself.
 */
#include "packages/Globe/ZoomCheckTable.h"

#include <array>

namespace game {

namespace {

ZoomNeed O(int k) { return {ZoomNeed::Kind::Object, k}; }
ZoomNeed P(int k) { return {ZoomNeed::Kind::Process, k}; }
ZoomNeed S(int k, int s) { return {ZoomNeed::Kind::Piece, k, s}; }

using Table = std::array<std::vector<ZoomNeed>, 111>;

// Index 0 and the numbers skipped between levels, such as 10, 18 and 19, keep the empty lists they
// start with.
Table buildTable() {
  Table t;
  // Level 1
  t[1] = {O(5)};
  t[2] = {O(4)};
  t[3] = {O(7)};
  t[4] = {P(16)};
  t[5] = {O(3)};
  t[6] = {O(8), O(9)};
  t[7] = {O(3)};
  t[8] = {P(18)};
  t[9] = {P(12)};
  // Level 2
  t[11] = {O(22), S(21, 1), S(21, 2)};
  t[12] = {P(35)};
  t[13] = {P(26)};
  t[14] = {O(18)};
  t[15] = {O(15)};
  t[16] = {O(17)};
  t[17] = {O(19), O(20)};
  // Level 3
  t[20] = {O(36)};
  t[21] = {O(28)};
  t[22] = {O(34)};
  t[23] = {S(23, 3), S(23, 4)};
  t[24] = {O(33)};
  t[25] = {O(31), S(32, 1), S(32, 2), S(32, 3), S(32, 4)};
  t[26] = {O(29)};
  // Level 4
  t[29] = {P(68)};
  t[30] = {O(41)};
  t[31] = {O(39)};
  t[32] = {P(73)};
  t[33] = {O(45)};
  t[34] = {P(78)};
  t[35] = {O(40)};
  t[36] = {P(70)};
  // Level 5
  t[39] = {O(56)};
  t[40] = {O(52), O(53)};
  t[41] = {O(51)};
  t[42] = {O(48)};
  t[43] = {O(49)};
  t[44] = {O(47)};
  t[45] = {O(54)};
  // Level 6
  t[47] = {O(60)};
  t[48] = {O(62)};
  t[49] = {O(65)};
  t[50] = {P(101)};
  t[51] = {P(106)};
  t[52] = {O(64)};
  t[53] = {O(61)};
  // Level 7
  t[59] = {O(69)};
  t[60] = {O(75)};
  t[61] = {P(134)};
  t[62] = {O(72), O(73)};
  t[63] = {P(129)};
  t[64] = {O(78)};
  // Level 8
  t[68] = {P(139)};
  t[69] = {O(82)};
  t[70] = {O(83)};
  t[71] = {O(84)};
  t[72] = {P(146)};
  t[73] = {O(85)};
  t[74] = {O(81)};
  // Level 9
  t[75] = {O(86)};
  t[76] = {O(89)};
  t[77] = {P(152)};
  t[78] = {P(158)};
  t[79] = {O(90)};
  t[80] = {P(159)};
  // Level 10
  t[84] = {O(92)};
  t[85] = {O(93)};
  t[86] = {P(163)};
  t[87] = {P(172)};
  t[88] = {P(168)};
  t[89] = {P(167)};
  // Level 11
  t[92] = {P(175)};
  t[93] = {P(191)};
  t[94] = {P(193)};
  t[95] = {O(102), O(103), O(105)};
  // Process 190 serves shots 96 to 98 and, beside object 99, shot 100, so one flag counts for all
  // four.
  t[96] = {P(190)};
  t[97] = {P(190)};
  t[98] = {P(190)};
  t[99] = {P(182)};
  t[100] = {O(99), P(190)};
  t[101] = {P(197)};
  // Level 12
  t[104] = {O(107)};
  t[105] = {O(112)};
  t[106] = {O(108)};
  t[107] = {O(111)};
  t[108] = {P(207)};
  t[109] = {P(211)};
  return t;
}

}  // namespace

const std::vector<ZoomNeed>& zoomNeeds(int K) {
  // Built on the first call and then kept, so the returned references stay valid between calls.
  static const Table table = buildTable();
  static const std::vector<ZoomNeed> none;
  // The range is tested before the cast to an unsigned index; K = 111 equals the size and gets the
  // empty list.
  if (K < 1 || K >= static_cast<int>(table.size())) return none;
  return table[static_cast<std::size_t>(K)];
}

}  // namespace game
