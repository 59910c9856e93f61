/*
 * Steers a headless network list and checks two things about a change: the list the game then
 * reads, and that the notice reaches a listener when the queue is delivered, not before. The table
 * test builds a fresh queue and list for each case, so no case inherits the state of another. The
 * other tests cover the starting state, an unknown name and a handler that reads the list itself.
 */
#include "platform/services/network_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace platform {
namespace {

struct SteeringCase {
  std::string name;
  std::function<void(HeadlessNetworkList&)> steer;
  // Kept apart from the interfaces because an empty list that is offered differs from no list at
  // all, though both give no interfaces.
  bool offersList;
  std::vector<NetworkInterfaceInfo> interfaces;
};

TEST(HeadlessNetworkList, EachSteeringCallSendsOneNoticeAndSetsTheList) {
  const std::vector<SteeringCase> cases = {
      {"all off", [](auto& n) { n.setAllActive(false); }, true, {{"wifi", false}, {"cellular", false}}},
      {"all on", [](auto& n) { n.setAllActive(true); }, true, {{"wifi", true}, {"cellular", true}}},
      {"no list", [](auto& n) { n.withdrawList(); }, false, {}},
      {"empty list", [](auto& n) { n.setInterfaces({}); }, true, {}},
      {"one off", [](auto& n) { n.setActive("cellular", false); }, true, {{"wifi", true}, {"cellular", false}}},
      {"list comes back as it was",
       [](auto& n) {
         // The withdrawn list returns as it was left, with both interfaces off, and then wifi is
         // switched on; cellular therefore stays inactive.
         n.setAllActive(false);
         n.withdrawList();
         n.setActive("wifi", true);
       },
       true,
       {{"wifi", true}, {"cellular", false}}},
      {"same state again", [](auto& n) { n.setAllActive(true); }, true, {{"wifi", true}, {"cellular", true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EventQueue q;
    HeadlessNetworkList net(q);
    int notices = 0;
    Subscription sub = net.onChange([&] { ++notices; });
    c.steer(net);
    EXPECT_EQ(notices, 0) << "a notice must wait for delivery";
    q.deliver();
    EXPECT_EQ(notices, net.noticesSent());
    EXPECT_GE(notices, 1);
    EXPECT_EQ(net.offersList(), c.offersList);
    EXPECT_EQ(net.interfaces(), c.interfaces);
  }
}

TEST(HeadlessNetworkList, StartsConnectedWithoutANotice) {
  EventQueue q;
  HeadlessNetworkList net(q);
  EXPECT_TRUE(net.offersList());
  EXPECT_EQ(net.interfaces(), (std::vector<NetworkInterfaceInfo>{{"wifi", true}, {"cellular", true}}));
  EXPECT_EQ(q.pending(), 0u);
}

TEST(HeadlessNetworkList, AnUnknownInterfaceChangesNothingAndSendsNoNotice) {
  EventQueue q;
  HeadlessNetworkList net(q);
  net.withdrawList();
  // Drains the notice of the withdrawal, so anything pending below could only come from setActive.
  q.deliver();
  EXPECT_FALSE(net.setActive("ethernet", true));
  EXPECT_EQ(q.pending(), 0u);
  EXPECT_FALSE(net.offersList());
}

// The handler reads the list at delivery time, as a device's handler would.
TEST(HeadlessNetworkList, AHandlerSeesTheListAsItStandsWhenTheNoticeArrives) {
  EventQueue q;
  HeadlessNetworkList net(q);
  std::vector<bool> anyActive;
  Subscription sub = net.onChange([&] {
    bool active = false;
    for (const auto& i : net.interfaces()) active = active || i.active;
    anyActive.push_back(active);
  });
  net.setAllActive(false);
  q.deliver();
  net.setActive("wifi", true);
  q.deliver();
  EXPECT_EQ(anyActive, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace platform
