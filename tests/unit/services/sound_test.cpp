/*
 * Plays named sounds on a headless device and reads back which are playing, how often each was
 * started and the log of calls. A start returns a channel, with 0 for nothing started, and that
 * channel ends one play without touching another of the same name.
 */
#include "platform/services/sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

TEST(HeadlessSound, ASoundMissingFromTheLibraryStartsNothing) {
  HeadlessSound sound;
  sound.setLibrary({"bgSound", "button"});
  EXPECT_EQ(sound.play("nosuch"), 0);
  EXPECT_FALSE(sound.has("nosuch"));
  EXPECT_EQ(sound.plays("nosuch"), 0);
  EXPECT_TRUE(sound.playing().empty());
  EXPECT_NE(sound.play("button"), 0);
  EXPECT_EQ(sound.calls(), (std::vector<std::string>{"play nosuch (missing)", "play button"}));
}

TEST(HeadlessSound, StopAllSilencesMusicAndEffectsAlike) {
  HeadlessSound sound;
  // No library is set in this test, and the names still play; a sound counts as missing once a
  // library without it is set.
  SoundChannel music = sound.play("bgSound", 2147483647);
  SoundChannel effect = sound.play("button");
  EXPECT_NE(music, effect);
  EXPECT_TRUE(sound.isPlaying("bgSound"));
  EXPECT_TRUE(sound.isPlaying("button"));
  sound.stopAll();
  EXPECT_TRUE(sound.playing().empty());
  sound.play("bgSound", 2147483647);
  // plays() counts starts, and stopAll does not reset it.
  EXPECT_EQ(sound.plays("bgSound"), 2);
  EXPECT_EQ(sound.calls(), (std::vector<std::string>{"play bgSound x2147483647", "play button", "stop all",
                                                     "play bgSound x2147483647"}));
}

TEST(HeadlessSound, EndingOneChannelLeavesTheOthers) {
  HeadlessSound sound;
  SoundChannel first = sound.play("object");
  sound.play("object");
  sound.end(first);
  ASSERT_EQ(sound.playing().size(), 1u);
  EXPECT_NE(sound.playing()[0].channel, first);
  EXPECT_TRUE(sound.isPlaying("object"));
}

TEST(HeadlessSound, FewerThanOneLoopPlaysOnce) {
  HeadlessSound sound;
  sound.play("numtext", 0);
  ASSERT_EQ(sound.playing().size(), 1u);
  EXPECT_EQ(sound.playing()[0].loops, 1);
  EXPECT_EQ(sound.calls().back(), "play numtext");
}

}  // namespace
}  // namespace platform
