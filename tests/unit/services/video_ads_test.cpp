/*
 * Follows a headless video ad from request to close. Asking for a video queues an answer, delivery
 * hands the filled video to the fixture's listener, and showing it queues its opening and closing.
 * The listener keeps the latest event in last, from which tests take the video to show, so a
 * delivery must come between requestVideo and such a show. Settings on the service decide whether
 * requests are filled, refused or left waiting, and whether a shown video closes by itself.
 */
#include "platform/services/video_ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// There is no default label, so a compiler that warns about unhandled enumerators can point out a
// missing case; the return after the switch covers values outside the named ones.
const char* typeName(VideoAdEventType t) {
  switch (t) {
    case VideoAdEventType::Clicked:
      return "clicked";
    case VideoAdEventType::Closed:
      return "closed";
    case VideoAdEventType::Expiring:
      return "expiring";
    case VideoAdEventType::InAppPurchase:
      return "iap";
    case VideoAdEventType::LeftApp:
      return "left";
    case VideoAdEventType::Opened:
      return "opened";
    case VideoAdEventType::RequestFilled:
      return "filled";
    case VideoAdEventType::RequestNotFilled:
      return "not filled";
  }
  return "?";
}

// Each event as "<type> video <id>" or "<type> zone <id>".
class HeadlessVideoAdServiceTest : public ::testing::Test {
 protected:
  HeadlessVideoAdServiceTest() {
    sub = video.onEvent([this](const VideoAdEvent& e) {
      last = e;
      std::string line = typeName(e.type);
      if (e.video) {
        line += " video " + std::to_string(e.video->id);
        EXPECT_EQ(e.video->zoneId, "zone1");
      } else {
        // A dash marks an event that carries neither a video nor a zone.
        line += " zone " + e.zoneId.value_or("-");
      }
      seen.push_back(line);
    });
    video.configure({true, "0"}, "app1", "zone1");
  }

  EventQueue q;
  HeadlessVideoAdService video{q};
  Subscription sub;
  VideoAdEvent last;
  std::vector<std::string> seen;
};

TEST_F(HeadlessVideoAdServiceTest, AFilledRequestCarriesTheVideoToShow) {
  video.requestVideo("zone1");
  EXPECT_TRUE(seen.empty());
  q.deliver();
  ASSERT_TRUE(last.video.has_value());
  EXPECT_EQ(seen, (std::vector<std::string>{"filled video 1"}));
  video.show(*last.video);
  q.deliver();
  EXPECT_EQ(seen, (std::vector<std::string>{"filled video 1", "opened video 1", "closed video 1"}));
  EXPECT_FALSE(video.loadedVideo().has_value());
}

TEST_F(HeadlessVideoAdServiceTest, WithoutAutoCloseTheVideoClosesWhenTheScriptSaysSo) {
  video.setAutoClose(false);
  video.requestVideo("zone1");
  q.deliver();
  video.show(*last.video);
  q.deliver();
  EXPECT_EQ(seen.back(), "opened video 1");
  EXPECT_TRUE(video.videoOnScreen().has_value());
  EXPECT_TRUE(video.closeVideo());
  // The first call took the video off the screen before its closed event was delivered, so the
  // second finds nothing to close.
  EXPECT_FALSE(video.closeVideo());
  q.deliver();
  EXPECT_EQ(seen.back(), "closed video 1");
}

// Whatever happens to a video, showing it is followed by "closed".
TEST_F(HeadlessVideoAdServiceTest, AVideoThatCannotPlayIsClosedAtOnce) {
  video.requestVideo("zone1");
  q.deliver();
  // Copied because the next delivery overwrites last with the expiring event.
  VideoAd first = *last.video;
  EXPECT_TRUE(video.expireVideo());
  q.deliver();
  video.show(first);
  q.deliver();
  EXPECT_EQ(seen, (std::vector<std::string>{"filled video 1", "expiring video 1", "closed video 1"}));
  EXPECT_EQ(video.calls().back(), "show 1 (not loaded)");
}

