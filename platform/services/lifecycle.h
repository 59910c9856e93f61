#pragma once
// The device's lifecycle as the game sees it: four events, the app's launches,
// a keep-screen-awake request and the processor architecture the device reports.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/event_queue.h"
#include "platform/services/event_signal.h"

namespace platform {

struct KeyPress {
  std::string key;  // "Back", "Menu", "A", ...: the device's name for the key
};

struct LaunchEvent {
  std::vector<std::string> arguments;
};

class Lifecycle {
 public:
  virtual ~Lifecycle() = default;

  // The processor family the device reports: "ARM" on phones.
  virtual std::string processorArchitecture() const = 0;
  // Keep the screen on while the app runs.
  virtual void requestKeepAwake() = 0;

  Subscription onStageActivated(std::function<void()> handler) { return stageActivated_.connect(std::move(handler)); }
  Subscription onAppActivated(std::function<void()> handler) { return appActivated_.connect(std::move(handler)); }
  Subscription onAppDeactivated(std::function<void()> handler) { return appDeactivated_.connect(std::move(handler)); }
  // Listening consumes nothing: the key's own action on the device still follows.
  Subscription onKeyPressed(std::function<void(const KeyPress&)> handler) {
    return keyPressed_.connect(std::move(handler));
  }
  Subscription onLaunched(std::function<void(const LaunchEvent&)> handler) {
    return launched_.connect(std::move(handler));
  }

 protected:
  Signal<> stageActivated_;
  Signal<> appActivated_;
  Signal<> appDeactivated_;
  Signal<KeyPress> keyPressed_;
  Signal<LaunchEvent> launched_;
};

// A device that only does what its script tells it. Every fire... call queues the
// event; it reaches the game when the driver delivers the queue. It stands for a phone until
// told another processor.
class HeadlessLifecycle final : public Lifecycle {
 public:
  explicit HeadlessLifecycle(EventQueue& events) : events_(events) {}

  std::string processorArchitecture() const override { return architecture_; }
  void setProcessorArchitecture(std::string architecture) { architecture_ = std::move(architecture); }
  void requestKeepAwake() override { ++keepAwakeRequests_; }
  int keepAwakeRequests() const { return keepAwakeRequests_; }

  void fireStageActivated();
  void fireAppActivated();
  void fireAppDeactivated();
  void fireKey(std::string key);
  void fireLaunch(std::vector<std::string> arguments = {});

  // What a phone sends when the player leaves the app and when they come back.
  void goToBackground() { fireAppDeactivated(); }
  void comeBack();

 private:
  EventQueue& events_;
  std::string architecture_ = "ARM";
  int keepAwakeRequests_ = 0;
};

}  // namespace platform
