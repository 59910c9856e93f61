#pragma once
// What the game may open in the device's browser, decided in this one place for every device
// (the desktop opener, the browser build and the headless stand-in), so that a replay is refused
// exactly where a device would be:
//   - a web address: https, a plain host name (letters, digits, dots, dashes, an optional port),
//     then only the characters an address may carry unescaped;
//   - a page that ships with the game: a relative path under docs/ of plain names (letters,
//     digits, '.', '_', '-'; no name starting with a dot, so no way up and out), ending in
//     .html, optionally with a #fragment of the same plain characters.
// Anything else (another scheme, a query on a shipped page, a control character, a space, an
// address longer than kMaxPageAddress) is refused, with the reason.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

inline constexpr std::size_t kMaxPageAddress = 2048;

struct PageAddress {
  enum class Kind { Refused, Web, Shipped };
  Kind kind = Kind::Refused;
  std::string path;      // the whole address (Web); the path under the game's folder, "docs/..." (Shipped)
  std::string fragment;  // Shipped only, without its '#'; empty for none
  std::string refusal;   // Refused only: why, for the developer log

  bool refused() const { return kind == Kind::Refused; }
  // The address relative to the game's own place: the web address, or path#fragment.
  std::string relative() const;
};

PageAddress checkPageAddress(std::string_view address);

// The file:// address of a shipped page whose copy sits in `gameFolder` (the folder that holds
// docs/; an absolute path), every character but the unreserved ones and '/' percent-escaped.
std::string fileAddress(std::string_view gameFolder, const PageAddress& page);

// What a device says when it opened a page, or why it did not.
struct PageOpened {
  bool opened = true;
  std::string why;  // when not opened, for the developer log

  static PageOpened refused(std::string why) { return PageOpened{false, std::move(why)}; }
};

}  // namespace platform
