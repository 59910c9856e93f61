/*
 * Reads the system's interfaces, folds them into one entry per name and queues a notice when a
 * later read differs from the kept list.
 */
#include "app/desktop/desktop_network.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>

namespace app::desktop {

DesktopNetworkList::DesktopNetworkList(platform::EventQueue& events) : events_(events), current_(readSystem()) {}

std::vector<platform::NetworkInterfaceInfo> DesktopNetworkList::readSystem() {
  std::vector<platform::NetworkInterfaceInfo> out;
  ifaddrs* list = nullptr;
  // A failed read gives an empty list, which poll() treats as every interface having gone.
  if (getifaddrs(&list) != 0) return out;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_name || (a->ifa_flags & IFF_LOOPBACK)) continue;
    bool active = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
    // One interface is listed once per address it has; its flags are the same in each entry.
    auto it = std::find_if(out.begin(), out.end(), [&](const auto& i) { return i.name == a->ifa_name; });
    if (it == out.end())
      out.push_back({a->ifa_name, active});
    else
      it->active = it->active || active;
  }
  freeifaddrs(list);
  return out;
}

void DesktopNetworkList::poll() {
  auto now = readSystem();
  if (now == current_) return;
  // The kept list is replaced before the notice is queued, so a listener calling interfaces() does
  // not get the old one.
  current_ = std::move(now);
  events_.post([this] { changed_.emit(); });
}

}  // namespace app::desktop
