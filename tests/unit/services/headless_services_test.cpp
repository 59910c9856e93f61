#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/memory_storage.h"
#include "platform/services/services.h"

namespace platform {
namespace {

// The stand-ins share one queue, so the game hears events in the order the
// script caused them, whichever service they come from.
TEST(HeadlessServices, EventsOfAllServicesArriveInTheOrderTheScriptCausedThem) {
  HeadlessServices device;
  MemoryStorage storage("record");
  Services s = device.bundle(&storage);
  std::vector<std::string> seen;
  std::vector<Subscription> subs;
  subs.push_back(s.network.onChange([&] { seen.push_back("network"); }));
  subs.push_back(s.lifecycle.onAppDeactivated([&] { seen.push_back("background"); }));
  subs.push_back(s.videoAds.onEvent([&](const VideoAdEvent&) { seen.push_back("video"); }));
  subs.push_back(s.ads.onReceived([&](const AdReceived&) { seen.push_back("ad"); }));

  device.network.setAllActive(false);
  s.videoAds.requestVideo("zone1");
  device.lifecycle.goToBackground();
  (void)s.ads.loadInterstitial("unit/2", InterstitialMode::Hold);
  EXPECT_EQ(device.deliver(), 4u);
  EXPECT_EQ(seen, (std::vector<std::string>{"network", "video", "background", "ad"}));
  EXPECT_EQ(s.storage, &storage);
}

}  // namespace
}  // namespace platform
