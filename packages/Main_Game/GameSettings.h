#pragma once
// The publisher's settings, built into the game. Nothing else is configurable.
#include <array>
#include <string_view>

namespace game::settings {

// Pages that ship with the game, opened in the device's browser (relative to the game folder).
inline constexpr std::string_view kPrivacyPolicyAddress = "docs/privacy.html";

// One walkthrough page per level; entry 0 is unused.
inline constexpr std::array<std::string_view, 13> kWalkthroughAddresses = {
    "",
    "docs/walkthrough/level1.html",
    "docs/walkthrough/level2.html",
    "docs/walkthrough/level3.html",
    "docs/walkthrough/level4.html",
    "docs/walkthrough/level5.html",
    "docs/walkthrough/level6.html",
    "docs/walkthrough/level7.html",
    "docs/walkthrough/level8.html",
    "docs/walkthrough/level9.html",
    "docs/walkthrough/level10.html",
    "docs/walkthrough/level11.html",
    "docs/walkthrough/level12.html",
};

// Banner and interstitial unit ids: publisher number, a slash, slot number.
inline constexpr std::string_view kBannerUnitId = "4821730956/1001";
inline constexpr std::string_view kInterstitialUnitId = "4821730956/1002";

// Issued by the video-advertisement service.
inline constexpr std::string_view kVideoAdAppId = "app12rooms";
inline constexpr std::string_view kVideoAdZoneId = "vz12walk";

// The app's id in the store, for the rating prompt and the rating page.
inline constexpr std::string_view kRatingAppId = "twelverooms";
// The store's page for rating the app, opened in the browser where the device has no rating
// service of its own.
inline constexpr std::string_view kRatingPageAddress =
    "https://store.example.com/apps/details?id=twelverooms&show=reviews";

// What the rating prompt says, and when the service may show it: days after the first launch,
// launches before the first prompt, days to wait after "later".
inline constexpr std::string_view kRatingTitle = "Rate This App";
inline constexpr std::string_view kRatingMessage = "If you like this app, please rate it!";
inline constexpr std::string_view kRatingRateText = "Rate Now";
inline constexpr std::string_view kRatingLaterText = "Ask Me Later";
inline constexpr std::string_view kRatingNeverText = "Don't ask again";
inline constexpr int kRatingDaysUntilPrompt = 0;
inline constexpr int kRatingLaunchesUntilPrompt = 3;
inline constexpr int kRatingDaysUntilReminder = 0;

// The tag in front of the advertisement code's developer log lines.
inline constexpr std::string_view kAdLogTag = "[ads]";

}  // namespace game::settings
