#pragma once
// The banner and interstitial advertisement service.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/event_queue.h"
#include "platform/services/event_signal.h"

namespace platform {

enum class BannerKind { Standard, AdaptiveFullWidth };
enum class BannerHorizontal { Left, Centre, Right };
enum class BannerVertical { Top, Bottom };

struct BannerPlacement {
  BannerKind kind = BannerKind::AdaptiveFullWidth;
  BannerHorizontal horizontal = BannerHorizontal::Centre;
  BannerVertical vertical = BannerVertical::Bottom;
};

enum class InterstitialMode { ShowWhenLoaded, Hold };

// Empty when a load has started; otherwise why the service refused it at once.
using LoadError = std::optional<std::string>;

struct AdFailure {
  std::string reason;
  bool interstitial = false;  // false: the banner failed
};

struct AdReceived {
  bool interstitial = false;
  int width = 0, height = 0;
};

class AdService {
 public:
  virtual ~AdService() = default;

  virtual bool supported() const = 0;
  virtual void initialise(std::string_view bannerUnitId) = 0;
  virtual void showBanner(const BannerPlacement& placement) = 0;
  virtual void removeBanner() = 0;
  [[nodiscard]] virtual LoadError loadInterstitial(std::string_view unitId, InterstitialMode mode) = 0;
  virtual bool interstitialReady() const = 0;
  // Shows the held interstitial; does nothing when none is ready.
  virtual void showInterstitial() = 0;

  Subscription onFailedToReceive(std::function<void(const AdFailure&)> h) { return failed_.connect(std::move(h)); }
  Subscription onReceived(std::function<void(const AdReceived&)> h) { return received_.connect(std::move(h)); }
  Subscription onScreenPresented(std::function<void()> h) { return presented_.connect(std::move(h)); }
  Subscription onScreenDismissed(std::function<void()> h) { return dismissed_.connect(std::move(h)); }
  Subscription onLeftApplication(std::function<void()> h) { return leftApplication_.connect(std::move(h)); }

 protected:
  Signal<AdFailure> failed_;
  Signal<AdReceived> received_;
  Signal<> presented_;
  Signal<> dismissed_;
  Signal<> leftApplication_;
};

// Shows nothing. Answers each request as it is told to, through the event queue;
// an interstitial counts as ready only once its "received" event is delivered.
class HeadlessAdService final : public AdService {
 public:
  // How the next banner or interstitial request is answered.
  enum class Answer {
    Fill,  // "received" follows
    Fail,  // "failed to receive" follows, with failReason()
    Wait,  // nothing follows: an interstitial waits for completeLoad() or failLoad()
  };

  static constexpr int kBannerWidth = 800, kBannerHeight = 50;
  static constexpr int kInterstitialWidth = 800, kInterstitialHeight = 480;

  explicit HeadlessAdService(EventQueue& events) : events_(events) {}

  bool supported() const override { return supported_; }
  void initialise(std::string_view bannerUnitId) override;
  void showBanner(const BannerPlacement& placement) override;
  void removeBanner() override;
  LoadError loadInterstitial(std::string_view unitId, InterstitialMode mode) override;
  bool interstitialReady() const override { return supported_ && ready_; }
  void showInterstitial() override;

  // Steering.
  void setSupported(bool supported) { supported_ = supported; }
  void setBannerAnswer(Answer answer, std::string reason = "No fill");
  void setInterstitialAnswer(Answer answer, std::string reason = "No fill");
  // Every load is refused at once with this error until acceptLoads().
  void refuseLoads(std::string error) { refusal_ = std::move(error); }
  void acceptLoads() { refusal_.reset(); }
  // Settles a load that was told to Wait. False when no load waits.
  bool completeLoad();
  bool failLoad(std::string reason);
  // When on (the default), a shown interstitial is closed again at once, as by a
  // player who closes it; when off, it stays up until dismiss().
  void setAutoDismiss(bool on) { autoDismiss_ = on; }
  bool dismiss();
  // The player taps the advertisement and leaves the app.
  void leaveApplication();
  // A banner failure that comes by itself, as when a shown banner drops out.
  void failBanner(std::string reason);

  // State and the call log.
  const std::string& initialisedWith() const { return unitId_; }
  bool bannerShown() const { return bannerShown_; }
  const BannerPlacement& bannerPlacement() const { return placement_; }
  bool interstitialLoading() const { return loading_; }
  bool interstitialShowing() const { return showing_; }
  // One line per call: "initialise <id>", "show banner", "remove banner",
  // "load interstitial <id> hold|show", "load refused: <error>", "show interstitial",
  // "show interstitial (none ready)"; a call made while unsupported ends in " (unsupported)".
  const std::vector<std::string>& calls() const { return calls_; }

 private:
  void record(std::string line);
  void settleLoad(Answer answer, const std::string& reason);
  void present();

  EventQueue& events_;
  bool supported_ = true;
  Answer bannerAnswer_ = Answer::Fill;
  std::string bannerReason_ = "No fill";
  Answer interstitialAnswer_ = Answer::Fill;
  std::string interstitialReason_ = "No fill";
  std::optional<std::string> refusal_;
  bool autoDismiss_ = true;

  std::string unitId_;
  bool bannerShown_ = false;
  BannerPlacement placement_;
  bool loading_ = false;
  InterstitialMode mode_ = InterstitialMode::Hold;
  int loadGeneration_ = 0;  // a newer load makes the answer to an older one void
  bool ready_ = false;
  bool showing_ = false;
  std::vector<std::string> calls_;
};

}  // namespace platform
