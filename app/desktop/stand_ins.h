#pragma once
// Stand-ins for the advertisement, video and rating services, drawn by the platform above the
// game, so that every path the game takes with a working service can be seen on a desktop:
// a banner strip at the bottom, a house interstitial with a close button, a video with a
// countdown, and a notice for the store's rating page. Turned on by TR_STAND_INS=1 or
// --stand-ins; by default the services say "not supported".
#include <functional>
#include <memory>
#include <string>

#include "platform/display/stage.h"
#include "platform/services/ad_service.h"
#include "platform/services/event_queue.h"
#include "platform/services/log.h"
#include "platform/services/rating.h"
#include "platform/services/video_ads.h"

namespace app::desktop {

// The layer above the game: its own little stage, drawn after the game's.
class StandInOverlay {
 public:
  StandInOverlay(double width, double height);
  ~StandInOverlay();

  platform::Stage& stage() { return *stage_; }
  void advance(double ms) { stage_->advance(ms); }
  // Runs `fn` after `ms` of real time.
  void after(double ms, std::function<void()> fn) { stage_->setTimeout(ms, std::move(fn)); }

  void setBanner(bool shown);
  void showInterstitial(std::function<void()> closed);
  void showVideo(int seconds, std::function<void()> ended);
  void notice(const std::string& text, double ms);

  // Anything of the layer is up (a banner, a full-screen stand-in, a notice).
  bool showing() const { return layer_ && layer_->numChildren() > 0; }
  // A full-screen stand-in is up: the game under it takes no pointer input.
  bool blocking() const { return full_ != nullptr; }
  // Pointer input in stage coordinates; true when the overlay took it.
  bool pointer(platform::Stage::PointerKind kind, platform::Point p);

 private:
  void countDown(int left, std::function<void()> ended);

  std::unique_ptr<platform::Library> library_;
  std::unique_ptr<platform::Stage> stage_;
  platform::ClipPtr layer_, banner_, full_, notice_;
  double width_, height_;
};

class StandInAdService final : public platform::AdService {
 public:
  StandInAdService(StandInOverlay& overlay, platform::EventQueue& events) : overlay_(overlay), events_(events) {}
  bool supported() const override { return true; }
  void initialise(std::string_view) override {}
  void showBanner(const platform::BannerPlacement&) override;
  void removeBanner() override { overlay_.setBanner(false); }
  platform::LoadError loadInterstitial(std::string_view unitId, platform::InterstitialMode mode) override;
  bool interstitialReady() const override { return ready_; }
  void showInterstitial() override;

 private:
  StandInOverlay& overlay_;
  platform::EventQueue& events_;
  bool loading_ = false, ready_ = false, showing_ = false;
};

class StandInVideoAdService final : public platform::VideoAdService {
 public:
  StandInVideoAdService(StandInOverlay& overlay, platform::EventQueue& queue) : overlay_(overlay), queue_(queue) {}
  bool supported() const override { return true; }
  void configure(const platform::VideoAdOptions&, std::string_view, std::string_view zoneId) override {
    zone_ = zoneId;
  }
  void requestVideo(std::string_view zoneId) override;
  void show(const platform::VideoAd& video) override;

 private:
  StandInOverlay& overlay_;
  platform::EventQueue& queue_;
  std::string zone_;
  int nextId_ = 1;
  bool showing_ = false;
};

class StandInRatingService final : public platform::RatingService {
 public:
  StandInRatingService(StandInOverlay& overlay, platform::Log& log) : overlay_(overlay), log_(log) {}
  bool supported() const override { return true; }
  std::string version() const override { return "desktop stand-in 1.0"; }
  void create(const platform::RatingPrompt&) override {}
  void appLaunched() override {}
  void openRatingPageNow() override;

 private:
  StandInOverlay& overlay_;
  platform::Log& log_;
};

}  // namespace app::desktop
