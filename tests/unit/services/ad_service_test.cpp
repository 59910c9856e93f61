/*
 * Drives the headless ad service through its loads, shows and failures without any real
 * advertisement. Calls on `ads` change its state and post events to the queue `q`; nothing reaches
 * the handlers until the test calls `q.deliver()`. The fixture turns each event into a line in
 * `seen`, while `ads.calls()` logs the requests themselves, including those that were refused. The
 * tests therefore check state before and after a delivery, and the order of events across several
 * deliveries.
 */
#include "platform/services/ad_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// Records every event of the service as one line, in arrival order.
class HeadlessAdServiceTest : public ::testing::Test {
 protected:
  HeadlessAdServiceTest() {
    subs.push_back(ads.onFailedToReceive([this](const AdFailure& f) {
      seen.push_back(std::string("failed ") + (f.interstitial ? "interstitial " : "banner ") + f.reason);
    }));
    subs.push_back(ads.onReceived([this](const AdReceived& r) {
      seen.push_back(std::string("received ") + (r.interstitial ? "interstitial " : "banner ") +
                     std::to_string(r.width) + "x" + std::to_string(r.height));
    }));
    subs.push_back(ads.onScreenPresented([this] { seen.push_back("presented"); }));
    subs.push_back(ads.onScreenDismissed([this] { seen.push_back("dismissed"); }));
    subs.push_back(ads.onLeftApplication([this] { seen.push_back("left"); }));
  }
  // An empty result means the load was accepted, and a value is the reason it was refused.
  // Acceptance does not say that the ad will arrive.
  LoadError hold() { return ads.loadInterstitial("unit/2", InterstitialMode::Hold); }

  // Has to stand before `ads`, which is constructed from it: members are built in the order of
  // their declaration.
  EventQueue q;
  HeadlessAdService ads{q};
  // Keeps the handlers connected for the whole test, since a dropped `Subscription` ends its
  // connection.
  std::vector<Subscription> subs;
  std::vector<std::string> seen;
};

TEST_F(HeadlessAdServiceTest, AHeldInterstitialIsReadyOnlyOnceItsReceiptIsDelivered) {
  EXPECT_FALSE(hold().has_value());
  // The receipt is still in the queue at this point, so the service counts as loading and not as
  // ready.
  EXPECT_FALSE(ads.interstitialReady());
  EXPECT_TRUE(ads.interstitialLoading());
  q.deliver();
  EXPECT_TRUE(ads.interstitialReady());
  EXPECT_EQ(seen, (std::vector<std::string>{"received interstitial 800x480"}));
}

TEST_F(HeadlessAdServiceTest, AShownInterstitialIsPresentedThenDismissedAndCanBeReplaced) {
  (void)hold();
  q.deliver();
  ads.showInterstitial();
  EXPECT_FALSE(ads.interstitialReady());
  // The game preloads the next one when the last is dismissed.
  Subscription next = ads.onScreenDismissed([this] { EXPECT_FALSE(hold().has_value()); });
  // The first delivery brings both "presented" and "dismissed". The dismissal handler then starts
  // a new load, whose receipt is posted during that delivery and so waits for the second one.
  q.deliver();
  q.deliver();
  EXPECT_EQ(seen, (std::vector<std::string>{"received interstitial 800x480", "presented", "dismissed",
                                            "received interstitial 800x480"}));
  EXPECT_TRUE(ads.interstitialReady());
}

TEST_F(HeadlessAdServiceTest, WithoutAutoDismissTheInterstitialStaysUpAndBlocksLoads) {
  ads.setAutoDismiss(false);
  (void)hold();
  q.deliver();
  ads.showInterstitial();
  q.deliver();
  EXPECT_TRUE(ads.interstitialShowing());
  EXPECT_EQ(hold(), LoadError("an interstitial is still on screen"));
  // The first call takes the ad down and posts the dismissal; the second finds nothing on screen
  // and returns false. After the delivery a new load is accepted again.
  EXPECT_TRUE(ads.dismiss());
  EXPECT_FALSE(ads.dismiss());
  q.deliver();
  EXPECT_EQ(seen.back(), "dismissed");
  EXPECT_FALSE(hold().has_value());
}

TEST_F(HeadlessAdServiceTest, AFailingLoadReportsAnInterstitialFailure) {
  ads.setInterstitialAnswer(HeadlessAdService::Answer::Fail, "Network error");
  (void)hold();
  q.deliver();
  EXPECT_FALSE(ads.interstitialReady());
  EXPECT_FALSE(ads.interstitialLoading());
  EXPECT_EQ(seen, (std::vector<std::string>{"failed interstitial Network error"}));
}

