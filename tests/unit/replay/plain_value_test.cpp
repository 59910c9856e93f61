/*
 * Compares the text produced for numbers, lists and booleans with exact strings.
 */
#include "platform/replay/plain_value.h"

#include <gtest/gtest.h>

namespace {

TEST(PlainValue, NumbersWithoutTrailingZerosOrExponents) {
  struct Case {
    double v;
    const char* text;
  };
  // Negative zero loses its sign, 1e21 is written out with all its zeros, and two thirds keeps
  // sixteen digits.
  for (const Case& c : {Case{480, "480"}, Case{477.5, "477.5"}, Case{0.1, "0.1"}, Case{-0.0, "0"}, Case{-3, "-3"},
                        Case{1e21, "1000000000000000000000"}, Case{2.0 / 3, "0.6666666666666666"}})
    EXPECT_EQ(platform::replay::plainNumber(c.v), c.text) << c.v;
}

TEST(PlainValue, ListsAndYesNo) {
  // An empty list becomes empty text.
  EXPECT_EQ(platform::replay::plainList({}), "");
  EXPECT_EQ(platform::replay::plainList({"13", "4", "2"}), "13,4,2");
  EXPECT_EQ(platform::replay::plainBool(true), "1");
  EXPECT_EQ(platform::replay::plainBool(false), "0");
}

}  // namespace
