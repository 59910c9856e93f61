// Broken artwork: each mistake gives one message naming file and line, and no library.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/artwork_loader.h"

using namespace platform;

namespace {

// Wraps body lines into symbol S (frames 10, line 1), so the first body line is line 2.
// Symbol B exists for placements.
std::string inSymbol(const std::string& body) {
  // The line break after the body is added here, so a body of one line is given without one, and
  // each break inside it moves the next words one line down. B is declared below S, which makes
  // each placement of it in S a reference to something not yet read. It draws a rect, so it can
  // stand for a picture and for a mask.
  return "symbol S frames 10\n" + body + "\nend\nsymbol B\n  rect * 0 0 10 10 fill #000000\nend\n";
}

// Symbols S0 to S<n-1>, each placing the next.
std::string chainOf(int n) {
  std::string text;
  for (int i = 0; i + 1 < n; ++i)
    text += "symbol S" + std::to_string(i) + "\n  place * S" + std::to_string(i + 1) + "\nend\n";
  // The last link draws a shape and places nothing, which ends the chain. With n = 1 it is the
  // whole text.
  return text + "symbol S" + std::to_string(n - 1) + "\n  rect * 0 0 5 5 fill #000000\nend\n";
}

// One row of the table: a broken text and the single message it must give.
struct BadCase {
  // Shown when a check fails, to tell which row it was.
  const char* what;
  std::string text;
  // Counted from 1 in the whole text, wrapper included: the first body line of inSymbol is 2,
  // while a row written without the wrapper counts from its own first line.
  int line;
  std::string message;  // a part of the message
};

// Lays out the messages one to a line for the output of a failed check; an empty list gives an
// empty string.
std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (auto& e : v) s += "  " + e + "\n";
  return s;
}

