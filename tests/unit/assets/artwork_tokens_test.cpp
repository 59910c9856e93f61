// The lexical rules of the artwork text: what is a word, a comment, a number, a colour.
#include "platform/assets/artwork_tokens.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::artwork;

namespace {

// Pins down how a line splits into tokens and how single words are read as numbers, integers,
// colours or names. This helper reduces a tokenized line to plain strings for the comment cases,
// putting quotes back around quoted tokens so that a quoted text can't pass for a bare word. It
// drops the error field, so the quoting tests call tokenizeLine directly. The number and colour
// readers answer nullopt for a word they refuse, which the tables compare like any other value.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  for (auto& t : tokenizeLine(line).tokens) out.push_back(t.quoted ? "\"" + t.text + "\"" : t.text);
  return out;
}

TEST(ArtworkTokens, CommentsEndTheLineButColoursAreWords) {
  struct Case {
    std::string line;
    std::vector<std::string> expected;
  } cases[] = {
      {"rect * 0 0 10 10 fill #FF8800   # orange", {"rect", "*", "0", "0", "10", "10", "fill", "#FF8800"}},
      {"# a whole comment line", {}},
      {"#", {}},
      {"   \t  ", {}},
      {"label 1 a1 #", {"label", "1", "a1"}},
      {"fill #red", {"fill", "#red"}},  // not a comment: reported later as a bad colour
      {"text * 0 0 5 5 \"a # inside\" bold", {"text", "*", "0", "0", "5", "5", "\"a # inside\"", "bold"}},
      {"label\t2\ta2\r", {"label", "2", "a2"}},
  };
  for (auto& c : cases) EXPECT_EQ(words(c.line), c.expected) << c.line;
}

TEST(ArtworkTokens, QuotedTextsResolveEscapes) {
  // The raw string passes the backslashes on as written, so it is the tokenizer that must turn \n
  // into a line break.
  auto t = tokenizeLine(R"(text "say \"hi\"\nback\\slash" "")");
  ASSERT_TRUE(t.error.empty()) << t.error;
  ASSERT_EQ(t.tokens.size(), 3u);
  EXPECT_EQ(t.tokens[1].text, "say \"hi\"\nback\\slash");
  // An empty quoted text still counts as a token, and the flag tells it from a missing one.
  EXPECT_TRUE(t.tokens[2].quoted);
  EXPECT_EQ(t.tokens[2].text, "");
}

TEST(ArtworkTokens, BrokenQuotesAreErrors) {
  // In turn: a quote never closed, an escape that isn't accepted, a character right after the
  // closing quote, a quote opening inside a word, and a backslash with nothing after it.
  const char* lines[] = {R"(text "open)", R"(text "bad \t escape")", R"(text "x"y)", R"(text ab"c")",
                         R"(text "ends in backslash\)"};
  for (const char* l : lines) EXPECT_FALSE(tokenizeLine(l).error.empty()) << l;
}

TEST(ArtworkTokens, NumbersAreReadStrictly) {
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"0", 0.0},
      {"12", 12.0},
      {"-3.5", -3.5},
      {"0.1", 0.1},
      {"100000", 100000.0},
      {"123456789012345", 123456789012345.0},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"1.", std::nullopt},
      {".5", std::nullopt},
      {"+1", std::nullopt},
      {"1e3", std::nullopt},
      {"0x10", std::nullopt},
      {"1,5", std::nullopt},
      {"nan", std::nullopt},
      {"inf", std::nullopt},
      {"1.2.3", std::nullopt},
      {"--1", std::nullopt},
      {"1234567890123456", std::nullopt},  // more digits than a double holds exactly
  };
  for (auto& c : cases) EXPECT_EQ(parseNumber(c.text), c.value) << c.text;
}

TEST(ArtworkTokens, IntegersAndColours) {
  EXPECT_EQ(parseInteger("42"), 42);
  // Nine nines pass and the next integer is refused, so the limit lies exactly between them.
  EXPECT_EQ(parseInteger("999999999"), 999999999);
  EXPECT_EQ(parseInteger("1000000000"), std::nullopt);  // would not fit safely
  EXPECT_EQ(parseInteger("-1"), std::nullopt);
  EXPECT_EQ(parseInteger("3.0"), std::nullopt);

  // Six digits leave alpha at 255; eight give it last, so hex 40 becomes 4 * 16 = 64.
  EXPECT_EQ(parseColor("#FF8800"), (Color{255, 136, 0, 255}));
  EXPECT_EQ(parseColor("#ff880040"), (Color{255, 136, 0, 64}));
  const char* bad[] = {"FF8800", "#FF880", "#FF88000", "#GG8800", "#", "#FF8800FF00", "red"};
  for (const char* b : bad) EXPECT_EQ(parseColor(b), std::nullopt) << b;
}

TEST(ArtworkTokens, NamesAndQuotedWordsInMessages) {
  EXPECT_TRUE(isName("hitMc1"));
  EXPECT_TRUE(isName("_x"));
  EXPECT_FALSE(isName("1st"));
  EXPECT_FALSE(isName("a-b"));
  EXPECT_FALSE(isName("level2.Drawer"));
  EXPECT_TRUE(isName("level2.Drawer", true));
  EXPECT_FALSE(isName(std::string(65, 'a')));

  EXPECT_EQ(quote("ab"), "'ab'");
  // The explicit length 3 keeps the zero byte in the string; the message must show it as \x00.
  EXPECT_EQ(quote(std::string("a\0b", 3)), "'a\\x00b'");
  EXPECT_EQ(quote(std::string(50, 'x')), "'" + std::string(40, 'x') + "...'");
}

}  // namespace
