/*
 * Feeds replay scripts to the parser and compares the command tree or the exact error messages
 * that come back. Single faults go through a table; separate tests cover nesting, error order and
 * the shape of a good script. Most scripts are strings whose file name serves only for messages
 * and for resolving includes, while a few tests read real files to check which kinds are refused.
 * Include tests take their files from an in-memory map through a reader callback. Each parse is
 * given a vocabulary, which decides which commands and queries exist.
 */
#include "platform/replay/parser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>

#include "app/temp_folder.h"

namespace {

using platform::replay::driverVocabulary;
using platform::replay::parseReplay;

struct BadScript {
  std::string text;
  // Later errors are not compared, so a row may cause more than one.
  std::string error;  // the first error, in full
};

// `repeat` blocks each inside the one before, `depth` of them.
std::string nestedRepeats(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "repeat 1 until locked == 0\n";
  for (int i = 0; i < depth; ++i) text += "end\n";
  return text;
}

// What a message shows of a long word: its first 40 bytes.
const std::string kNines(40, '9');

class BadLines : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadLines, AreReportedWithFileAndLineAndNothingIsKept) {
  // "bad.replay" is just a label for the messages; the script comes from the string.
  platform::replay::ParseResult r = parseReplay(GetParam().text, "bad.replay", driverVocabulary());
  EXPECT_FALSE(r.ok());
  // An ASSERT, because front() on an empty vector is undefined.
  ASSERT_FALSE(r.errors.empty());
  EXPECT_EQ(r.errors.front(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadLines,
    ::testing::Values(
        BadScript{"tapp button", "bad.replay:1: unknown command 'tapp'"},
        BadScript{"# intro\n\nwait abc", "bad.replay:3: 'wait': expected a number of milliseconds, got 'abc'"},
        BadScript{"wait -5", "bad.replay:1: 'wait': expected a number of milliseconds, got '-5'"},
        BadScript{"wait 1.5.2", "bad.replay:1: 'wait': expected a number of milliseconds, got '1.5.2'"},
        BadScript{"wait 10000000000", "bad.replay:1: 'wait': '10000000000' is too large for a number of milliseconds"},
        BadScript{"timeout", "bad.replay:1: wrong number of words after command 'timeout' (write: timeout MS)"},
        BadScript{"tap", "bad.replay:1: wrong number of words after command 'tap' (write: tap PATH)"},
        BadScript{"tap a b", "bad.replay:1: wrong number of words after command 'tap' (write: tap PATH)"},
        BadScript{"release now", "bad.replay:1: wrong number of words after command 'release' (write: release)"},
        BadScript{"tap a//b", "bad.replay:1: 'tap': clip path 'a//b' has an empty step"},
        BadScript{"tap //", "bad.replay:1: 'tap': clip path '//' names no clip"},
        BadScript{"tap a/", "bad.replay:1: 'tap': clip path 'a/' has an empty step"},
        BadScript{"drag knob", "bad.replay:1: wrong number of words after command 'drag' (write: drag PATH PATH...)"},
        BadScript{"network maybe", "bad.replay:1: 'network': expected on|off|none, got 'maybe'"},
        BadScript{"screenshot pic.jpg", "bad.replay:1: 'screenshot': expected a .png file name, got 'pic.jpg'"},
        BadScript{"repeat 0 until locked == 0\nend",
                  "bad.replay:1: 'repeat': expected a number of rounds of 1 or more, got '0'"},
        BadScript{"repeat 3 screen == a1\nend", "bad.replay:1: expected: repeat N until QUERY == VALUE"},
        BadScript{"repeat x until screen == a1\nend", "bad.replay:1: 'repeat': expected a number of rounds, got 'x'"},
        BadScript{"wait 1\nend", "bad.replay:2: 'end' without a 'repeat' to close"},
        BadScript{"repeat 2 until locked == 0\nend now", "bad.replay:2: 'end' takes no words after it"},
        BadScript{"repeat 2 until locked == 0\n  wait 5\n", "bad.replay:1: 'repeat' is never closed by an 'end'"},
        BadScript{"expect screen a1", "bad.replay:1: expected QUERY == VALUE"},
        BadScript{"expect == a1", "bad.replay:1: expected QUERY == VALUE"},
        BadScript{"expect", "bad.replay:1: expected: expect QUERY == VALUE"},
        BadScript{"expect scren == a1", "bad.replay:1: unknown query 'scren'"},
        BadScript{"expect label == a1", "bad.replay:1: wrong number of words after query 'label' (write: label PATH)"},
        BadScript{"expect screen now == a1",
                  "bad.replay:1: wrong number of words after query 'screen' (write: screen)"},
        // Inputs without a natural bound: the message stays one short line, the parse ends.
        BadScript{"wait " + std::string(1000000, '9'),
                  "bad.replay:1: 'wait': '" + kNines + "...' is too large for a number of milliseconds"},
        BadScript{std::string(1000000, 'x'), "bad.replay:1: unknown command '" + std::string(40, 'x') + "...'"},
        BadScript{"tap " + std::string(100000, '/'),
                  "bad.replay:1: 'tap': clip path '" + std::string(40, '/') + "...' has an empty step"},
        BadScript{nestedRepeats(10000), "bad.replay:101: 'repeat' blocks nest deeper than 100 (one inside another)"}));

TEST(ScriptParser, NestsRepeatsUpToTheLimit) {
  // 100 is the deepest nesting accepted; the 101st opener is the first to be refused.
  platform::replay::ParseResult r = parseReplay(nestedRepeats(100), "s", driverVocabulary());
  ASSERT_TRUE(r.ok()) << r.errors.front();
  // Past the limit one message, and every `end` still pairs with its `repeat`.
  r = parseReplay(nestedRepeats(150) + "end\n", "s", driverVocabulary());
  EXPECT_EQ(r.errors, (std::vector<std::string>{"s:101: 'repeat' blocks nest deeper than 100 (one inside another)",
                                                "s:301: 'end' without a 'repeat' to close"}));
}

TEST(ScriptParser, ReportsEveryBadLineInLineOrder) {
  // That the `repeat` is unclosed is known only at the end of the text, yet its message comes
  // first because the errors are ordered by line.
  platform::replay::ParseResult r = parseReplay("repeat 2 until locked == 0\ntapp\nwait x\n", "s", driverVocabulary());
  ASSERT_EQ(r.errors.size(), 3u);
  EXPECT_EQ(r.errors[0], "s:1: 'repeat' is never closed by an 'end'");
  EXPECT_EQ(r.errors[1], "s:2: unknown command 'tapp'");
  EXPECT_EQ(r.errors[2], "s:3: 'wait': expected a number of milliseconds, got 'x'");
}

TEST(ScriptParser, ReadsCommandsBlocksAndConditions) {
  const char* text =
      "\xEF\xBB\xBF# a comment\r\n"
      "timeout 500\r\n"
      "repeat 3 until frame //counter == 4\r\n"
      "  repeat 2 until locked != 1\r\n"
      "    wait 33.5\r\n"
      "  end\r\n"
      "  tap button\r\n"
      "end\r\n"
      "expect inventory ==\r\n"
      "expect text caption == hello   there\r\n"
      "expect logged Level Started == 1\r\n"
      "drag knob //left/twin right/twin\r\n";
  platform::replay::Vocabulary v = driverVocabulary();
  // Added to this local copy of the vocabulary so that `expect inventory ==` parses.
  v.queries.push_back({"inventory", {}, 1, false, "inventory"});
  platform::replay::ParseResult r = parseReplay(text, "s", v);
  ASSERT_TRUE(r.ok()) << r.errors.front();
  const auto& c = r.script->commands;
  // Only top-level commands are counted: timeout, the outer repeat, three expects and drag. The
  // inner repeat, the wait and the tap sit in `body` lists.
  ASSERT_EQ(c.size(), 6u);
  EXPECT_EQ(c[0].name, "timeout");
  EXPECT_EQ(c[0].line, 2);
  EXPECT_EQ(c[0].args, std::vector<std::string>{"500"});

  const platform::replay::Command& outer = c[1];
  EXPECT_EQ(outer.name, "repeat");
  EXPECT_EQ(outer.args, std::vector<std::string>{"3"});
  EXPECT_EQ(outer.condition.query, "frame");
  EXPECT_EQ(outer.condition.args, std::vector<std::string>{"//counter"});
  EXPECT_TRUE(outer.condition.equal);
  EXPECT_EQ(outer.condition.value, "4");
  ASSERT_EQ(outer.body.size(), 2u);
  EXPECT_EQ(outer.body[0].name, "repeat");
  // `!=` is stored as the same kind of condition with `equal` false.
  EXPECT_FALSE(outer.body[0].condition.equal);
  ASSERT_EQ(outer.body[0].body.size(), 1u);
  // Nested commands keep the line number of the whole script, not one counted from their block.
  EXPECT_EQ(outer.body[0].body[0].line, 5);
  EXPECT_EQ(outer.body[0].body[0].args, std::vector<std::string>{"33.5"});
  // The command's text comes without its indentation and without the carriage return.
  EXPECT_EQ(outer.body[1].text, "tap button");

  EXPECT_EQ(c[2].condition.value, "") << "an empty list";
  EXPECT_EQ(c[3].condition.value, "hello   there") << "the value is the rest of the line";
  // The two words before `==` arrive as one argument, unlike the separate paths of `drag` below.
  EXPECT_EQ(c[4].condition.args, std::vector<std::string>{"Level Started"});
  EXPECT_EQ(c[5].args, (std::vector<std::string>{"knob", "//left/twin", "right/twin"}));
}

TEST(ScriptParser, KnowsTheHostsWordsOnlyWhenGiven) {
  // One text is parsed with two vocabularies; `use` and `object` are accepted only once they have
  // been added.
  const char* text = "use 13 //hitMc\nexpect object 13 == 1\n";
  EXPECT_FALSE(parseReplay(text, "s", driverVocabulary()).ok());
  platform::replay::Vocabulary v = driverVocabulary();
  // Commands come first, then queries. The words beside each argument kind end up in the message,
  // as in "expected an item number, got 'x'" below.
  v.add({{{"use",
           {{platform::replay::ArgKind::Count, "an item number"}, {platform::replay::ArgKind::Path, "a clip path"}}}},
         {{"object", {{platform::replay::ArgKind::Count, "an item number"}}}}});
  EXPECT_TRUE(parseReplay(text, "s", v).ok());
  platform::replay::ParseResult bad = parseReplay("use x //hitMc\n", "s", v);
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.errors.front(), "s:1: 'use': expected an item number, got 'x'");
}

TEST(ScriptParser, CannotReadAMissingFile) {
  platform::replay::ParseResult r = platform::replay::parseReplayFile("/nonexistent/x.replay", driverVocabulary());
  ASSERT_EQ(r.errors.size(), 1u);
  // rfind from position 0 tests for a prefix; the reason that follows is left out of the
  // comparison.
  EXPECT_EQ(r.errors[0].rfind("/nonexistent/x.replay: cannot read the script", 0), 0u) << r.errors[0];
}

// Only regular files are read, and only so much of them: a folder, a device that never ends and
// a FIFO nobody writes to each give one message at once, as the script or as an include.
TEST(ScriptParser, ReadsOnlyRegularFilesOfBoundedSize) {
  app::TempFolder temp;
  const std::string fifo = (temp.path() / "pipe").string();
  // Opening a FIFO for reading normally blocks until a writer appears, so a reader that opened it
  // like a plain file would hang this test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string big = (temp.path() / "big.replay").string();
  std::ofstream(big) << "wait 1\n";
  // Grows the file to one byte past the limit, the smallest size that must be refused, without
  // writing all that text here.
  std::filesystem::resize_file(big, platform::replay::kMaxReplayBytes + 1);
  struct Case {
    std::string path, why;
  };
  const Case cases[] = {
      {temp.path().string(), "it is a folder, not a file"},
      {"/dev/zero", "it is not a regular file"},
      {fifo, "it is not a regular file"},
      {big, "it is larger than 16 MB"},
  };
  // Each path is tried three ways: read directly, parsed as the script, and included from another
  // script. All three must give the same reason.
  for (const Case& c : cases) {
    std::string text, why;
    EXPECT_FALSE(platform::replay::readReplayText(c.path, text, why)) << c.path;
    EXPECT_EQ(why, c.why) << c.path;
    platform::replay::ParseResult r = platform::replay::parseReplayFile(c.path, driverVocabulary());
    EXPECT_EQ(r.errors, std::vector<std::string>{c.path + ": cannot read the script: " + c.why});
    const std::string main = (temp.path() / "main.replay").string();
    // The file is cut to nothing and rewritten in each round, so it holds just the include for the
    // current case.
    std::ofstream(main) << "include " << c.path << "\n";
    r = platform::replay::parseReplayFile(main, driverVocabulary());
    // The include message shows at most the first 40 bytes of the path, while the message for the
    // script itself above gives it whole.
    EXPECT_EQ(r.errors, std::vector<std::string>{main + ":1: cannot include '" + c.path.substr(0, 40) +
                                                 (c.path.size() > 40 ? "..." : "") + "': " + c.why});
  }
}

}  // namespace