TEST(ArtworkLoaderErrors, EachMistakeNamesItsLineAndLoadsNothing) {
  const BadCase cases[] = {
      // statements and words
      {"unknown statement", inSymbol("wobble 1 2"), 2, "unknown statement 'wobble'"},
      {"shape outside a symbol", "rect 1 0 0 5 5 fill #000000\n", 1, "'rect' belongs in a symbol block"},
      {"tone outside a sound", "tone 440 100\n", 1, "'tone' belongs in a sound block"},
      {"end without block", "end\n", 1, "'end' without an open symbol or sound"},
      {"unknown option", inSymbol("rect 1 0 0 5 5 fill #000000 glow 3"), 2, "unknown word 'glow' in rect"},
      {"option twice", inSymbol("rect 1 0 0 5 5 fill #000000 fill #FFFFFF"), 2, "'fill' is given twice"},
      {"left-over words", inSymbol("label 1 a1 extra"), 2, "unexpected word 'extra' at the end of label"},
      {"text where a word belongs", inSymbol("label 1 \"a1\""), 2, "expected label name, found a quoted text"},
      {"line starting with text", inSymbol("\"hello\""), 2, "must start with a statement word"},
      {"open quote", inSymbol("text * 0 0 9 9 \"never closed"), 2, "text is not closed"},
      {"bad escape", inSymbol("text * 0 0 9 9 \"tab\\t\""), 2, "unknown escape '\\t'"},
      // numbers and colours
      {"bad number", inSymbol("rect 1 0 0 1O 10 fill #FFFFFF"), 2, "bad number '1O' for width"},
      {"exponent", inSymbol("rect 1 1e3 0 10 10 fill #FFFFFF"), 2, "bad number '1e3' for x"},
      {"missing number", inSymbol("rect 1 0 0 10"), 2, "missing height"},
      {"zero width", inSymbol("ellipse 1 0 0 0 10 fill #FFFFFF"), 2, "width must be more than 0"},
      {"huge coordinate", inSymbol("rect 1 0 9999999 10 10 fill #FFFFFF"), 2, "y must be between"},
      {"alpha too big", inSymbol("place * B at 0 0 alpha 1.5"), 2, "alpha must be between 0 and 1, not 1.5"},
      {"short colour", inSymbol("rect 1 0 0 5 5 fill #12345"), 2, "bad colour '#12345' for fill"},
      {"named colour", inSymbol("rect 1 0 0 5 5 fill red"), 2, "bad colour 'red'"},
      {"stroke width zero", inSymbol("rect 1 0 0 5 5 stroke #000000 width 0"), 2, "stroke width must be more than 0"},
      // frames, spans, labels, stops
      {"span past the end", inSymbol("rect 3-12 0 0 10 10 fill #000000"), 2,
       "frames 3-12 are outside the symbol's frames 1-10"},
      {"single frame past the end", inSymbol("rect 11 0 0 10 10 fill #000000"), 2,
       "frame 11 is outside the symbol's frames 1-10"},
      {"span backwards", inSymbol("rect 5-3 0 0 10 10 fill #000000"), 2, "frame span 5-3 ends before it starts"},
      {"span frame zero", inSymbol("rect 0-3 0 0 10 10 fill #000000"), 2, "bad frame span '0-3'"},
      {"span not a number", inSymbol("rect 1.5-3 0 0 10 10 fill #000000"), 2, "bad frame span '1.5-3'"},
      {"unknown label in a span", inSymbol("label 1 a1\nrect a1-a9 0 0 10 10 fill #000000"), 3, "unknown label 'a9'"},
      {"label used above its line", inSymbol("stop a1\nlabel 1 a1"), 2,
       "unknown label 'a1' (a label must be declared above"},
      {"label frame by name", inSymbol("label 1 a1\nlabel a1 a2"), 3, "bad frame number 'a1' for label frame"},
      {"zero frames", "symbol S frames 0\nend\n", 1, "frame count must be between 1 and 100000, not 0"},
      {"label outside", inSymbol("label 11 a1"), 2, "label frame 11 is outside the symbol's frames 1-10"},
      {"label twice", inSymbol("label 1 a1\nlabel 2 a1"), 3, "label 'a1' is already on frame 1"},
      {"two labels on a frame", inSymbol("label 4 a1\nlabel 4 a2"), 3, "frame 4 already has label 'a1'"},
      {"bad label name", inSymbol("label 4 2nd"), 2, "bad label name '2nd'"},
      {"stop outside", inSymbol("stop 1 12"), 2, "stop frame 12 is outside"},
      {"stop twice", inSymbol("stop 1 5\nstop 5"), 3, "frame 5 is already a stop frame"},
      {"stop with nothing", inSymbol("stop"), 2, "missing stop frame"},
      // shapes
      {"no paint", inSymbol("rect 1 0 0 5 5"), 2, "rect needs a fill or a stroke"},
      {"width without stroke", inSymbol("rect 1 0 0 5 5 fill #000000 width 3"), 2, "width without a stroke colour"},
      {"round without radius", inSymbol("round 1 0 0 5 5 fill #000000"), 2, "round needs a corner radius"},
      {"radius on a rect", inSymbol("rect 1 0 0 5 5 r 2 fill #000000"), 2, "unknown word 'r' in rect"},
      {"poly of two points", inSymbol("poly * 0 0 5 5 fill #000000"), 2, "poly needs at least 3 points"},
      {"poly odd numbers", inSymbol("poly * 0 0 5 5 9 fill #000000"), 2, "the last point has no y"},
      {"line without stroke", inSymbol("line * 0 0 5 5"), 2, "line needs a stroke colour"},
      {"filled line", inSymbol("line * 0 0 5 5 fill #000000"), 2, "unknown word 'fill' in line"},
      {"text without words", inSymbol("text * 0 0 50 20 size 12"), 2, "text needs its words in quotes"},
      {"text with empty words", inSymbol("text * 0 0 50 20 \"\""), 2, "text has empty words"},
      {"bad alignment", inSymbol("text * 0 0 50 20 align middle \"x\""), 2, "bad alignment 'middle'"},
      // curves, gradients and shadows
      {"path with nothing after its start", inSymbol("path * 0 0 fill #000000"), 2, "path needs a point, q"},
      {"path that encloses nothing", inSymbol("path * 0 0 10 10 fill #000000"), 2, "to enclose anything"},
      {"quadratic curve short of its end", inSymbol("path * 0 0 q 5 5 10 fill #000000"), 2,
       "bad number 'fill' for curve end y"},
      {"cubic curve short of a control point", inSymbol("curve * 0 0 c 5 5 stroke #000000"), 2,
       "bad number 'stroke' for second control point x"},
      {"filled curve", inSymbol("curve * 0 0 q 5 5 10 0 fill #000000"), 2, "unknown word 'fill' in curve"},
      {"curve without stroke", inSymbol("curve * 0 0 q 5 5 10 0"), 2, "curve needs a stroke colour"},
      {"gradient of one colour", inSymbol("rect * 0 0 9 9 fill linear 0 0 9 0 #FFFFFF"), 2,
       "fill gradient needs at least two colours"},
      {"gradient stops going back", inSymbol("rect * 0 0 9 9 fill linear 0 0 9 0 #FFFFFF 0.6 #000000 0.2"), 2,
       "fill gradient stops go back: 0.2 after 0.6"},
      {"gradient stop past 1", inSymbol("rect * 0 0 9 9 stroke radial 4 4 5 #FFFFFF #000000 1.5"), 2,
       "stroke gradient stop must be between 0 and 1"},
      {"linear gradient of one point", inSymbol("rect * 0 0 9 9 fill linear 3 3 3 3 #FFFFFF #000000"), 2,
       "fill gradient needs two different points"},
      {"radial gradient without radius", inSymbol("ellipse * 0 0 9 9 fill radial 4 4 #FFFFFF #000000"), 2,
       "bad number '#FFFFFF' for fill radius"},
      {"shadow without a fill", inSymbol("rect * 0 0 9 9 stroke #000000 shadow 2 2 4 #00000080"), 2,
       "a shadow is cast by a fill: rect has none"},
      {"shadow without its colour", inSymbol("path * 0 0 9 0 q 9 9 0 9 fill #000000 shadow 2 2 4"), 2,
       "missing shadow colour"},
      {"shadow on a line", inSymbol("line * 0 0 9 9 stroke #000000 shadow 2 2 4 #000000"), 2,
       "unknown word 'shadow' in line"},
      // children and keys
      {"unknown symbol", inSymbol("place * Nope as x"), 2, "unknown symbol 'Nope'"},
      {"bad instance name", inSymbol("place * B as 9lives"), 2, "bad instance name '9lives'"},
      {"duplicate instance", inSymbol("place 1-5 B as door\nplace 4-10 B as door"), 3,
       "instance name 'door' is already used on frames 4-5 by line 2"},
      {"field and child share a name", inSymbol("field * t 0 0 50 20\nplace 2 B as t"), 3,
       "instance name 't' is already used on frames 2 by line 2"},
      {"key without placement", inSymbol("key 3 0 0"), 2, "'key' must follow a place or field line"},
      {"key after a shape", inSymbol("place * B as b\nrect 1 0 0 5 5 fill #000000\nkey 3 0 0"), 4,
       "'key' must follow a place or field line"},
      {"key outside placement", inSymbol("place 2-5 B as b at 0 0\nkey 7 1 1"), 3,
       "key frame 7 is outside the placement's frames 2-5"},
      {"key outside symbol", inSymbol("place 2-5 B as b at 0 0\nkey 70 1 1"), 3,
       "key frame 70 is outside the symbol's frames"},
      {"key on the first frame", inSymbol("place 2-5 B as b at 0 0\nkey 2 1 1"), 3,
       "key frame 2 must come after the previous key's frame 2"},
      {"keys out of order", inSymbol("place * B as b\nkey 6 1 1\nkey 4 1 1"), 4,
       "must come after the previous key's frame 6"},
      {"hidden and shown", inSymbol("place * B as b\nkey 6 1 1 hidden shown"), 3, "both hidden and shown"},
      {"tween on the last key", inSymbol("place * B as b\nkey 3 0 0 tween\n\nkey 6 1 1 tween"), 5,
       "tween on the last key has nothing to move to"},
      {"tween with no key after", inSymbol("place * B as b at 0 0 tween"), 2, "tween on the last key"},
      // masks
      {"unknown mask", inSymbol("place * B as c mask nothing"), 2, "unknown mask name 'nothing'"},
      {"mask absent on the frames",
       inSymbol("place 1-3 B as win maskonly\nplace 5-9 B as c mask win\nplace 1-3 B mask win"), 3,
       "mask 'win' is not present on frames 5-9 of this child"},
      {"mask is a field", inSymbol("field * win 0 0 10 10\nplace * B mask win"), 3, "mask 'win' is a text field"},
      {"mask of itself", inSymbol("place * B as c mask c"), 2, "a child cannot mask itself"},
      {"maskonly masks nothing", inSymbol("place * B as win maskonly"), 2, "maskonly child 'win' masks nothing"},
      {"maskonly without name", inSymbol("place * B maskonly"), 2, "a maskonly child needs a name"},
      {"masked mask", inSymbol("place * B as w2 maskonly\nplace * B as w maskonly mask w2\nplace * B mask w2"), 3,
       "cannot itself be masked"},
      // blocks and symbols
      {"duplicate symbol", "symbol A\nend\nsymbol A\nend\n", 3, "symbol 'A' is already declared at t.art:1"},
      {"symbol without end", "symbol A\n  rect * 0 0 5 5 fill #000000\n", 1, "symbol 'A' has no end"},
      {"symbol without end before next", "symbol A\nsymbol C\nend\n", 1,
       "symbol 'A' has no end before this symbol on line 2"},
      {"self placement", "symbol A frames 2\n  place 2 A as again\nend\n", 2,
       "symbol 'A' would contain itself: A -> A"},
      {"cycle of two", "symbol A\n  place 1 C\nend\nsymbol C\n  place 1 A\nend\n", 5,
       "would contain itself: A -> C -> A"},
      {"bad symbol name", "symbol 3D\nend\n", 1, "bad symbol name '3D'"},
      // the chain starts at S0; the message is where it grows past 64, at S(n-65)
      {"chain one too deep", chainOf(65), 2,
       "symbol 'S0' starts a chain of symbols placed one inside another 65 deep; at most 64 are allowed"},
      {"chain of 100000", chainOf(100000), 3 * (100000 - 65) + 2, "symbol 'S99935' starts a chain"},
      // sounds and the stage
      {"sound without tones", "sound click\nend\n", 1, "sound 'click' has no tones"},
      {"sound without end", "sound click\n  tone 440 50\n", 1, "sound 'click' has no end"},
      {"duplicate sound", "sound a\n tone 1 1\nend\nsound a\n tone 1 1\nend\n", 4,
       "sound 'a' is already declared at t.art:1"},
      {"bad wave", "sound a\n  tone 440 50 0.5 saw\nend\n", 2, "bad wave 'saw'"},
      {"loud tone", "sound a\n  tone 440 50 2\nend\n", 2, "tone volume must be between 0 and 1"},
      {"tone of no length", "sound a\n  tone 440 0\nend\n", 2, "tone length in ms must be more than 0"},
      {"shape in a sound", "sound a\n  tone 440 10\n  rect * 0 0 1 1 fill #000000\nend\n", 3,
       "unknown statement 'rect' in a sound"},
      {"stage twice", "stage 800 480 root B\nstage 800 480 root B\n" + inSymbol(""), 2,
       "the stage is already given at t.art:1"},
      {"unknown root", "stage 800 480 fps 30 root Nowhere\n", 1, "the root symbol 'Nowhere' is not declared"},
      {"bad frame rate", "stage 800 480 fps 0\n", 1, "frame rate must be between 1 and 240"},
      {"stage inside a symbol", "symbol A\nstage 800 480 root A\n", 1,
       "symbol 'A' has no end before this stage on line 2"},
  };
  for (const BadCase& c : cases) {
    // The name given here is the one that rows expect when a message points back to an earlier
    // declaration, as in "already declared at t.art:1".
    LoadResult r = loadArtworkText(c.text, "t.art");
    EXPECT_FALSE(r.library.has_value()) << c.what;
    // Must be fatal, since errors[0] is read below. A row with no message or with several
    // therefore ends the test, and the rows after it are not tried.
    ASSERT_EQ(r.errors.size(), 1u) << c.what << " gave:\n" << joined(r.errors);
    std::string prefix = "t.art:" + std::to_string(c.line) + ": ";
    // rfind from position 0 can match only at the start, so a result of 0 means "begins with".
    EXPECT_EQ(r.errors[0].rfind(prefix, 0), 0u) << c.what << ": " << r.errors[0];
    EXPECT_NE(r.errors[0].find(c.message), std::string::npos) << c.what << ": " << r.errors[0];
  }
}

