/*
 * Checks the text form of records in both directions: what encodeRecord writes must come back from
 * parseRecord with the same kinds, values and key order, and text that is cut, damaged or
 * malformed must be refused. Good records pass through two helpers that encode and parse them and
 * report a failure of either step. Bad texts are listed in a table with part of the message each
 * must give, including its line and column. The last tests cut a sample record at each length and
 * damage it byte by byte.
 */
#include "platform/services/record_value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "tests/unit/storage/record_printer.h"

namespace {

using platform::encodeRecord;
using platform::parseRecord;
using platform::Record;
using platform::RecordValue;
using Kind = RecordValue::Kind;

// EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
// returns one. After a failure the test runs on with whatever text there is.
std::string encodeOrFail(const Record& r) {
  auto e = encodeRecord(r);
  EXPECT_TRUE(e.ok) << e.error;
  return e.text;
}

Record roundTrip(const Record& r) {
  auto parsed = parseRecord(encodeOrFail(r));
  EXPECT_TRUE(parsed.ok) << parsed.error;
  return parsed.record;
}

std::uint64_t bitsOf(double d) {
  std::uint64_t b;
  // Comparing the bits is stricter than ==, which takes -0.0 and 0.0 as equal. The copy reads them
  // without the undefined behaviour of a pointer cast.
  std::memcpy(&b, &d, sizeof b);
  return b;
}

TEST(RecordValueText, IntegersAndRealsKeepTheirKindAndExactValue) {
  // Chosen for what text tends to lose: the sign of -0.0, the real kind of the whole numbers 480.0
  // and 1e21, the last digits of 0.1 and 1/3, which have no exact binary form, and 5e-324, the
  // smallest double above zero.
  const double reals[] = {477.5, 480.0, 0.1, -0.0, 1.0 / 3.0, 1e300, 5e-324, -123456.789, 1e21};
  // The smallest 64-bit integer has no positive counterpart, so reading its digits first and
  // negating afterwards would overflow.
  const std::int64_t integers[] = {0, -1, 112, std::numeric_limits<std::int64_t>::max(),
                                   std::numeric_limits<std::int64_t>::min()};
  for (double d : reals) {
    Record r;
    r.set("v", RecordValue::real(d));
    Record back = roundTrip(r);
    ASSERT_EQ(back.size(), 1u);
    const RecordValue* v = back.find("v");
    ASSERT_TRUE(v && v->is(Kind::Real)) << "real " << d << " came back as " << platform::kindName(v->kind());
    EXPECT_EQ(bitsOf(v->asReal()), bitsOf(d)) << "real " << d;
  }
  for (std::int64_t i : integers) {
    Record r;
    r.set("v", RecordValue::integer(i));
    Record back = roundTrip(r);
    const RecordValue* v = back.find("v");
    ASSERT_TRUE(v && v->is(Kind::Integer)) << i;
    EXPECT_EQ(v->asInteger(), i);
  }
}

TEST(RecordValueText, WholeRealIsWrittenWithAFraction) {
  Record r;
  r.set("timeCnt", RecordValue::real(480));
  // Written as plain "480" it would be read back as an integer, and the kind would change on the
  // first save and load. Kind counts in equality, so integer 1 and real 1.0 differ.
  EXPECT_NE(encodeOrFail(r).find("480.0"), std::string::npos) << encodeOrFail(r);
  EXPECT_FALSE(RecordValue::integer(1) == RecordValue::real(1.0));
}

TEST(RecordValueText, StringsNestedArraysAndKeyOrderSurvive) {
  Record r;
  r.set("zeta", RecordValue::string(""));
  r.set("quote", RecordValue::string("a\"b\\c/d"));
  // The parser refuses raw control characters inside a string, so the encoder has to write each of
  // these as an escape.
  r.set("controls", RecordValue::string(std::string("line\nbreak\ttab\r\x01\x1f")));
  r.set("utf8", RecordValue::string("\xC3\xA9t\xC3\xA9"));
  r.set("flags", RecordValue::array({RecordValue::null(), RecordValue::boolean(true), RecordValue::boolean(false)}));
  r.set("nested", RecordValue::array({RecordValue::string(""), RecordValue::array({RecordValue::string("")}),
                                      RecordValue::array({RecordValue::string(""), RecordValue::integer(1),
                                                          RecordValue::array({RecordValue::real(2.5)})}),
                                      RecordValue::array({})}));
  r.set("alpha", RecordValue::integer(7));
  Record back = roundTrip(r);
  EXPECT_EQ(back, r);
  ASSERT_EQ(back.size(), 7u);
  // Keys keep the order in which they were set: sorted by name, "alpha" would come first and
  // "zeta" last.
  EXPECT_EQ(back.entries().front().key, "zeta");
  EXPECT_EQ(back.entries().back().key, "alpha");
}

TEST(RecordValueText, EmptyRecordRoundTrips) {
  // A record without keys is valid, unlike an empty text, which the table of bad texts expects to
  // be refused.
  Record back = roundTrip(Record());
  EXPECT_TRUE(back.empty());
}

TEST(RecordValueText, SetReplacesInPlace) {
  Record r;
  r.set("a", RecordValue::integer(1));
  r.set("b", RecordValue::integer(2));
  // Setting "a" again changes its value but not its place, so there are still two entries and "a"
  // stays ahead of "b".
  r.set("a", RecordValue::integer(3));
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r.entries()[0].key, "a");
  EXPECT_EQ(r.entries()[0].value.asInteger(), 3);
}

