// What the game may open in a browser: the one rule every device applies, the file:// address a
// shipped page becomes, and the headless browser that refuses where a device would.
#include "platform/services/page_address.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/temp_folder.h"
#include "platform/services/browser.h"

namespace platform {
namespace {

using Kind = PageAddress::Kind;

TEST(PageAddressRule, AllowsHttpsAndShippedPagesOnly) {
  struct Case {
    std::string address;
    Kind kind;
    std::string relative;  // what a device opens relative to the game; "" when refused
  };
  // The row built with kMaxPageAddress adds that many letters to a valid prefix, so it exceeds the
  // limit by the prefix's length whatever the constant is.
  const Case cases[] = {
      {"https://store.example.com/apps/details?id=twelverooms&show=reviews", Kind::Web,
       "https://store.example.com/apps/details?id=twelverooms&show=reviews"},
      {"https://example.test", Kind::Web, "https://example.test"},
      {"https://example.test:8443/a/b#c", Kind::Web, "https://example.test:8443/a/b#c"},
      {"docs/privacy.html", Kind::Shipped, "docs/privacy.html"},
      {"docs/walkthrough/level3.html#step4", Kind::Shipped, "docs/walkthrough/level3.html#step4"},
      {"docs/walkthrough/level12.html", Kind::Shipped, "docs/walkthrough/level12.html"},
      // Refused: other schemes and plain http.
      {"http://example.test/", Kind::Refused, ""},
      {"file:///etc/passwd", Kind::Refused, ""},
      {"javascript:alert(1)", Kind::Refused, ""},
      {"HTTPS://example.test", Kind::Refused, ""},
      {"--help", Kind::Refused, ""},
      {"", Kind::Refused, ""},
      // Refused web addresses: no host, a user part, a bad port, what an address cannot carry.
      {"https://", Kind::Refused, ""},
      {"https:///etc/passwd", Kind::Refused, ""},
      {"https://me@example.test/", Kind::Refused, ""},
      {"https://example.test:/", Kind::Refused, ""},
      {"https://example.test:80a/", Kind::Refused, ""},
      {"https://example.test/a b", Kind::Refused, ""},
      {"https://example.test/\nsecond line", Kind::Refused, ""},
      {"https://example.test/\"><script>", Kind::Refused, ""},
      {"https://example.test/" + std::string(kMaxPageAddress, 'a'), Kind::Refused, ""},
      // Refused shipped pages: out of docs/, a way up, hidden names, other files, queries.
      {"docs/../secret.html", Kind::Refused, ""},
      {"docs/walkthrough/../../x.html", Kind::Refused, ""},
      {"docs/.hidden.html", Kind::Refused, ""},
      {"docs//privacy.html", Kind::Refused, ""},
      {"docs/", Kind::Refused, ""},
      {"docs/replay-scripts.md", Kind::Refused, ""},
      {"docs/walkthrough/walkthrough.css", Kind::Refused, ""},
      {"docs/privacy.html?x=1", Kind::Refused, ""},
      {"docs/privacy.html#", Kind::Refused, ""},
      {"docs/privacy.html#a#b", Kind::Refused, ""},
      {"docs/privacy.html#<b>", Kind::Refused, ""},
      {"docs\\privacy.html", Kind::Refused, ""},
      {"/docs/privacy.html", Kind::Refused, ""},
      {"privacy.html", Kind::Refused, ""},
  };
  for (const Case& c : cases) {
    PageAddress p = checkPageAddress(c.address);
    EXPECT_EQ(p.kind, c.kind) << c.address;
    if (c.kind == Kind::Refused)
      EXPECT_FALSE(p.refusal.empty()) << "a refusal says why: " << c.address;
    else
      EXPECT_EQ(p.relative(), c.relative) << c.address;
  }
}

TEST(PageAddressRule, AShippedPageBecomesAnEscapedFileAddressKeepingItsFragment) {
  PageAddress page = checkPageAddress("docs/walkthrough/level3.html#step4");
  ASSERT_EQ(page.kind, Kind::Shipped);
  EXPECT_EQ(page.path, "docs/walkthrough/level3.html");
  EXPECT_EQ(page.fragment, "step4");
  // The folder's trailing slash is not doubled, and its space becomes %20. The # before step4
  // stays bare because it separates the fragment, which is held apart from the path.
  EXPECT_EQ(fileAddress("/opt/twelve rooms/", page), "file:///opt/twelve%20rooms/docs/walkthrough/level3.html#step4");
  // This folder has no trailing slash, so one is added. Its é is written as its two UTF-8 bytes,
  // C3 and A9. The #, ? and % belong to the folder's name and are escaped, since left bare they
  // would read as the start of a fragment, a query or an escape.
  EXPECT_EQ(fileAddress("/home/é#?%", checkPageAddress("docs/privacy.html")),
            "file:///home/%C3%A9%23%3F%25/docs/privacy.html");
}

// On top of the address rule, the browser refuses a page missing from the game folder once one is
// set, and a web address while it is blocked. Both lists compared at the end keep the order of the
// calls, so adding or moving a step changes what they must hold.
TEST(HeadlessBrowserTest, OpensWhatADeviceWouldAndRefusesTheRest) {
  app::TempFolder temp("tr-pages");
  const std::filesystem::path& folder = temp.path();
  std::filesystem::create_directories(folder / "docs" / "walkthrough");
  // The unnamed stream is closed at the end of this statement, so the page is on disk before the
  // browser looks for it. level3.html is left out on purpose for the missing-page check.
  std::ofstream(folder / "docs" / "walkthrough" / "level2.html") << "<p>room 2</p>\n";

  HeadlessBrowser browser;
  EXPECT_TRUE(browser.openInNewWindow("docs/walkthrough/level9.html#step1").opened)
      << "without a folder to look in, an allowed page is taken as it is";
  PageOpened refused = browser.openInNewWindow("file:///etc/passwd");
  EXPECT_FALSE(refused.opened);
  EXPECT_NE(refused.why.find("not an address the game may open"), std::string::npos) << refused.why;

  browser.setGameFolder(folder.string());
  // The fragment takes no part in the file lookup: level2.html is found although #step3 was asked
  // for, and the address is recorded with its fragment.
  EXPECT_TRUE(browser.openInNewWindow("docs/walkthrough/level2.html#step3").opened);
  PageOpened missing = browser.openInNewWindow("docs/walkthrough/level3.html");
  EXPECT_FALSE(missing.opened) << "the desktop would find no copy of it";
  EXPECT_NE(missing.why.find("docs/walkthrough/level3.html"), std::string::npos) << missing.why;

  browser.setBlocked(true);
  EXPECT_FALSE(browser.openInNewWindow("https://example.test/").opened);
  browser.setBlocked(false);
  EXPECT_TRUE(browser.openInNewWindow("https://example.test/").opened);

  EXPECT_EQ(browser.opened(),
            (std::vector<std::string>{"docs/walkthrough/level9.html#step1", "docs/walkthrough/level2.html#step3",
                                      "https://example.test/"}));
  // The same https address stands in both lists, refused while blocked and opened afterwards.
  EXPECT_EQ(browser.refused(),
            (std::vector<std::string>{"file:///etc/passwd", "docs/walkthrough/level3.html", "https://example.test/"}));
}

}  // namespace
}  // namespace platform
