#pragma once
// The device's network interfaces, each active or not, and a notice on every change.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/event_queue.h"
#include "platform/services/event_signal.h"

namespace platform {

struct NetworkInterfaceInfo {
  std::string name;
  bool active = false;
  bool operator==(const NetworkInterfaceInfo&) const = default;
};

class NetworkList {
 public:
  virtual ~NetworkList() = default;

  // Some devices offer no interface list at all.
  virtual bool offersList() const = 0;
  // The interfaces in the device's order; empty when no list is offered.
  virtual std::vector<NetworkInterfaceInfo> interfaces() const = 0;

  Subscription onChange(std::function<void()> handler) { return changed_.connect(std::move(handler)); }

 protected:
  Signal<> changed_;
};

// Starts with two active interfaces. Every steering call queues one change
// notice, also when nothing changed, as a device may send one.
class HeadlessNetworkList final : public NetworkList {
 public:
  explicit HeadlessNetworkList(EventQueue& events);

  bool offersList() const override { return offersList_; }
  std::vector<NetworkInterfaceInfo> interfaces() const override;

  void setAllActive(bool active);
  // The device stops offering the list (it comes back, as it was, with any other call).
  void withdrawList();
  void setInterfaces(std::vector<NetworkInterfaceInfo> interfaces);
  // False when there is no interface of that name (then no notice is sent).
  bool setActive(std::string_view name, bool active);

  int noticesSent() const { return noticesSent_; }

 private:
  void notify();

  EventQueue& events_;
  std::vector<NetworkInterfaceInfo> interfaces_;
  bool offersList_ = true;
  int noticesSent_ = 0;
};

}  // namespace platform
