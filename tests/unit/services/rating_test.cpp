/*
 * Drives the headless rating prompt through its life: created with a number of launches to wait
 * for, counted up by appLaunched, shown when the count is reached, and taken down by one of three
 * buttons. Each callback appends a word to one list, and launch() delivers the queue, so a test
 * can read the events in order right after it.
 */
#include "platform/services/rating.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace platform {
namespace {

class HeadlessRatingServiceTest : public ::testing::Test {
 protected:
  HeadlessRatingServiceTest() {
    subs.push_back(rating.onRateChosen([this] { seen.push_back("rate"); }));
    subs.push_back(rating.onLaterChosen([this] { seen.push_back("later"); }));
    subs.push_back(rating.onNeverChosen([this] { seen.push_back("never"); }));
    subs.push_back(rating.onPromptShown([this] { seen.push_back("shown"); }));
    subs.push_back(rating.onNetworkUnavailable([this] { seen.push_back("unavailable"); }));
  }
  void create(int launches) { rating.create({"app", "Title", "Message", "Rate", "Later", "Never", 0, launches, 0}); }
  void launch(int times) {
    for (int i = 0; i < times; ++i) rating.appLaunched();
    q.deliver();
  }

  EventQueue q;
  HeadlessRatingService rating{q};
  std::vector<Subscription> subs;
  std::vector<std::string> seen;
};

TEST_F(HeadlessRatingServiceTest, ThePromptComesUpAtTheLaunchThatReachesTheCount) {
  struct Case {
    int launchesUntilPrompt;
    int launchesBeforeShown;
  };
  // A count of 3 needs two silent launches and shows at the third; 1 and 0 both show at the first.
  // The rows share one service, so create must start a fresh count even while the previous row's
  // prompt is still up.
  for (Case c : {Case{3, 2}, Case{1, 0}, Case{0, 0}}) {
    SCOPED_TRACE(c.launchesUntilPrompt);
    seen.clear();
    create(c.launchesUntilPrompt);
    launch(c.launchesBeforeShown);
    EXPECT_TRUE(seen.empty());
    launch(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"shown"}));
    EXPECT_TRUE(rating.promptUp());
  }
}

TEST_F(HeadlessRatingServiceTest, OfflineADuePromptReportsTheNetworkAndStaysDue) {
  create(2);
  rating.setOnline(false);
  launch(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"unavailable"}));
  EXPECT_FALSE(rating.promptUp());
  rating.setOnline(true);
  // The count of 2 was already reached offline, so a single further launch shows the prompt.
  launch(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"unavailable", "shown"}));
}

TEST_F(HeadlessRatingServiceTest, LaterStartsTheCountAgainRateAndNeverEndIt) {
  using Choice = std::function<bool(HeadlessRatingService&)>;
  struct Case {
    std::string name;
    Choice choose;
    bool asksAgain;
  };
  const std::vector<Case> cases = {
      {"later", [](auto& r) { return r.chooseLater(); }, true},
      {"rate", [](auto& r) { return r.chooseRate(); }, false},
      {"never", [](auto& r) { return r.chooseNever(); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seen.clear();
    create(2);
    launch(2);
    ASSERT_TRUE(c.choose(rating));
    EXPECT_FALSE(c.choose(rating)) << "the prompt is gone once a button is chosen";
    q.deliver();
    // After "later" the count of 2 starts again, so this launch is silent and the next one brings
    // the prompt back. After "rate" or "never" neither launch does.
    launch(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"shown", c.name}));
    launch(1);
    EXPECT_EQ(rating.promptUp(), c.asksAgain);
  }
}

TEST_F(HeadlessRatingServiceTest, LaunchesWhileThePromptIsUpDoNotCount) {
  create(1);
  launch(3);
  EXPECT_EQ(seen, (std::vector<std::string>{"shown"}));
  // The first launch shows the prompt; the other two happen while it is up and leave the count at
  // 1.
  EXPECT_EQ(rating.launchesCounted(), 1);
}

TEST_F(HeadlessRatingServiceTest, AnUnsupportedServicePromptsNothingAndOpensNoPage) {
  rating.setSupported(false);
  create(0);
  launch(1);
  rating.openRatingPageNow();
  EXPECT_FALSE(rating.showPrompt());
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(rating.ratingPagesOpened(), 0);
  // The refused showPrompt leaves no entry here, unlike the other three calls.
  EXPECT_EQ(rating.calls(), (std::vector<std::string>{"create app (unsupported)", "app launched (unsupported)",
                                                      "open rating page (unsupported)"}));
}

TEST_F(HeadlessRatingServiceTest, TheScriptCanBringThePromptUpOnlyAfterCreation) {
  EXPECT_FALSE(rating.showPrompt());
  create(5);
  EXPECT_TRUE(rating.showPrompt());
  EXPECT_FALSE(rating.showPrompt());
  q.deliver();
  EXPECT_EQ(seen, (std::vector<std::string>{"shown"}));
}

}  // namespace
}  // namespace platform
