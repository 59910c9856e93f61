/*
 * Sorts an address by its prefix into a web or a shipped page and checks it piece by piece against
 * lists of permitted characters. The first piece that fails ends the check with a refusal, and an
 * accepted address is stored as given, without decoding or normalising. The two output functions
 * then build text from the checked parts and repeat none of the checks.
 */
#include "platform/services/page_address.h"

namespace platform {

namespace {

bool plain(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

// The characters an address may carry unescaped after its host (RFC 3986: unreserved, reserved
// and the '%' of an escape). No space, quote, angle bracket, backslash or control character.
bool addressChar(char c) {
  if (plain(c) || c == '~' || c == '%') return true;
  for (char r : std::string_view(":/?#[]@!$&'()*+,;="))
    if (c == r) return true;
  return false;
}

// Leaves `kind` at its default, Refused, so only the reason needs setting.
PageAddress refuse(std::string why) {
  PageAddress p;
  p.refusal = std::move(why);
  return p;
}

PageAddress checkWeb(std::string_view a) {
  std::string_view rest = a.substr(8);
  std::size_t end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, end);
  // For "host:8080/x", `end` is 9, the authority is "host:8080" and the host is "host". When a
  // delimiter is absent, find gives npos and substr takes everything left.
  std::string_view host = authority.substr(0, authority.find(':'));
  if (host.empty()) return refuse("a web address without a host");
  // User details before a host are refused too: "user@host" fails here on the '@', and
  // "user:pw@host" fails the digit check on the port.
  for (char c : host)
    if (!(plain(c) && c != '_')) return refuse("a host name of other than letters, digits, dots and dashes");
  if (host.size() < authority.size()) {
    std::string_view port = authority.substr(host.size() + 1);
    if (port.empty() || port.size() > 5) return refuse("a bad port");
    for (char c : port)
      if (c < '0' || c > '9') return refuse("a bad port");
  }
  if (end != std::string_view::npos)
    for (char c : rest.substr(end))
      if (!addressChar(c)) return refuse("a character a web address may not carry unescaped");
  PageAddress p;
  p.kind = PageAddress::Kind::Web;
  p.path = std::string(a);
  return p;
}

PageAddress checkShipped(std::string_view a) {
  std::size_t hash = a.find('#');
  std::string_view path = a.substr(0, hash);
  std::string_view fragment = hash == std::string_view::npos ? std::string_view() : a.substr(hash + 1);
  if (hash != std::string_view::npos && fragment.empty()) return refuse("an empty fragment");
  for (char c : fragment)
    if (!plain(c)) return refuse("a fragment of other than letters, digits, '.', '_' and '-'");
  std::size_t from = 0;
  // The bound includes path.size() so that a trailing slash is seen: in "docs/a/", `from` reaches
  // 7, the size, and the last pass finds an empty name.
  while (from <= path.size()) {
    std::size_t slash = path.find('/', from);
    std::string_view name = path.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from);
    if (name.empty()) return refuse("an empty name in the path");
    if (name[0] == '.') return refuse("a name starting with a dot in the path");
    for (char c : name)
      if (!plain(c)) return refuse("a name of other than letters, digits, '.', '_' and '-' in the path");
    if (slash == std::string_view::npos) break;
    from = slash + 1;
  }
  constexpr std::string_view kPage = ".html";
  // The size test comes first because the unsigned subtraction would wrap on a shorter path. The
  // comparison is case-sensitive, so "docs/a.HTML" is refused.
  if (path.size() <= kPage.size() || path.substr(path.size() - kPage.size()) != kPage)
    return refuse("a shipped file that is not an .html page");
  PageAddress p;
  p.kind = PageAddress::Kind::Shipped;
  p.path = std::string(path);
  p.fragment = std::string(fragment);
  return p;
}

}  // namespace

std::string PageAddress::relative() const {
  if (kind != Kind::Shipped || fragment.empty()) return path;
  return path + "#" + fragment;
}

PageAddress checkPageAddress(std::string_view a) {
  if (a.empty()) return refuse("an empty address");
  if (a.size() > kMaxPageAddress) return refuse("an address longer than " + std::to_string(kMaxPageAddress));
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  if (a.rfind("https://", 0) == 0) return checkWeb(a);
  if (a.rfind("docs/", 0) == 0) return checkShipped(a);
  return refuse("neither an https address nor a page under docs/");
}

std::string fileAddress(std::string_view gameFolder, const PageAddress& page) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "file://";
  auto escaped = [&out](std::string_view s) {
    for (char ch : s) {
      // Where char is signed, a byte above 127 would be negative and index outside kHex. As
      // unsigned, 0xC3 gives digits 12 and 3, "%C3".
      auto c = static_cast<unsigned char>(ch);
      if (plain(ch) || ch == '~' || ch == '/') {
        out += ch;
      } else {
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
      }
    }
  };
  escaped(gameFolder);
  if (out.back() != '/') out += '/';
  escaped(page.path);
  // The '#' must bypass the escaper, which would turn it into "%23"; the fragment of a checked
  // page holds plain characters only.
  if (!page.fragment.empty()) out += "#" + page.fragment;
  return out;
}

}  // namespace platform