namespace {

// Included files come from a table instead of the disk.
platform::replay::IncludeReader filesOf(std::map<std::string, std::string> files) {
  // The map is captured by value, so the reader stays usable after filesOf() has returned. Paths
  // must equal a key exactly, so a test also pins down the path the parser asks for.
  return [files](const std::string& path, std::string& text, std::string& why) {
    auto it = files.find(path);
    if (it == files.end()) {
      // The parser puts this text at the end of its "cannot include" message.
      why = "No such file or directory";
      return false;
    }
    text = it->second;
    return true;
  };
}

TEST(ScriptInclude, ReadsAnotherFileInPlaceRelativeToTheIncludingOne) {
  // `routes/r.route` is looked up from the folder of `dir/main.replay`, which gives the key
  // `dir/routes/r.route`.
  auto files = filesOf({{"dir/routes/r.route", "wait 1\n\nrepeat 2 until locked == 0\n  wait 2\nend\n"}});
  platform::replay::ParseResult r =
      parseReplay("wait 0\nrepeat 1 until locked == 1\n  include routes/r.route\nend\nwait 3\n", "dir/main.replay",
                  driverVocabulary(), files);
  ASSERT_TRUE(r.ok()) << r.errors.front();
  const auto& c = r.script->commands;
  ASSERT_EQ(c.size(), 3u);
  ASSERT_EQ(c[1].body.size(), 2u) << "the included commands sit where the include was";
  EXPECT_EQ(c[1].body[0].file, "dir/routes/r.route");
  EXPECT_EQ(c[1].body[0].line, 1);
  EXPECT_EQ(c[1].body[1].name, "repeat");
  EXPECT_EQ(c[1].body[1].body[0].line, 4);
  EXPECT_EQ(c[2].file, "dir/main.replay");
  // After the include, the outer file's own count goes on: `wait 3` is its fifth line, however
  // many lines were read in between.
  EXPECT_EQ(c[2].line, 5);
}

TEST(ScriptInclude, FaultsNameTheIncludedFile) {
  struct Case {
    std::map<std::string, std::string> files;
    const char* script;
    std::vector<std::string> errors;
  };
  // Errors come in reading order, so a fault inside an include precedes one on a later line of the
  // including script. A loop is reported at the include that closes it, here in b.route. Blocks
  // may not cross files: an `end` after the include does not close a `repeat` opened inside it, so
  // both are reported.
  const Case cases[] = {
      {{{"a.route", "wait 1\ntapp x\n"}},
       "include a.route\nwait z\n",
       {"a.route:2: unknown command 'tapp'", "m.replay:2: 'wait': expected a number of milliseconds, got 'z'"}},
      {{}, "include none.route\n", {"m.replay:1: cannot include 'none.route': No such file or directory"}},
      {{{"a.route", "include b.route\n"}, {"b.route", "include a.route\n"}},
       "include a.route\n",
       {"b.route:1: 'a.route' includes itself (through 3 files)"}},
      {{{"a.route", "repeat 2 until locked == 0\n"}},
       "include a.route\nend\n",
       {"a.route:1: 'repeat' is never closed by an 'end'", "m.replay:2: 'end' without a 'repeat' to close"}},
      {{}, "include\n", {"m.replay:1: expected: include FILE"}},
  };
  for (const Case& c : cases) {
    platform::replay::ParseResult r = parseReplay(c.script, "m.replay", driverVocabulary(), filesOf(c.files));
    EXPECT_FALSE(r.ok());
    // The whole list is compared, so an extra follow-on error fails the case as well.
    EXPECT_EQ(r.errors, c.errors) << c.script;
  }
}

// Each file includes the next forty times: a few kilobytes that would unfold into 40^8 lines.
TEST(ScriptInclude, AnIncludeThatMultipliesWithoutBoundIsRefusedAtOnce) {
  std::map<std::string, std::string> files;
  auto includes = [](int next) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "include f" + std::to_string(next) + ".route\n";
    return text;
  };
  // f1 to f7 each include the next file forty times; f8 is the leaf with real commands.
  for (int i = 1; i < 8; ++i) files["f" + std::to_string(i) + ".route"] = includes(i + 1);
  files["f8.route"] = "repeat 2 until locked == 0\n  wait 1\nend\n";
  platform::replay::ParseResult r = parseReplay(includes(1), "m.replay", driverVocabulary(), filesOf(files));
  EXPECT_FALSE(r.ok());
  // Exactly one message: the parse must give up at the limit and not repeat the fault for each
  // remaining include.
  ASSERT_EQ(r.errors.size(), 1u) << r.errors.back();
  EXPECT_EQ(r.errors[0],
            "f8.route:1: the script with its includes is longer than 100000 lines (is a file included too often?)");

  // The same file included often, but within bounds, is read in full.
  std::string main;
  // Each round adds an include line and the three lines of f8, about 3600 in all and far below the
  // limit of 100000.
  for (int i = 0; i < 900; ++i) main += "include f8.route\n";
  r = parseReplay(main, "m.replay", driverVocabulary(), filesOf(files));
  ASSERT_TRUE(r.ok()) << r.errors.front();
  // Each include contributes one top-level `repeat`, whose body holds the single `wait`.
  EXPECT_EQ(r.script->commands.size(), 900u);
  EXPECT_EQ(r.script->commands.back().body.size(), 1u);
}

TEST(ScriptInclude, NeedsAScriptFromAFile) {
  // No reader is passed, so the parser has no way to fetch the file and refuses the include
  // itself.
  platform::replay::ParseResult r = parseReplay("include a.route\n", "m", driverVocabulary());
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0], "m:1: 'include' needs a script read from a file");
}

}  // namespace
