#pragma once
// Opens a web address in the user's browser with the system's opener (xdg-open), started
// without a shell and with the address as its one argument, so no character of the address
// can become a command. Only http and https addresses are opened.
#include <string>

#include "platform/services/browser.h"
#include "platform/services/log.h"

namespace app::desktop {

class DesktopBrowser final : public platform::Browser {
 public:
  explicit DesktopBrowser(platform::Log& log, std::string opener = "xdg-open")
      : log_(log), opener_(std::move(opener)) {}
  void openInNewWindow(std::string_view address) override;

  static bool isWebAddress(std::string_view address);

 private:
  platform::Log& log_;
  std::string opener_;
};

}  // namespace app::desktop