TEST_F(HeadlessVideoAdServiceTest, ANewerFillReplacesTheLoadedVideo) {
  video.requestVideo("zone1");
  video.requestVideo("zone1");
  q.deliver();
  EXPECT_EQ(video.loadedVideo(), (VideoAd{2, "zone1"}));
  // Ids count up from 1, so the second fill is video 2 and video 1 is no longer loaded. Showing
  // video 1 closes it at once and leaves video 2 in place.
  video.show(VideoAd{1, "zone1"});
  q.deliver();
  EXPECT_EQ(seen.back(), "closed video 1");
  EXPECT_TRUE(video.loadedVideo().has_value());
}

TEST_F(HeadlessVideoAdServiceTest, AnUnfilledRequestNamesTheZoneAndAnAnswerAtOnceDoesNotSpin) {
  video.setAnswer(HeadlessVideoAdService::Answer::NotFill);
  // This listener asks again from inside a delivery. The new answer waits for the next deliver
  // call, so each of the two calls below returns 1 instead of looping without end.
  Subscription retry = video.onEvent([this](const VideoAdEvent& e) {
    if (e.type == VideoAdEventType::RequestNotFilled) video.requestVideo("zone1");
  });
  video.requestVideo("zone1");
  EXPECT_EQ(q.deliver(), 1u);
  EXPECT_EQ(q.deliver(), 1u);
  EXPECT_EQ(seen, (std::vector<std::string>{"not filled zone zone1", "not filled zone zone1"}));
  EXPECT_FALSE(video.loadedVideo().has_value());
}

TEST_F(HeadlessVideoAdServiceTest, WaitingRequestsAreAnsweredOldestFirst) {
  video.setAnswer(HeadlessVideoAdService::Answer::Wait);
  video.requestVideo("zone1");
  video.requestVideo("zone1");
  q.deliver();
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(video.waitingRequests(), 2);
  // The older request is refused and the newer one filled, leaving none for the third call. A
  // refusal uses up no id, so the fill is still video 1.
  EXPECT_TRUE(video.refuseRequest());
  EXPECT_TRUE(video.fillRequest());
  EXPECT_FALSE(video.fillRequest());
  q.deliver();
  EXPECT_EQ(seen, (std::vector<std::string>{"not filled zone zone1", "filled video 1"}));
}

TEST_F(HeadlessVideoAdServiceTest, ScriptedEventsNameTheVideoOnScreenElseTheZone) {
  video.sendEvent(VideoAdEventType::Clicked);
  // Keeps the video on screen after show, so the LeftApp event has a video to name; the click
  // above came with none on screen and names the configured zone.
  video.setAutoClose(false);
  video.requestVideo("zone1");
  q.deliver();
  video.show(*last.video);
  video.sendEvent(VideoAdEventType::LeftApp);
  q.deliver();
  EXPECT_EQ(seen, (std::vector<std::string>{"clicked zone zone1", "filled video 1", "opened video 1", "left video 1"}));
}

TEST(HeadlessVideoAdService, AnUnsupportedServiceTakesRequestsAndAnswersNone) {
  EventQueue q;
  HeadlessVideoAdService video(q);
  video.setSupported(false);
  video.configure({true, "0"}, "app1", "zone1");
  video.requestVideo("zone1");
  video.show(VideoAd{1, "zone1"});
  // Nothing is queued, not even the closed event that showing an unloaded video brings on a
  // supported service.
  EXPECT_EQ(q.pending(), 0u);
  EXPECT_FALSE(video.configured());
  EXPECT_EQ(video.calls(), (std::vector<std::string>{"configure app1 zone1 (unsupported)",
                                                     "request zone1 (unsupported)", "show 1 (unsupported)"}));
}

TEST(HeadlessVideoAdService, KeepsTheConfiguration) {
  EventQueue q;
  HeadlessVideoAdService video(q);
  video.configure({true, "0"}, "app1", "zone1");
  EXPECT_TRUE(video.configured());
  EXPECT_TRUE(video.options().consentRequired);
  EXPECT_EQ(video.options().consent, "0");
  EXPECT_EQ(video.appId(), "app1");
  EXPECT_EQ(video.zoneId(), "zone1");
}

}  // namespace
}  // namespace platform