// The other side of the limit from the row "chain one too deep": 64 symbols one inside another
// load, 65 do not.
TEST(ArtworkLoaderErrors, AChainAtTheDepthLimitLoads) {
  // S0 to S63, with S0 counted as the first level, so there are 63 placements between them.
  LoadResult r = loadArtworkText(chainOf(64), "t.art");
  EXPECT_TRUE(r.library.has_value()) << joined(r.errors);
}

// The order is that in which faults can be known, not strictly that of the lines. What is wrong by
// itself is reported while reading; a name that may still be declared further down or in another
// file has to wait for the end.
TEST(ArtworkLoaderErrors, EveryBadLineIsReportedInOrder) {
  std::string text = inSymbol("rect 1 0 0 x 5 fill #000000\nlabel 99 a1\nplace * Nope\nwobble");
  LoadResult r = loadArtworkText(text, "room.art");
  ASSERT_FALSE(r.library);
  // Fatal, because the four messages are then read by index.
  ASSERT_EQ(r.errors.size(), 4u) << joined(r.errors);
  EXPECT_EQ(r.errors[0].rfind("room.art:2: ", 0), 0u);
  EXPECT_EQ(r.errors[1].rfind("room.art:3: ", 0), 0u);
  EXPECT_EQ(r.errors[2].rfind("room.art:5: ", 0), 0u);  // line 4 is only wrong once all is read
  EXPECT_EQ(r.errors[3].rfind("room.art:4: unknown symbol 'Nope'", 0), 0u);
}

