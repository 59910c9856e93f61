/*
 * Posts closures that emit the base class's signals. Each closure holds a bare `this`, so the
 * object must outlive whatever it has queued.
 */
#include "platform/services/lifecycle.h"

#include <utility>

namespace platform {

void HeadlessLifecycle::fireStageActivated() {
  events_.post([this] { stageActivated_.emit(); });
}

void HeadlessLifecycle::fireAppActivated() {
  events_.post([this] { appActivated_.emit(); });
}

void HeadlessLifecycle::fireAppDeactivated() {
  events_.post([this] { appDeactivated_.emit(); });
}

void HeadlessLifecycle::fireKey(std::string key) {
  events_.post([this, press = KeyPress{std::move(key)}] { keyPressed_.emit(press); });
}

void HeadlessLifecycle::fireLaunch(std::vector<std::string> arguments) {
  events_.post([this, launch = LaunchEvent{std::move(arguments)}] { launched_.emit(launch); });
}

// The app's activation is queued ahead of the stage's; swapping the calls would swap their places.
void HeadlessLifecycle::comeBack() {
  fireAppActivated();
  fireStageActivated();
}

}  // namespace platform
