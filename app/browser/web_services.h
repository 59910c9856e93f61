#pragma once
// The device services of a browser page, over the JavaScript layer in web/: Web Audio for the
// sounds, window.open for the browser, navigator.onLine as a one-interface list, the page's
// visibility as the lifecycle, the screen wake lock, and a page that says the game has ended.
#include <map>
#include <set>
#include <string>

#include "platform/display/symbol.h"
#include "platform/services/app_exit.h"
#include "platform/services/browser.h"
#include "platform/services/event_queue.h"
#include "platform/services/lifecycle.h"
#include "platform/services/network_list.h"
#include "platform/services/sound.h"

namespace app::browser {

class WebSound final : public platform::Sound {
 public:
  explicit WebSound(const platform::Library& library) : library_(library) {}
  bool has(std::string_view name) const override;
  platform::SoundChannel play(std::string_view name, int loops = 1) override;
  void stopAll() override;

 private:
  const platform::Library& library_;
  std::set<std::string, std::less<>> sent_;  // sounds whose samples the page already has
  platform::SoundChannel next_ = 1;
};

class WebBrowser final : public platform::Browser {
 public:
  platform::PageOpened openInNewWindow(std::string_view address) override;
};

class WebAppExit final : public platform::AppExit {
 public:
  void exitNow() override;
  bool exited() const { return exited_; }

 private:
  bool exited_ = false;
};

// A phone's page: the game saves when it is hidden, as on the devices that report "ARM".
class WebLifecycle final : public platform::Lifecycle {
 public:
  explicit WebLifecycle(platform::EventQueue& events) : events_(events) {}
  std::string processorArchitecture() const override { return "ARM"; }
  void requestKeepAwake() override;

  void hidden();
  void shown();
  void key(std::string name);

 private:
  platform::EventQueue& events_;
  bool background_ = false;
};

// The page knows only whether the browser is online: one interface, "browser".
class WebNetworkList final : public platform::NetworkList {
 public:
  explicit WebNetworkList(platform::EventQueue& events) : events_(events) {}
  bool offersList() const override { return true; }
  std::vector<platform::NetworkInterfaceInfo> interfaces() const override;
  void changed();

 private:
  platform::EventQueue& events_;
};

}  // namespace app::browser
