/*
 * Turns vectors of argument words into parsed options and checks that each comes back as a set of
 * options or as one exact error message. A table of command lines drives a single parameterized
 * test, which splits on whether the row expects an error. The table compares the mode alone, so a
 * separate test follows a full headless line through to the stored values.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace {

using app::Options;

struct CommandLine {
  std::vector<std::string> args;
  // Compared only in rows whose `error` is empty; in a refused row the value has no effect on the
  // result.
  Options::Mode mode;
  const char* error;  // "" when the line is good
};

class CommandLines : public ::testing::TestWithParam<CommandLine> {};

TEST_P(CommandLines, AreReadOrRefusedInOneLine) {
  app::ParsedOptions p = app::parseOptions(GetParam().args);
  // The first character decides the branch, so each row must give a real string: a null pointer
  // would be dereferenced here.
  if (*GetParam().error) {
    EXPECT_FALSE(p.options);
    EXPECT_EQ(p.error, GetParam().error);
  } else {
    // An ASSERT, because the next line dereferences the optional; the parser's own message is
    // printed if a good line is refused.
    ASSERT_TRUE(p.options) << p.error;
    EXPECT_EQ(p.options->mode, GetParam().mode);
  }
}

// An option's value counts as missing when it is absent, empty or looks like the next option:
// `--script --storage d` gives "--script needs a file", not a script called "--storage".
// `--save-loop` is refused beside other options whichever comes first.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLines,
    ::testing::Values(
        CommandLine{{}, Options::Mode::Desktop, ""}, CommandLine{{"--assets", "art"}, Options::Mode::Desktop, ""},
        CommandLine{{"--headless", "--script", "a.replay"}, Options::Mode::Headless, ""},
        CommandLine{{"--headless", "--script", "a.replay", "--storage", "/tmp/x", "--trace", "taps,timeline"},
                    Options::Mode::Headless,
                    ""},
        CommandLine{{"--check-assets"}, Options::Mode::CheckAssets, ""},
        CommandLine{{"--check-assets", "somewhere"}, Options::Mode::CheckAssets, ""},
        CommandLine{{"--help"}, Options::Mode::Help, ""},
        CommandLine{{"--headless"}, Options::Mode::Headless, "--headless needs --script FILE"},
        CommandLine{{"--headless", "--script"}, Options::Mode::Headless, "--script needs a file"},
        CommandLine{{"--headless", "--script", "--storage", "d"}, Options::Mode::Headless, "--script needs a file"},
        CommandLine{{"--script", "a.replay"},
                    Options::Mode::Desktop,
                    "--script, --storage, --trace and --artwork-only belong with --headless"},
        CommandLine{{"--headless", "--script", "a", "--trace", "taps,sparkles"},
                    Options::Mode::Headless,
                    "--trace: unknown channel 'sparkles' (channels: timeline, taps, timers, state, script)"},
        CommandLine{{"--headless", "--check-assets", "--script", "a"},
                    Options::Mode::Headless,
                    "--headless and --check-assets cannot be used together"},
        CommandLine{{"--save-loop", "/tmp/x"}, Options::Mode::SaveLoop, ""},
        CommandLine{{"--save-loop"}, Options::Mode::SaveLoop, "--save-loop needs a folder"},
        CommandLine{
            {"--save-loop", "/tmp/x", "--headless"}, Options::Mode::SaveLoop, "--save-loop takes no other options"},
        CommandLine{{"--headless", "--script", "a", "--save-loop", "/tmp/x"},
                    Options::Mode::SaveLoop,
                    "--save-loop takes no other options"},
        CommandLine{
            {"--headless", "--script", "a", "--storage", ""}, Options::Mode::Headless, "--storage needs a folder"},
        CommandLine{{"--headless", "--script", ""}, Options::Mode::Headless, "--script needs a file"},
        CommandLine{{"--pictures", ""}, Options::Mode::Pictures, "--pictures needs a folder"},
        CommandLine{{"--fullscreen"}, Options::Mode::Desktop, "unknown argument '--fullscreen'"}));

TEST(CommandLine, KeepsWhatItWasGiven) {
  app::ParsedOptions p = app::parseOptions({"--headless", "--script", "a.replay", "--storage", "/tmp/x", "--trace",
                                            "taps,state", "--assets", "art", "--artwork-only"});
  ASSERT_TRUE(p.options);
  EXPECT_EQ(p.options->script, "a.replay");
  EXPECT_EQ(p.options->storage, "/tmp/x");
  // The one word "taps,state" is split at the comma, and the channels keep the order they were
  // written in.
  EXPECT_EQ(p.options->trace, (std::vector<std::string>{"taps", "state"}));
  EXPECT_EQ(p.options->assets, "art");
  EXPECT_TRUE(p.options->artworkOnly);
}

}  // namespace
