#pragma once
// The window's lifecycle as the game's four events. The desktop reports itself as "ARM", the
// kind of device on which the game saves when it goes to the background or a key is pressed:
// a desktop window can be closed at any moment, and the player's game must not be lost then.
#include <SDL.h>

#include "platform/services/event_queue.h"
#include "platform/services/lifecycle.h"

namespace app::desktop {

class DesktopLifecycle final : public platform::Lifecycle {
 public:
  explicit DesktopLifecycle(platform::EventQueue& events) : events_(events) {}

  std::string processorArchitecture() const override { return "ARM"; }
  void requestKeepAwake() override { SDL_DisableScreenSaver(); }

  bool inBackground() const { return background_; }
  void toBackground() {
    if (background_) return;
    background_ = true;
    events_.post([this] { appDeactivated_.emit(); });
  }
  void toForeground() {
    if (!background_) return;
    background_ = false;
    events_.post([this] {
      appActivated_.emit();
      stageActivated_.emit();
    });
  }
  void key(std::string name) {
    events_.post([this, k = platform::KeyPress{std::move(name)}] { keyPressed_.emit(k); });
  }
  void launched() {
    events_.post([this] { launched_.emit(platform::LaunchEvent{}); });
  }

 private:
  platform::EventQueue& events_;
  bool background_ = false;
};

}  // namespace app::desktop
