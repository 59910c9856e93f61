/*
 * Answers page requests without opening anything: the address rule comes first, then the blocked
 * switch, then a look for the shipped file, and the request is logged as opened or refused.
 */
#include "platform/services/browser.h"

#include <filesystem>

namespace platform {

PageOpened HeadlessBrowser::openInNewWindow(std::string_view address) {
  PageAddress page = checkPageAddress(address);
  PageOpened answer;
  if (page.refused()) {
    answer = PageOpened::refused("not an address the game may open (" + page.refusal + ")");
  } else if (blocked_) {
    answer = PageOpened::refused("the device opened no page");
  } else if (page.kind == PageAddress::Kind::Shipped && !gameFolder_.empty()) {
    // With an error code the look-up does not throw; a failure counts as a missing page.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::path(gameFolder_) / page.path, ec))
      answer = PageOpened::refused("no " + page.path + " in " + gameFolder_);
  }
  if (answer.opened)
    opened_.push_back(page.relative());
  else
    refused_.emplace_back(address.substr(0, kMaxPageAddress));
  return answer;
}

}  // namespace platform
