#pragma once
// The machine's network interfaces as the game's list: every interface but the loopback, active
// when it is up and running. There is no portable change notice, so the list is polled and a
// change notice is sent when it differs from the last one seen.
#include <vector>

#include "platform/services/event_queue.h"
#include "platform/services/network_list.h"

namespace app::desktop {

class DesktopNetworkList final : public platform::NetworkList {
 public:
  explicit DesktopNetworkList(platform::EventQueue& events);

  bool offersList() const override { return true; }
  std::vector<platform::NetworkInterfaceInfo> interfaces() const override { return current_; }

  // Reads the interfaces again; queues a change notice when they changed.
  void poll();
  // What the system says now (loopback left out, first appearance of a name decides its place).
  static std::vector<platform::NetworkInterfaceInfo> readSystem();

 private:
  platform::EventQueue& events_;
  std::vector<platform::NetworkInterfaceInfo> current_;
};

}  // namespace app::desktop
