// The desktop's own device services: where the record lives (XDG rules), the browser opener
// (shipped pages as file:// addresses of their copies, started without a shell, refusals said),
// and the stand-ins for advertisements and videos with their events.
#include <gtest/gtest.h>

#if TR_HAVE_DESKTOP
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "app/desktop/data_folder.h"
#include "app/desktop/desktop_browser.h"
#include "app/desktop/developer_log.h"
#include "app/desktop/stand_ins.h"
#include "app/temp_folder.h"
#include "platform/replay/tap_check.h"

using namespace app::desktop;

namespace {

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The opener runs detached: its file is awaited until it is there or five seconds have gone.
// The opener moves the file into place whole, so it is read once it exists.
bool appears(const std::filesystem::path& file, const std::function<bool(const std::string&)>& complete = nullptr) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    if (std::filesystem::exists(file) && (!complete || complete(readFile(file)))) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

std::string readWhenThere(const std::filesystem::path& file) {
  EXPECT_TRUE(appears(file)) << file << " was never written";
  return readFile(file);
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

namespace {

// An opener script that writes its argument count and arguments, one a line, into `out`.
std::filesystem::path writeOpener(const std::filesystem::path& at, const std::filesystem::path& out) {
  {
    std::ofstream s(at);
    s << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << out.string() << ".tmp' && mv '" << out.string() << ".tmp' '"
      << out.string() << "'\n";
  }
  chmod(at.c_str(), 0755);
  return at;
}

// An opener script that adds a line with its arguments to `out` each time it is started.
std::filesystem::path writeCountingOpener(const std::filesystem::path& at, const std::filesystem::path& out) {
  {
    std::ofstream s(at);
    s << "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" << out.string() << "'\n";
  }
  chmod(at.c_str(), 0755);
  return at;
}

// The file an address of the form file://PATH#FRAGMENT names, its escapes undone.
std::filesystem::path fileOf(std::string address) {
  address = address.substr(std::string("file://").size());
  address = address.substr(0, address.find('#'));
  std::string path;
  for (std::size_t i = 0; i < address.size(); ++i) {
    if (address[i] == '%' && i + 2 < address.size()) {
      path += char(std::stoi(address.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      path += address[i];
    }
  }
  return path;
}

// PATH for the test's own opener, put back when the test ends.
struct PathFirst {
  std::string saved;
  explicit PathFirst(const std::filesystem::path& dir) : saved(std::getenv("PATH") ? std::getenv("PATH") : "") {
    setenv("PATH", (dir.string() + ":" + saved).c_str(), 1);
  }
  ~PathFirst() { setenv("PATH", saved.c_str(), 1); }
};

}  // namespace

TEST(DesktopBrowserTest, AShippedPageReachesXdgOpenAsOneFileAddressOfItsCopy) {
  // A game folder whose name needs escaping, with the page and its fragment.
  app::TempFolder folder("tr-desktop-pages");
  const std::filesystem::path& dir = folder.path();
  auto game = dir / "twelve rooms";
  std::filesystem::create_directories(game / "docs" / "walkthrough");
  std::ofstream(game / "docs" / "walkthrough" / "level3.html") << "<p>room 3</p>\n";
  auto bin = dir / "bin";
  std::filesystem::create_directories(bin);
  auto out = dir / "args";
  writeOpener(bin / "xdg-open", out);
  PathFirst path(bin);

  DesktopBrowser browser(game.string());
  EXPECT_TRUE(browser.openInNewWindow("docs/walkthrough/level3.html#step4").opened);
  std::string args = readWhenThere(out);
  ASSERT_EQ(args.substr(0, 2), "1\n") << args;
  std::string address = args.substr(2, args.size() - 3);
  EXPECT_EQ(address.rfind("file:///", 0), 0u) << address;
  EXPECT_EQ(address.substr(address.size() - 6), "#step4") << address;
  EXPECT_NE(address.find("twelve%20rooms"), std::string::npos) << address;
  EXPECT_TRUE(std::filesystem::is_regular_file(fileOf(address))) << address;
  EXPECT_EQ(std::filesystem::canonical(fileOf(address)),
            std::filesystem::canonical(game / "docs/walkthrough/level3.html"));
}

TEST(DesktopBrowserTest, AWebAddressIsOneArgumentWithoutAShell) {
  app::TempFolder folder("tr-desktop-browser");
  const std::filesystem::path& dir = folder.path();
  auto out = dir / "args";
  auto opener = writeOpener(dir / "opener", out);
  DesktopBrowser browser(dir.string(), opener.string());
  // Every character here is one an address may carry, and each would mean something to a shell.
  const std::string address = "https://example.test/a;touch$IFS" + (dir / "pwned").string() + "&x=$(id)'q'";
  EXPECT_TRUE(browser.openInNewWindow(address).opened);
  EXPECT_EQ(readWhenThere(out), "1\n" + address + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST(DesktopBrowserTest, WhatCannotBeOpenedIsReportedAndTheOpenerNotStarted) {
  app::TempFolder folder("tr-desktop-refused");
  const std::filesystem::path& dir = folder.path();
  std::filesystem::create_directories(dir / "docs");
  auto out = dir / "starts";
  auto opener = writeCountingOpener(dir / "opener", out);
  struct Case {
    std::string address;
    std::string gameFolder;
    std::string why;
  };
  const Case cases[] = {
      {"file:///etc/passwd", dir.string(), "not an address the game may open"},
      {"http://example.test/", dir.string(), "not an address the game may open"},
      {"docs/../etc/passwd.html", dir.string(), "not an address the game may open"},
      {"docs/privacy.html", dir.string(), "no docs/privacy.html in"},
      {"docs/privacy.html", "", "the game's pages were not found"},
  };
  for (const Case& c : cases) {
    DesktopBrowser browser(c.gameFolder, opener.string());
    platform::PageOpened answer = browser.openInNewWindow(c.address);
    EXPECT_FALSE(answer.opened) << c.address;
    EXPECT_NE(answer.why.find(c.why), std::string::npos) << c.address << ": " << answer.why;
  }
  // One address it may open, through the same opener: once that one has arrived, an opener
  // started for any refused address, earlier, would have left its line before it.
  const std::string allowed = "https://example.test/allowed";
  ASSERT_TRUE(DesktopBrowser(dir.string(), opener.string()).openInNewWindow(allowed).opened);
  ASSERT_TRUE(appears(out, [&](const std::string& lines) { return lines.find(allowed) != std::string::npos; }));
  EXPECT_EQ(readFile(out), allowed + "\n") << "the opener was started for a refused address";

  // No opener at all: said at once, not left to a child that fails unseen.
  DesktopBrowser none(dir.string(), (dir / "no-such-opener").string());
  platform::PageOpened answer = none.openInNewWindow("https://example.test/");
  EXPECT_FALSE(answer.opened);
  EXPECT_NE(answer.why.find("cannot start"), std::string::npos) << answer.why;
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

TEST(DesktopStateFolder, FollowsTheXdgRules) {
  struct Case {
    const char* xdg;
    const char* home;
    std::optional<std::string> folder;
  };
  const Case cases[] = {
      {"/state/me", "/home/me", "/state/me/twelve-rooms"},
      {nullptr, "/home/me", "/home/me/.local/state/twelve-rooms"},
      {"relative/dir", "/home/me", "/home/me/.local/state/twelve-rooms"},
      {nullptr, nullptr, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(stateFolder(c.xdg, c.home), c.folder) << (c.xdg ? c.xdg : "(unset)");
}

// The developer lines go to the log file, appended across runs, and nothing reaches stderr.
TEST(DesktopDeveloperLog, WritesItsLinesToTheFileNotTheTerminal) {
  app::TempFolder folder("tr-devlog");
  const std::filesystem::path& dir = folder.path();
  std::string file = (dir / "deep" / "twelve-rooms.log").string();
  testing::internal::CaptureStderr();
  {
    DeveloperLog log(false, file);
    log.write("[ads] first");
    EXPECT_EQ(log.path(), file);
  }
  {
    DeveloperLog log(false, file);
    log.write("[ads] second");
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), "[ads] first\n[ads] second\n");

  testing::internal::CaptureStderr();
  DeveloperLog terminal(true, file);
  terminal.write("[ads] to the terminal");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[ads] to the terminal\n");
}
