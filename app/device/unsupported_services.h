#pragma once
// Advertisement, video and rating services for devices that have none: a desktop window or a
// browser page reaches no advertisement network, so each says "not supported" and the game
// takes its unsupported paths (logs the set-ups, skips showing, still tries the loads).
#include "platform/services/ad_service.h"
#include "platform/services/rating.h"
#include "platform/services/video_ads.h"

namespace app::device {

class UnsupportedAdService final : public platform::AdService {
 public:
  bool supported() const override { return false; }
  void initialise(std::string_view) override {}
  void showBanner(const platform::BannerPlacement&) override {}
  void removeBanner() override {}
  platform::LoadError loadInterstitial(std::string_view, platform::InterstitialMode) override {
    return std::string("advertisements are not supported on this device");
  }
  bool interstitialReady() const override { return false; }
  void showInterstitial() override {}
};

// Takes requests and answers none of them, as an unsupported service does.
class UnsupportedVideoAdService final : public platform::VideoAdService {
 public:
  bool supported() const override { return false; }
  void configure(const platform::VideoAdOptions&, std::string_view, std::string_view) override {}
  void requestVideo(std::string_view) override {}
  void show(const platform::VideoAd&) override {}
};

class UnsupportedRatingService final : public platform::RatingService {
 public:
  bool supported() const override { return false; }
  std::string version() const override { return "none"; }
  void create(const platform::RatingPrompt&) override {}
  void appLaunched() override {}
  void openRatingPageNow() override {}
};

}  // namespace app::device
