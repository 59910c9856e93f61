/*
 * Turns lists of tones into samples at 8000 per second and checks lengths, fades and loudness by
 * sample index. It also pins down that noise is repeatable and that a bad rate or length gives no
 * samples.
 */
#include "platform/services/tone_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using platform::SoundDef;
using platform::synthesize;
using platform::Tone;

constexpr int kRate = 8000;

// Largest absolute sample from index from up to but not including to, which must not exceed the
// size of s; an empty range gives 0.
float peak(const std::vector<float>& s, size_t from, size_t to) {
  float p = 0;
  for (size_t i = from; i < to; ++i) p = std::max(p, std::fabs(s[i]));
  return p;
}

// Each tone lasts its milliseconds, starts and ends at silence (no click at a join), and stays
// within its volume, whatever its wave.
TEST(ToneSynth, TonesFollowOneAnotherAtTheirLengthsAndFadeAtEachJoin) {
  for (const char* wave : {"sine", "triangle", "square", "noise"}) {
    // At 8 samples a millisecond the tones fill samples 0 to 799, 800 to 1199 and 1200 to 1399.
    // The middle one is a rest because its frequency is 0, despite its volume of 0.5.
    SoundDef def{"s", {Tone{440, 100, 0.5, wave}, Tone{0, 50, 0.5, "sine"}, Tone{660, 25, 2.0, wave}}};
    std::vector<float> s = synthesize(def, kRate);
    ASSERT_EQ(s.size(), 800u + 400u + 200u) << wave;
    EXPECT_EQ(s[0], 0.0f) << wave;
    EXPECT_NEAR(s[799], 0.0f, 0.5f / 32) << wave;
    EXPECT_GT(peak(s, 0, 800), 0.25f) << wave << ": the first tone is heard";
    EXPECT_LE(peak(s, 0, 800), 0.5f) << wave;
    EXPECT_EQ(peak(s, 800, 1200), 0.0f) << wave << ": a rest is silent";
    EXPECT_EQ(s[1200], 0.0f) << wave;
    EXPECT_LE(peak(s, 1200, 1400), 1.0f) << wave << ": a volume above 1 is held at 1";
  }
}

TEST(ToneSynth, NoiseIsTheSameEveryTime) {
  SoundDef def{"hiss", {Tone{1, 200, 0.8, "noise"}}};
  std::vector<float> first = synthesize(def, kRate);
  EXPECT_EQ(first, synthesize(def, kRate));
  EXPECT_GT(peak(first, 0, first.size()), 0.3f);
}

TEST(ToneSynth, NothingForNoRateOrNoLength) {
  SoundDef def{"s", {Tone{440, 100, 0.5, "sine"}}};
  EXPECT_TRUE(synthesize(def, 0).empty());
  EXPECT_TRUE(synthesize(def, -44100).empty());
  EXPECT_TRUE(synthesize(SoundDef{"s", {Tone{440, -5, 0.5, "sine"}}}, kRate).empty());
}

}  // namespace
