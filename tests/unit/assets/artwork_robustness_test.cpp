// Damaged artwork of every kind: the loader never crashes, and either loads or explains why.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/assets/artwork_loader.h"

using namespace platform;

namespace {

// Feeds damaged artwork text to the loader and checks that it returns either a library or error
// messages, never both and never neither. The seed below is valid artwork that uses many kinds of
// statement, and its own test proves that it loads, so mutations start from text the loader
// accepts. One test edits copies of the seed at random, another passes hand-made extremes, and
// both hand each text to the same helper. A crash in the loader would end the test program itself.
const char* kSeed = R"(stage 800 480 fps 30 root Room
symbol Room frames 12
  label 1 a1
  label 6 a2
  stop 1 6 12
  rect * 0 0 800 480 fill #D8C8A8
  round 1-5 10 10 100 50 r 8 fill #FFFFFF stroke #000000 width 2
  poly * 0 0 10 0 5 8 fill #00FF00
  line 2 0 0 10 10 stroke #0000FF
  text * 10 400 200 30 size 18 color #222222 align centre "Hi"
  place 1-12 Lid as lid at 100 200 tween
    key 6 100 150 rot 90 alpha 0.5 tween
    key 12 100 100 hidden
  place * Lid as content mask window
  place * Lid as window maskonly
  field * TimeTxt 600 10 120 30 size 20 color #FFFFFF align right "480"
end
symbol Lid frames 3
  ellipse * 0 0 50 10 fill #884400
  place 2 Knob
end
symbol Knob
  rect * 0 0 5 5 stroke #000000
end
sound click
  tone 880 40 0.4 square
end
)";

// Words that steer mutations into the deeper checks rather than only the tokenizer.
const char* kWords[] = {"symbol", "end",    "place", "key",   "label", "stop", "rect",  "poly",     "mask", "maskonly",
                        "tween",  "hidden", "shown", "*",     "1-12",  "0",    "-1",    "99999999", "Room", "Lid",
                        "Knob",   "#FF00",  "\"",    "\\",    "#",     "\n",   "sound", "tone",     "as",   "lid",
                        "window", "13",     "1.5",   "field", "stage", "\t",   "\xff"};

// The ASSERT macros return from this helper alone, so a caller that wants to stop at the first bad
// text has to ask HasFatalFailure() itself.
void expectLoadsOrExplains(const std::string& text) {
  LoadResult r = loadArtworkText(text, "t.art");
  ASSERT_EQ(r.library.has_value(), r.errors.empty());
  for (const std::string& e : r.errors) ASSERT_TRUE(e.rfind("t.art:", 0) == 0 || e.rfind("... and ", 0) == 0) << e;
}

TEST(ArtworkRobustness, TheSeedItselfLoads) {
  LoadResult r = loadArtworkText(kSeed, "t.art");
  ASSERT_TRUE(r.library) << (r.errors.empty() ? "" : r.errors[0]);
}

TEST(ArtworkRobustness, MutatedArtworkNeverCrashes) {
  std::mt19937 rng(20240611);  // fixed: a failure here is reproducible
  const std::string seed = kSeed;
  const size_t wordCount = sizeof kWords / sizeof kWords[0];
  for (int round = 0; round < 3000; ++round) {
    std::string text = seed;
    int edits = 1 + int(rng() % 4);
    // An erase can leave nothing, and the modulo by text.size() would then divide by zero, hence
    // the check before each edit.
    for (int e = 0; e < edits && !text.empty(); ++e) {
      size_t at = rng() % text.size();
      switch (rng() % 4) {
        case 0:
          text.erase(at, 1 + rng() % 8);
          break;
        case 1:
          text[at] = char(rng() % 256);
          break;
        case 2:
          // The word goes in at any byte, so it may split an existing word; the space keeps it
          // apart from what follows.
          text.insert(at, std::string(kWords[rng() % wordCount]) + " ");
          break;
        case 3: {  // duplicate a slice elsewhere: repeated names, blocks, keys
          size_t from = rng() % text.size();
          text.insert(at, text.substr(from, 1 + rng() % 60));
          break;
        }
      }
    }
    expectLoadsOrExplains(text);
    if (HasFatalFailure()) {
      ADD_FAILURE() << "round " << round << " text:\n" << text;
      return;
    }
  }
}

// The input with a zero byte is built with its length, 15, since a plain literal would end at the
// A.
TEST(ArtworkRobustness, ExtremeShapesOfInput) {
  std::vector<std::string> inputs = {
      "",
      "\n\n\n",
      std::string(100000, 'x'),
      std::string(5000, '"'),
      std::string(3000, '\n') + "end",
      "symbol A frames 100000\n  place 1-100000 A\nend\n",
      "symbol A frames 999999999999\nend\n",
      std::string("symbol A\0B\nend\n", 15),
      "key 1 1 1\n",
      "poly * " + std::string(30000, '1') + "\n",
  };
  // A long chain of symbols, each placing the next, ending in a loop back to the first.
  std::string chain;
  // The modulo closes the ring: S0 places S1, and S19999 places S0. A loader that recursed once
  // per symbol would need 20000 nested calls.
  for (int i = 0; i < 20000; ++i)
    chain += "symbol S" + std::to_string(i) + "\n  place * S" + std::to_string((i + 1) % 20000) + "\nend\n";
  inputs.push_back(chain);
  for (const std::string& in : inputs) expectLoadsOrExplains(in);

  LoadResult loop = loadArtworkText(chain, "t.art");
  // All 20000 symbols lie on the loop, yet one message is expected, not one for each.
  ASSERT_EQ(loop.errors.size(), 1u);
  EXPECT_NE(loop.errors[0].find("would contain itself: S0 -> S1"), std::string::npos) << loop.errors[0];
  EXPECT_NE(loop.errors[0].find("-> ..."), std::string::npos);  // the path is shortened
}

}  // namespace
