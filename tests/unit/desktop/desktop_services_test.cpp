// The desktop's own device services: where the record lives (XDG rules), the browser opener
// started without a shell, and the stand-ins for advertisements and videos with their events.
#include <gtest/gtest.h>

#if TR_HAVE_DESKTOP
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/desktop/data_folder.h"
#include "app/desktop/desktop_browser.h"
#include "app/desktop/stand_ins.h"
#include "platform/replay/tap_check.h"

using namespace app::desktop;

namespace {

std::filesystem::path freshFolder(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("tr-desktop-" + name + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

std::string readWhenThere(const std::filesystem::path& file) {
  // The opener runs detached: give it a moment to write.
  for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(DesktopDataFolder, FollowsTheXdgRules) {
  struct Case {
    const char* xdg;
    const char* home;
    std::optional<std::string> folder;
  };
  const Case cases[] = {
      {"/data/me", "/home/me", "/data/me/twelve-rooms"},
      {nullptr, "/home/me", "/home/me/.local/share/twelve-rooms"},
      {"", "/home/me", "/home/me/.local/share/twelve-rooms"},
      {"relative/dir", "/home/me", "/home/me/.local/share/twelve-rooms"},  // a relative one is ignored
      {nullptr, nullptr, std::nullopt},
      {nullptr, "not/absolute", std::nullopt},
      {"/data/me", nullptr, "/data/me/twelve-rooms"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dataFolder(c.xdg, c.home), c.folder)
        << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

TEST(DesktopBrowserTest, OnlyWebAddressesAreOpened) {
  struct Case {
    const char* address;
    bool web;
  };
  const Case cases[] = {
      {"https://example.test/privacy.html", true},
      {"http://example.test", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"https://example.test/\nsecond line", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(DesktopBrowser::isWebAddress(c.address), c.web) << c.address;
}

TEST(DesktopBrowserTest, TheOpenerGetsTheAddressAsOneArgumentWithoutAShell) {
  auto dir = freshFolder("browser");
  auto opener = dir / "opener";
  auto out = dir / "args";
  {
    std::ofstream s(opener);
    s << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << ".tmp' && mv '" << out.string() << ".tmp' '"
      << out.string() << "'\n";
  }
  chmod(opener.c_str(), 0755);
  platform::HeadlessLog log;
  DesktopBrowser browser(log, opener.string());
  const std::string address = "https://example.test/a b;touch " + (dir / "pwned").string() + "&x=$(id)`id`";
  browser.openInNewWindow(address);
  EXPECT_EQ(readWhenThere(out), "1\n" + address + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));

  // Anything else is not handed to the opener at all, and says so.
  std::filesystem::remove(out);
  browser.openInNewWindow("file:///etc/passwd");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(std::filesystem::exists(out));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("not a web address"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(DesktopStandIns, TheInterstitialLoadsShowsAndClosesByItsButton) {
  StandInOverlay overlay(800, 480);
  platform::EventQueue events;
  StandInAdService ads(overlay, events);
  int received = 0, presented = 0, dismissed = 0;
  auto s1 = ads.onReceived([&](const platform::AdReceived&) { ++received; });
  auto s2 = ads.onScreenPresented([&] { ++presented; });
  auto s3 = ads.onScreenDismissed([&] { ++dismissed; });

  EXPECT_FALSE(ads.loadInterstitial("unit", platform::InterstitialMode::Hold).has_value());
  EXPECT_FALSE(ads.interstitialReady());
  overlay.advance(450);
  events.deliver();
  EXPECT_EQ(received, 1);
  ASSERT_TRUE(ads.interstitialReady());
  ads.showInterstitial();
  events.deliver();
  EXPECT_EQ(presented, 1);
  EXPECT_TRUE(overlay.blocking());
  // Another load while it is on screen is refused, saying why.
  EXPECT_TRUE(ads.loadInterstitial("unit", platform::InterstitialMode::Hold).has_value());

  // A tap away from the close button keeps it up; on the button it closes.
  EXPECT_TRUE(overlay.pointer(platform::Stage::PointerKind::Down, {400, 240}));
  overlay.pointer(platform::Stage::PointerKind::Up, {400, 240});
  events.deliver();
  EXPECT_TRUE(overlay.blocking());
  platform::replay::TapCheck close =
      platform::replay::checkTap(overlay.stage(), "//close", platform::replay::TapNeed::Handler);
  ASSERT_TRUE(close.ready) << close.reason;
  overlay.pointer(platform::Stage::PointerKind::Down, close.point);
  overlay.pointer(platform::Stage::PointerKind::Up, close.point);
  events.deliver();
  EXPECT_EQ(dismissed, 1);
  EXPECT_FALSE(overlay.blocking());
  EXPECT_FALSE(overlay.pointer(platform::Stage::PointerKind::Down, {400, 240}));  // the game's again
}

TEST(DesktopStandIns, TheVideoIsFilledOpensAndClosesAfterItsCountdown) {
  StandInOverlay overlay(800, 480);
  platform::EventQueue events;
  StandInVideoAdService videos(overlay, events);
  std::vector<platform::VideoAdEventType> seen;
  std::optional<platform::VideoAd> filled;
  auto s = videos.onEvent([&](const platform::VideoAdEvent& e) {
    seen.push_back(e.type);
    if (e.type == platform::VideoAdEventType::RequestFilled) filled = e.video;
  });
  videos.requestVideo("zone");
  overlay.advance(350);
  events.deliver();
  ASSERT_TRUE(filled.has_value());
  videos.show(*filled);
  events.deliver();
  EXPECT_TRUE(overlay.blocking());
  for (int second = 0; second < 4; ++second) overlay.advance(1000);
  events.deliver();
  EXPECT_TRUE(overlay.blocking()) << "closed before its countdown ran out";
  overlay.advance(1000);
  events.deliver();
  EXPECT_FALSE(overlay.blocking());
  std::vector<platform::VideoAdEventType> expected = {platform::VideoAdEventType::RequestFilled,
                                                      platform::VideoAdEventType::Opened,
                                                      platform::VideoAdEventType::Closed};
  EXPECT_EQ(seen, expected);
}

#endif