TEST(ArtworkLoaderErrors, ABrokenPlacementDoesNotAlsoBlameItsKeys) {
  LoadResult r = loadArtworkText(inSymbol("place * B as b at 0 zero\n  key 4 0 0\n  key 8 0 0"), "t.art");
  ASSERT_EQ(r.errors.size(), 1u) << joined(r.errors);
  EXPECT_NE(r.errors[0].find("t.art:2: bad number 'zero'"), std::string::npos);
}

TEST(ArtworkLoaderErrors, ABrokenMaskLineDoesNotAlsoBlameItsUsers) {
  LoadResult r = loadArtworkText(inSymbol("place * B as win maskonly junk\nplace * B mask win"), "t.art");
  ASSERT_EQ(r.errors.size(), 1u) << joined(r.errors);
  EXPECT_NE(r.errors[0].find("t.art:2: unknown word 'junk'"), std::string::npos);
}

TEST(ArtworkLoaderErrors, ABrokenSymbolIsNotAlsoReportedAsUnknown) {
  // The symbol's header is bad but its name is fine: its users must not be blamed too.
  LoadResult r = loadArtworkText("symbol Lid frames x\nend\nsymbol Box\n  place * Lid\nend\n", "t.art");
  ASSERT_EQ(r.errors.size(), 1u) << joined(r.errors);
  EXPECT_NE(r.errors[0].find("t.art:1: bad whole number 'x'"), std::string::npos);
}

TEST(ArtworkLoaderErrors, ReferencesAcrossFilesAreReportedInTheFileThatMakesThem) {
  LoadResult r = loadArtworkFiles({{"a.art", "symbol A\n  place * Shared as s\nend\n"},
                                   {"b.art", "symbol B\n  place * Missing\nend\n"},
                                   {"c.art", "symbol Shared\n  rect * 0 0 1 1 fill #000000\nend\n"}});
  ASSERT_FALSE(r.library);
  ASSERT_EQ(r.errors.size(), 1u) << joined(r.errors);
  EXPECT_EQ(r.errors[0], "b.art:2: unknown symbol 'Missing'");
}

TEST(ArtworkLoaderErrors, AFloodOfErrorsIsCutShort) {
  std::string text;
  // Each line is a mistake by itself, so messages and lines match one to one.
  for (int i = 0; i < 150; ++i) text += "nonsense\n";
  LoadResult r = loadArtworkText(text, "t.art");
  ASSERT_FALSE(r.library);
  ASSERT_EQ(r.errors.size(), 101u);
  EXPECT_EQ(r.errors[99].rfind("t.art:100: ", 0), 0u);
  EXPECT_EQ(r.errors[100], "... and 50 more errors");
}

}  // namespace
