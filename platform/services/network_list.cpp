/*
 * Keeps a scripted interface list beside a flag that says whether it is offered. Withdrawing only
 * lowers the flag, so the entries survive until another call raises it. Notices are posted as
 * closures over `this`, so the object must outlive them.
 */
#include "platform/services/network_list.h"

#include <utility>

namespace platform {

HeadlessNetworkList::HeadlessNetworkList(EventQueue& events)
    : events_(events), interfaces_{{"wifi", true}, {"cellular", true}} {}

std::vector<NetworkInterfaceInfo> HeadlessNetworkList::interfaces() const {
  if (!offersList_) return {};
  return interfaces_;
}

void HeadlessNetworkList::setAllActive(bool active) {
  offersList_ = true;
  for (auto& i : interfaces_) i.active = active;
  notify();
}

void HeadlessNetworkList::withdrawList() {
  offersList_ = false;
  notify();
}

void HeadlessNetworkList::setInterfaces(std::vector<NetworkInterfaceInfo> interfaces) {
  offersList_ = true;
  interfaces_ = std::move(interfaces);
  notify();
}

bool HeadlessNetworkList::setActive(std::string_view name, bool active) {
  for (auto& i : interfaces_) {
    // The first match wins: of two interfaces with the same name, only the earlier changes.
    if (i.name == name) {
      offersList_ = true;
      i.active = active;
      notify();
      return true;
    }
  }
  return false;
}

void HeadlessNetworkList::notify() {
  ++noticesSent_;
  events_.post([this] { changed_.emit(); });
}

}  // namespace platform