TEST(RecordValueText, NonFiniteRealCannotBeEncoded) {
  for (double d : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN()}) {
    Record r;
    r.set("ok", RecordValue::integer(1));
    // The bad number sits inside an array and after a good entry. The error still has to name the
    // key it is under, and no text is given back, so half a record cannot be saved by mistake.
    r.set("timeCnt", RecordValue::array({RecordValue::real(d)}));
    auto e = encodeRecord(r);
    EXPECT_FALSE(e.ok);
    EXPECT_NE(e.error.find("timeCnt"), std::string::npos) << e.error;
    EXPECT_TRUE(e.text.empty());
  }
}

TEST(RecordValueText, AcceptsEscapesAndWhitespaceItDoesNotWrite) {
  auto parsed = parseRecord(" \t\r\n{ \"a\" : [ 1 , -2.5e1 ] , \"s\":\"\\u00e9\\ud83d\\ude00\\/\\b\\f\" }\n\n");
  ASSERT_TRUE(parsed.ok) << parsed.error;
  const RecordValue* a = parsed.record.find("a");
  ASSERT_TRUE(a && a->is(Kind::Array));
  EXPECT_EQ(a->asArray()[1], RecordValue::real(-25.0));
  EXPECT_EQ(parsed.record.find("s")->asString(), "\xC3\xA9\xF0\x9F\x98\x80/\b\f");
}

// A record of n keys "k0" to "k<n-1>", without its closing brace.
std::string manyKeys(int n) {
  std::string text = "{";
  // For n = 2 the text is {"k0":0,"k1":1 and values keep to one digit, as k12 gets 2. A caller
  // adds the end, so it can append a repeated key, such as k100000 among 200000.
  for (int i = 0; i < n; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i % 10);
  return text;
}

struct BadText {
  const char* name;
  // A std::string, so that a text can hold a zero byte or be built up to a great length.
  std::string text;
  const char* expected;  // part of the message, position included
};

class RecordValueBadText : public ::testing::TestWithParam<BadText> {};

// Entries read before the fault are not handed out: in the DuplicateKey case a:1 is read first,
// yet the record must be empty. The message has to stay on one line whatever the text contains.
TEST_P(RecordValueBadText, GivesOneMessageWithThePlace) {
  const BadText& c = GetParam();
  auto parsed = parseRecord(c.text);
  EXPECT_FALSE(parsed.ok);
  EXPECT_TRUE(parsed.record.empty());
  EXPECT_NE(parsed.error.find(c.expected), std::string::npos) << "message was: " << parsed.error;
  EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << "one line: " << parsed.error;
}

