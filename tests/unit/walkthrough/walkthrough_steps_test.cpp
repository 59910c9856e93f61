// Each room's walkthrough page and the room's table of which flags mark its steps done: the page
// has one step for each row, each with its three reveals, and the routes meet the steps in page
// order, so the step the game opens the page at is always the one the player has reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "packages/Globe/Globe1.h"
#include "packages/Level_Class/LevelScript.h"
#include "packages/Main_Game/GameClass.h"
#include "tests/unit/reliability/game_course.h"
#include "tests/unit/reliability/played_game.h"

namespace {

using reliability::GameCourse;
using reliability::PlayedGame;

std::string pageFile(int level) {
  return std::string(TR_SOURCE_DIR) + "/docs/walkthrough/level" + std::to_string(level) + ".html";
}

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct PageStep {
  std::string id;
  std::vector<std::string> reveals;  // the summaries of its <details>, in order
};

// The page's steps: every element with an id "step<i>" and the <details> up to the next one.
std::vector<PageStep> pageSteps(const std::string& html) {
  std::vector<PageStep> steps;
  const std::regex id(R"(id="(step[0-9]+)\")");
  const std::regex summary(R"(<details>\s*<summary>([^<]*)</summary>)");
  std::vector<std::pair<size_t, std::string>> at;
  for (std::sregex_iterator it(html.begin(), html.end(), id), end; it != end; ++it)
    at.emplace_back(size_t(it->position()), (*it)[1].str());
  for (size_t i = 0; i < at.size(); ++i) {
    const size_t from = at[i].first, to = i + 1 < at.size() ? at[i + 1].first : html.size();
    const std::string part = html.substr(from, to - from);
    PageStep step{at[i].second, {}};
    for (std::sregex_iterator it(part.begin(), part.end(), summary), end; it != end; ++it)
      step.reveals.push_back((*it)[1].str());
    steps.push_back(step);
  }
  return steps;
}

// One game for the tables: they are the same in every game.
PlayedGame& tables() {
  static PlayedGame game(reliability::gameArtwork());
  return game;
}

TEST(WalkthroughPages, EachPageHasOneStepPerRowOfItsRoomsTableWithItsRevealsInOrder) {
  const std::vector<std::string> reveals{"What to look for", "Where the clue is", "The answer"};
  for (int level = 1; level <= 12; ++level) {
    SCOPED_TRACE("room " + std::to_string(level) + ": " + pageFile(level));
    const std::string html = readFile(pageFile(level));
    ASSERT_FALSE(html.empty()) << "no page";
    const size_t rows = tables().game().level(level).walkthroughSteps().size();
    ASSERT_GT(rows, 0u) << "the room has no walkthrough table";
    const std::vector<PageStep> steps = pageSteps(html);
    ASSERT_EQ(steps.size(), rows) << "the page's steps and the room's table differ in length";
    for (size_t i = 0; i < steps.size(); ++i) {
      EXPECT_EQ(steps[i].id, "step" + std::to_string(i + 1)) << "steps out of order";
      EXPECT_EQ(steps[i].reveals, reveals) << "in " << steps[i].id << ": each step reveals these, the answer last";
    }
    EXPECT_NE(html.find(R"(href="walkthrough.css")"), std::string::npos) << "the shared stylesheet";
    EXPECT_NE(html.find(R"(<script src="walkthrough.js"></script>)"), std::string::npos) << "the done marks";
    EXPECT_NE(html.find(R"(href="../../index.html")"), std::string::npos) << "the way back to the game";
    EXPECT_NE(html.find(R"(name="viewport" content="width=device-width, initial-scale=1")"), std::string::npos);
  }
}

TEST(WalkthroughPages, TheStylesheetKeepsTextLargeAndReadable) {
  const std::string css = readFile(std::string(TR_SOURCE_DIR) + "/docs/walkthrough/walkthrough.css");
  ASSERT_FALSE(css.empty());
  const std::regex size(R"(font-size:\s*([0-9.]+)(px|em|rem|%))");
  int sizes = 0;
  for (std::sregex_iterator it(css.begin(), css.end(), size), end; it != end; ++it, ++sizes) {
    const double v = std::stod((*it)[1].str());
    const std::string unit = (*it)[2].str();
    const double px = unit == "px" ? v : unit == "%" ? v * 0.16 : v * 16;  // against the 16 px default
    EXPECT_GE(px, 16) << it->str() << ": text under 16 CSS px";
  }
  EXPECT_GT(sizes, 0) << "the body's text size is set";
  // Every rule that sets both a text and a background colour keeps them 4.5:1 apart.
  const std::regex rule(R"(([^{}]+)\{([^}]*)\})");
  const std::regex fg(R"((^|[;\s])color:\s*#([0-9A-Fa-f]{6}))"), bg(R"(background(-color)?:\s*#([0-9A-Fa-f]{6}))");
  auto luminance = [](const std::string& hex) {
    double c[3];
    for (int i = 0; i < 3; ++i) {
      const double v = std::stoi(hex.substr(size_t(2 * i), 2), nullptr, 16) / 255.0;
      c[i] = v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    }
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
  };
  int pairs = 0;
  for (std::sregex_iterator it(css.begin(), css.end(), rule), end; it != end; ++it) {
    const std::string body = (*it)[2].str();
    std::smatch f, b;
    if (!std::regex_search(body, f, fg) || !std::regex_search(body, b, bg)) continue;
    ++pairs;
    const double lf = luminance(f[2].str()), lb = luminance(b[2].str());
    const double ratio = (std::max(lf, lb) + 0.05) / (std::min(lf, lb) + 0.05);
    EXPECT_GE(ratio, 4.5) << (*it)[1].str() << ": #" << f[2] << " on #" << b[2];
  }
  EXPECT_GT(pairs, 0) << "the page's colours are set";
}

// Plays the whole course and asks, after every line of a room's route, which page step the game
// would open at: it never goes back and passes every step in page order, and the room is left
// with every step done.
TEST(WalkthroughPages, TheRoutesMeetEachRoomsStepsInPageOrder) {
  GameCourse course = reliability::loadGameCourse();
  ASSERT_TRUE(course.errors.empty()) << course.errors.front();
  ASSERT_EQ(course.lastLevel(), 12);
  PlayedGame played(reliability::gameArtwork());
  for (const auto& c : reliability::newGameSteps()) {
    ASSERT_FALSE(played.run(c));
  }
  for (const reliability::LevelCourse& room : course.levels) {
    SCOPED_TRACE(room.file);
    const game::LevelScript& level = played.game().level(room.level);
    const int rows = int(level.walkthroughSteps().size());
    ASSERT_GT(rows, 0);
    std::vector<int> met;  // the steps in the order they were current
    auto look = [&] {
      if (played.screen() != "a6" || played.game().shell->LEVEL_NUM != room.level) return;
      const int step = level.walkthroughStep();
      if (met.empty() || met.back() != step) met.push_back(step);
    };
    look();
    for (const auto& c : room.steps) {
      auto why = played.run(c);
      ASSERT_FALSE(why) << c.file << ":" << c.line << ": " << *why;
      look();
    }
    std::vector<int> inOrder;
    for (int i = 1; i <= rows; ++i) inOrder.push_back(i);
    EXPECT_EQ(met, inOrder) << "the steps the route met, in the order it met them";
    // The room's flags stay set in the next room; the last room's route ends on the score page,
    // which starts a new game.
    if (room.level == 12) continue;
    for (size_t i = 0; i < level.walkthroughSteps().size(); ++i)
      EXPECT_TRUE(level.walkthroughSteps()[i].holds(*played.game().globe))
          << "the room was left with step " << i + 1 << " not done: " << level.walkthroughSteps()[i].words;
  }
}

}  // namespace
