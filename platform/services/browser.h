#pragma once
// The device's web browser. The game opens a page and goes on at once; the answer says whether
// the device took the page (what it may open is checkPageAddress's rule, page_address.h).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/page_address.h"

namespace platform {

class Browser {
 public:
  virtual ~Browser() = default;
  virtual PageOpened openInNewWindow(std::string_view address) = 0;
};

// Opens nothing; keeps the addresses as a device would resolve them, in the order asked. A
// shipped page stays relative to the game's own place (as the browser build opens it), with
// its fragment. When it knows the folder the pages ship in, a page missing from it is refused,
// as the desktop would; a script can also make it refuse everything (no opener, a blocked
// pop-up).
class HeadlessBrowser final : public Browser {
 public:
  PageOpened openInNewWindow(std::string_view address) override;

  // The folder that holds docs/; empty: the pages are not looked for.
  void setGameFolder(std::string folder) { gameFolder_ = std::move(folder); }
  void setBlocked(bool blocked) { blocked_ = blocked; }

  const std::vector<std::string>& opened() const { return opened_; }
  const std::vector<std::string>& refused() const { return refused_; }  // as asked

 private:
  std::string gameFolder_;
  bool blocked_ = false;
  std::vector<std::string> opened_;
  std::vector<std::string> refused_;
};

}  // namespace platform