// Columns count bytes from 1 and start again after a newline. In {"a":01} the 0 is at column 6 and
// the 1, where the fault shows, at column 7. A text cut short is reported one past its end, so the
// six bytes of {"a":1 give column 7, while a number out of range is reported where it starts. In
// TooDeep the brackets begin at column 6, which puts the 33rd at 6 + 32 = 38.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordValueBadText,
    ::testing::Values(
        BadText{"Empty", "", "line 1, column 1: the record is empty"},
        BadText{"OnlySpace", "  \n ", "line 2, column 2: the record is empty"},
        BadText{"NotAnObject", "[1]", "line 1, column 1: expected '{'"},
        BadText{"CutAfterValue", "{\"a\":1", "line 1, column 7: the record is cut short, expected ',' or '}'"},
        BadText{"CutBeforeValue", "{\"a\":", "line 1, column 6: the record is cut short, expected a value"},
        BadText{"CutInString", "{\"a\":\"xy", "line 1, column 6: the record is cut short inside a string"},
        BadText{"CutInArray", "{\"a\":[1,", "line 1, column 9: the record is cut short, expected a value"},
        BadText{"TrailingComma", "{\"a\":1,}", "line 1, column 8: expected a key in double quotes, found '}'"},
        BadText{"UnquotedKey", "{a:1}", "line 1, column 2: expected a key in double quotes, found 'a'"},
        BadText{"MissingColon", "{\"a\" 1}", "line 1, column 6: expected ':' after the key"},
        BadText{"LeadingZero", "{\"a\":01}", "line 1, column 7: a number must not have a leading zero"},
        BadText{"BareMinus", "{\"a\":-}", "line 1, column 7: expected a digit"},
        BadText{"NoFractionDigits", "{\"a\":1.}", "line 1, column 8: expected a digit after the decimal point"},
        BadText{"NoExponentDigits", "{\"a\":1e+}", "line 1, column 9: expected a digit in the exponent"},
        BadText{"IntegerTooBig", "{\"a\":9223372036854775808}",
                "line 1, column 6: integer 9223372036854775808 is out of range"},
        BadText{"RealTooBig", "{\"a\":1e999}", "line 1, column 6: real 1e999 is out of range"},
        BadText{"UnknownEscape", "{\"a\":\"\\q\"}", "line 1, column 7: unknown escape"},
        BadText{"ShortUnicodeEscape", "{\"a\":\"\\u12\"}", "line 1, column 11: expected four hex digits"},
        BadText{"LoneSurrogate", "{\"a\":\"\\udc00\"}", "line 1, column 7: \\u escape is a lone low surrogate"},
        BadText{"HalfSurrogatePair", "{\"a\":\"\\ud800x\"}", "line 1, column 7: \\u escape is a high surrogate"},
        BadText{"RawControlInString", "{\"a\":\"x\ty\"}", "line 1, column 8: control character in a string"},
        BadText{"MisspeltWord", "{\"a\":tru}", "line 1, column 6: expected a value, found 't'"},
        BadText{"WordRunsOn", "{\"a\":nullx}", "line 1, column 6: expected a value, found 'n'"},
        BadText{"ObjectAsValue", "{\"a\":{}}", "line 1, column 6: expected a value, found '{'"},
        BadText{"NulByte", std::string("{\"a\":\0}", 7), "line 1, column 6: expected a value, found byte 0x00"},
        BadText{"HighByteOutsideString", "{\"a\":\xC3\xA9}", "line 1, column 6: expected a value, found byte 0xC3"},
        BadText{"DuplicateKey", "{\"a\":1,\"a\":2}", "line 1, column 8: duplicate key \"a\""},
        // Long bad words are cut in the message, which stays one short line.
        BadText{
            "HugeInteger", "{\"a\":" + std::string(1000000, '9') + "}",
            "line 1, column 6: integer 9999999999999999999999999999999999999999... (1000000 bytes) is out of range"},
        BadText{"HugeDuplicateKey", "{\"" + std::string(100000, 'k') + "\":1,\"" + std::string(100000, 'k') + "\":2}",
                "duplicate key \"kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk... (100000 bytes)\""},
        BadText{"DuplicateAmongManyKeys", manyKeys(200000) + ",\"k100000\":1}", "duplicate key \"k100000\""},
        BadText{"TextAfterRecord", "{\"a\":1} x", "line 1, column 9: unexpected 'x' after the end of the record"},
        BadText{"SecondRecord", "{}{}", "line 1, column 3: unexpected '{' after the end"},
        BadText{"ArrayWithoutComma", "{\"a\":[1 2]}", "line 1, column 9: expected ',' or ']' in an array, found '2'"},
        BadText{"LaterLine", "{\n\"a\":\n  @}", "line 3, column 3: expected a value, found '@'"},
        BadText{"TooDeep", "{\"a\":" + std::string(33, '[') + std::string(33, ']') + "}",
                "line 1, column 38: arrays nested deeper than 32 levels"},
        BadText{"FarTooDeep", "{\"a\":" + std::string(200000, '['), "arrays nested deeper than 32 levels"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(RecordValueText, DeepestAllowedNestingParses) {
  // Exactly 32 levels, the most allowed; the same text with 33 is the TooDeep case.
  std::string text = "{\"a\":" + std::string(32, '[') + std::string(32, ']') + "}";
  EXPECT_TRUE(parseRecord(text).ok);
}

// A sample record with every kind, used to damage the text in many ways.
Record sampleRecord() {
  Record r;
  r.set("CompleteArr", RecordValue::array({RecordValue::string(""), RecordValue::integer(0), RecordValue::integer(1)}));
  r.set("array", RecordValue::array({}));
  r.set("timeCnt", RecordValue::real(477.5));
  // A quote, a backslash and a newline each need an escape, so cuts and damaged bytes also fall in
  // the middle of one.
  r.set("name", RecordValue::string("a\"\\\n"));
  r.set("rows", RecordValue::array({RecordValue::string(""),
                                    RecordValue::array({RecordValue::string(""), RecordValue::integer(-1)})}));
  r.set("LEVEL11_COM", RecordValue::boolean(true));
  r.set("none", RecordValue::null());
  return r;
}

TEST(RecordValueText, EveryCutOfARecordIsRefused) {
  const std::string text = encodeOrFail(sampleRecord());
  // The last brace is the record's own, since nothing inside the sample contains one. The loop
  // includes n = closing, the prefix that lacks only this brace.
  const std::size_t closing = text.rfind('}');
  for (std::size_t n = 0; n <= closing; ++n) {
    auto parsed = parseRecord(std::string_view(text).substr(0, n));
    EXPECT_FALSE(parsed.ok) << "prefix of " << n << " bytes was accepted";
    EXPECT_FALSE(parsed.error.empty());
  }
  // The same text up to and including the brace is accepted, so the refusals above come from the
  // cut alone.
  EXPECT_TRUE(parseRecord(std::string_view(text).substr(0, closing + 1)).ok);
}

// Whatever a damaged byte does, the parser either refuses with a message or
// yields a record that encodes and parses back to itself.
TEST(RecordValueText, DamagedBytesNeverCrashAndNeverGiveAnInconsistentRecord) {
  const std::string text = encodeOrFail(sampleRecord());
  // Characters that give the text its structure or can be part of a number, together with a space,
  // a letter, a zero byte and 0xFF, which never occurs in valid UTF-8.
  const char replacements[] = {'\0', '"', '\\', '[', ']', '{', '}', ',',   ':',
                               '-',  '.', 'e',  '0', '9', ' ', 'x', '\xff'};
  for (std::size_t i = 0; i < text.size(); ++i) {
    for (char c : replacements) {
      // A fresh copy for each try, so only one byte is ever wrong at a time.
      std::string damaged = text;
      damaged[i] = c;
      // Damage can leave valid text: 477.5 with its point changed to e becomes 477e5, another
      // real. Such a record is accepted, and only its consistency is checked.
      auto parsed = parseRecord(damaged);
      if (!parsed.ok) {
        EXPECT_FALSE(parsed.error.empty());
        continue;
      }
      auto again = encodeRecord(parsed.record);
      // Encoding refuses numbers that are not finite, so this would fail if the parser let a
      // damaged number through as infinity.
      ASSERT_TRUE(again.ok) << again.error;
      auto reparsed = parseRecord(again.text);
      ASSERT_TRUE(reparsed.ok) << reparsed.error;
      EXPECT_EQ(reparsed.record, parsed.record) << "byte " << i << " set to " << int(c);
    }
  }
}

}  // namespace
