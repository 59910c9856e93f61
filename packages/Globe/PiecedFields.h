/*
 * Maps an object number to the Globe1 members that count its pieces, through one constant table of
 * member pointers. The record code walks the table to reset, write, read and adopt these counters,
 * and Globe1's accessors search it by number. The key functions build the record's names from the
 * same rows, so a field and its key stay paired.
 */
#pragma once

// The 41 pieced-object counters of Globe1 by object number, in the order in
// which the save record holds them.

#include <array>
#include <string>

#include "packages/Globe/Globe1.h"

namespace game {

struct PiecedFields {
  int number;
  int pieces;
  int Globe1::*count;                  // OBJECT<n>COUNT
  int Globe1::*hit;                    // OBJECT<n>HITCOUNT
  // Slots past the object's piece count are null member pointers, so pieces must bound every
  // index: object 10 fills two of the six.
  std::array<int Globe1::*, 6> flags;  // OBJECT<n>COUNT_1 .. _<pieces>
};

inline constexpr std::array<PiecedFields, 8> kPiecedFields{{
    {10, 2, &Globe1::OBJECT10COUNT, &Globe1::OBJECT10HITCOUNT, {&Globe1::OBJECT10COUNT_1, &Globe1::OBJECT10COUNT_2}},
    {21, 2, &Globe1::OBJECT21COUNT, &Globe1::OBJECT21HITCOUNT, {&Globe1::OBJECT21COUNT_1, &Globe1::OBJECT21COUNT_2}},
    {23,
     4,
     &Globe1::OBJECT23COUNT,
     &Globe1::OBJECT23HITCOUNT,
     {&Globe1::OBJECT23COUNT_1, &Globe1::OBJECT23COUNT_2, &Globe1::OBJECT23COUNT_3, &Globe1::OBJECT23COUNT_4}},
    {32,
     4,
     &Globe1::OBJECT32COUNT,
     &Globe1::OBJECT32HITCOUNT,
     {&Globe1::OBJECT32COUNT_1, &Globe1::OBJECT32COUNT_2, &Globe1::OBJECT32COUNT_3, &Globe1::OBJECT32COUNT_4}},
    {57,
     6,
     &Globe1::OBJECT57COUNT,
     &Globe1::OBJECT57HITCOUNT,
     {&Globe1::OBJECT57COUNT_1, &Globe1::OBJECT57COUNT_2, &Globe1::OBJECT57COUNT_3, &Globe1::OBJECT57COUNT_4,
      &Globe1::OBJECT57COUNT_5, &Globe1::OBJECT57COUNT_6}},
    {58,
     3,
     &Globe1::OBJECT58COUNT,
     &Globe1::OBJECT58HITCOUNT,
     {&Globe1::OBJECT58COUNT_1, &Globe1::OBJECT58COUNT_2, &Globe1::OBJECT58COUNT_3}},
    {94, 2, &Globe1::OBJECT94COUNT, &Globe1::OBJECT94HITCOUNT, {&Globe1::OBJECT94COUNT_1, &Globe1::OBJECT94COUNT_2}},
    {97, 2, &Globe1::OBJECT97COUNT, &Globe1::OBJECT97HITCOUNT, {&Globe1::OBJECT97COUNT_1, &Globe1::OBJECT97COUNT_2}},
}};

// The result points into the constant table and stays valid; null means the object is not
// collected in pieces.
inline const PiecedFields* findPieced(int K) {
  for (const PiecedFields& p : kPiecedFields) {
    if (p.number == K) return &p;
  }
  return nullptr;
}

inline std::string countKey(const PiecedFields& p) { return "OBJECT" + std::to_string(p.number) + "COUNT"; }
inline std::string hitKey(const PiecedFields& p) { return "OBJECT" + std::to_string(p.number) + "HITCOUNT"; }
// Here s counts from 1, unlike the index into flags, and is not checked: object 23 with s = 4
// gives OBJECT23COUNT_4, whose field is flags[3].
inline std::string pieceKey(const PiecedFields& p, int s) { return countKey(p) + "_" + std::to_string(s); }

}  // namespace game