TEST_F(HeadlessAdServiceTest, ARefusedLoadReturnsTheErrorAtOnceAndSendsNothing) {
  ads.refuseLoads("busy");
  EXPECT_EQ(hold(), LoadError("busy"));
  // A refusal comes back only as the return value. Code that waits for a failure event after a
  // refused load would wait for ever.
  EXPECT_EQ(q.pending(), 0u);
  ads.acceptLoads();
  EXPECT_FALSE(hold().has_value());
  EXPECT_EQ(ads.calls(), (std::vector<std::string>{"load refused: busy", "load interstitial unit/2 hold"}));
}

TEST_F(HeadlessAdServiceTest, AWaitingLoadIsSettledByTheScript) {
  ads.setInterstitialAnswer(HeadlessAdService::Answer::Wait);
  (void)hold();
  q.deliver();
  EXPECT_TRUE(seen.empty());
  // With `Answer::Wait` the load stays open until the script settles it. Both calls return true
  // because the load is still pending until the delivery, yet only one receipt arrives. After the
  // delivery no load is left, so `failLoad` returns false.
  EXPECT_TRUE(ads.completeLoad());
  EXPECT_TRUE(ads.completeLoad());  // a second answer to the same load is void
  q.deliver();
  EXPECT_EQ(seen, (std::vector<std::string>{"received interstitial 800x480"}));
  EXPECT_FALSE(ads.failLoad("late"));
}

TEST_F(HeadlessAdServiceTest, ANewerLoadVoidsTheAnswerToAnOlderOne) {
  // The first load is set to fail and the second to fill, so a leftover answer to the first would
  // show up as a failure line in `seen`.
  ads.setInterstitialAnswer(HeadlessAdService::Answer::Fail, "old");
  (void)hold();
  ads.setInterstitialAnswer(HeadlessAdService::Answer::Fill);
  (void)hold();
  q.deliver();
  EXPECT_EQ(seen, (std::vector<std::string>{"received interstitial 800x480"}));
  EXPECT_TRUE(ads.interstitialReady());
}

TEST_F(HeadlessAdServiceTest, ShowWhenLoadedPresentsAsSoonAsItArrives) {
  EXPECT_FALSE(ads.loadInterstitial("unit/2", InterstitialMode::ShowWhenLoaded).has_value());
  // The first delivery brings the receipt, and the ad is shown in answer to it. The events of that
  // showing are posted during the delivery and arrive with the second.
  q.deliver();
  q.deliver();
  EXPECT_EQ(seen, (std::vector<std::string>{"received interstitial 800x480", "presented", "dismissed"}));
}

TEST_F(HeadlessAdServiceTest, ShowingWithNoneReadyDoesNothing) {
  ads.showInterstitial();
  EXPECT_EQ(q.pending(), 0u);
  EXPECT_EQ(ads.calls(), (std::vector<std::string>{"show interstitial (none ready)"}));
}

TEST_F(HeadlessAdServiceTest, ABannerIsReceivedOrFailsAsSteered) {
  ads.showBanner({});
  // The banner counts as shown as soon as it is asked for, before any receipt is delivered. A
  // delivered failure sets this back to false.
  EXPECT_TRUE(ads.bannerShown());
  EXPECT_EQ(ads.bannerPlacement().kind, BannerKind::AdaptiveFullWidth);
  q.deliver();
  ads.setBannerAnswer(HeadlessAdService::Answer::Fail, "No fill");
  ads.showBanner({});
  q.deliver();
  EXPECT_FALSE(ads.bannerShown());
  ads.setBannerAnswer(HeadlessAdService::Answer::Fill);
  ads.showBanner({});
  // Called before the delivery, so the receipt and the failure are both queued. They arrive in
  // that order, and the banner ends up not shown.
  ads.failBanner("dropped");
  q.deliver();
  EXPECT_EQ(seen, (std::vector<std::string>{"received banner 800x50", "failed banner No fill", "received banner 800x50",
                                            "failed banner dropped"}));
  EXPECT_FALSE(ads.bannerShown());
}

TEST_F(HeadlessAdServiceTest, AnUnsupportedServiceShowsNothingAndRefusesLoads) {
  ads.setSupported(false);
  ads.initialise("unit/1");
  ads.showBanner({});
  // Each call is still logged with its reason, but none posts an event. Only the load can tell its
  // caller about the refusal, through its return value.
  ads.showInterstitial();
  EXPECT_TRUE(hold().has_value());
  EXPECT_FALSE(ads.bannerShown());
  EXPECT_FALSE(ads.interstitialReady());
  EXPECT_EQ(q.pending(), 0u);
  EXPECT_EQ(ads.initialisedWith(), "");
  EXPECT_EQ(ads.calls(), (std::vector<std::string>{"initialise unit/1 (unsupported)", "show banner (unsupported)",
                                                   "show interstitial (unsupported)",
                                                   "load refused: advertisements are not supported on this device"}));
}

TEST_F(HeadlessAdServiceTest, LeavingTheAppIsReported) {
  ads.leaveApplication();
  q.deliver();
  EXPECT_EQ(seen, (std::vector<std::string>{"left"}));
}

}  // namespace
}  // namespace platform
