#pragma once
// Opens a page in the user's browser with the system's opener (xdg-open), started without a
// shell and with the address as its one argument, so no character of the address can become a
// command. What may be opened is the game's one rule (checkPageAddress); a page that ships with
// the game is opened as the file:// address of its copy in the game's folder.
#include <string>

#include "platform/services/browser.h"

namespace app::desktop {

class DesktopBrowser final : public platform::Browser {
 public:
  // `gameFolder` holds docs/ (empty when it was not found: shipped pages are then refused).
  explicit DesktopBrowser(std::string gameFolder, std::string opener = "xdg-open")
      : gameFolder_(std::move(gameFolder)), opener_(std::move(opener)) {}
  platform::PageOpened openInNewWindow(std::string_view address) override;

  // What the opener is given for an allowed address: the web address, or the shipped page's
  // file:// address when its copy is there. Empty, with `why` set, otherwise.
  std::string resolve(std::string_view address, std::string& why) const;

 private:
  std::string gameFolder_;
  std::string opener_;
};

}  // namespace app::desktop
