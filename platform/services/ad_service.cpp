/*
 * Imitates an advertisement service: calls are logged, and answers are posted to the event queue,
 * so listeners hear them only when the queue is delivered. An interstitial moves from loading to
 * ready to showing, tracked by three flags that queued events check again when they run, since
 * calls made in between may have changed them. The banner has its own, simpler state.
 */
#include "platform/services/ad_service.h"

#include <utility>

namespace platform {

void HeadlessAdService::record(std::string line) {
  if (!supported_) line += " (unsupported)";
  calls_.push_back(std::move(line));
}

void HeadlessAdService::initialise(std::string_view bannerUnitId) {
  record("initialise " + std::string(bannerUnitId));
  if (supported_) unitId_ = bannerUnitId;
}

void HeadlessAdService::showBanner(const BannerPlacement& placement) {
  record("show banner");
  if (!supported_) return;
  // Counts as shown from the request on, before any event; with Wait it stays so and nothing is
  // posted.
  bannerShown_ = true;
  placement_ = placement;
  if (bannerAnswer_ == Answer::Fill) {
    events_.post([this] { received_.emit(AdReceived{false, kBannerWidth, kBannerHeight}); });
  } else if (bannerAnswer_ == Answer::Fail) {
    failBanner(bannerReason_);
  }
}

void HeadlessAdService::removeBanner() {
  record("remove banner");
  if (supported_) bannerShown_ = false;
}

void HeadlessAdService::failBanner(std::string reason) {
  events_.post([this, failure = AdFailure{std::move(reason), false}] {
    // Changed on delivery rather than now, so the banner goes down just before listeners hear of
    // the failure.
    bannerShown_ = false;
    failed_.emit(failure);
  });
}

LoadError HeadlessAdService::loadInterstitial(std::string_view unitId, InterstitialMode mode) {
  std::string error;
  // A set refusal wins over the other reasons. A refused load returns before touching the flags or
  // the generation, so an earlier load still gets its answer.
  if (refusal_) {
    error = *refusal_;
  } else if (!supported_) {
    error = "advertisements are not supported on this device";
  } else if (showing_) {
    error = "an interstitial is still on screen";
  }
  if (!error.empty()) {
    calls_.push_back("load refused: " + error);
    return error;
  }
  record("load interstitial " + std::string(unitId) + (mode == InterstitialMode::Hold ? " hold" : " show"));
  loading_ = true;
  ready_ = false;
  mode_ = mode;
  // If load 1 is queued and load 2 starts before delivery, the event carrying 1 no longer matches
  // 2 and is dropped.
  int generation = ++loadGeneration_;
  if (interstitialAnswer_ != Answer::Wait) {
    // Answer and reason are copied now, so steering the service later does not alter a request
    // already made.
    events_.post([this, generation, answer = interstitialAnswer_, reason = interstitialReason_] {
      if (generation == loadGeneration_ && loading_) settleLoad(answer, reason);
    });
  }
  return std::nullopt;
}

bool HeadlessAdService::completeLoad() {
  if (!loading_) return false;
  // Two calls before a delivery both return true, but the second event finds loading_ false and
  // does nothing.
  events_.post([this, generation = loadGeneration_] {
    if (generation == loadGeneration_ && loading_) settleLoad(Answer::Fill, "");
  });
  return true;
}

bool HeadlessAdService::failLoad(std::string reason) {
  if (!loading_) return false;
  events_.post([this, generation = loadGeneration_, reason = std::move(reason)] {
    if (generation == loadGeneration_ && loading_) settleLoad(Answer::Fail, reason);
  });
  return true;
}

void HeadlessAdService::settleLoad(Answer answer, const std::string& reason) {
  loading_ = false;
  if (answer == Answer::Fail) {
    ready_ = false;
    failed_.emit(AdFailure{reason, true});
    return;
  }
  ready_ = true;
  received_.emit(AdReceived{true, kInterstitialWidth, kInterstitialHeight});
  // Checked again after the emit, because a handler may have shown the interstitial itself or
  // begun another load, either of which clears ready_.
  if (mode_ == InterstitialMode::ShowWhenLoaded && ready_ && !showing_) present();
}

void HeadlessAdService::showInterstitial() {
  // When unsupported, the call goes on to record(), which marks the log line.
  if (supported_ && !ready_) {
    calls_.push_back("show interstitial (none ready)");
    return;
  }
  record("show interstitial");
  if (supported_) present();
}

void HeadlessAdService::present() {
  // One load allows one showing; the next needs a new load.
  ready_ = false;
  showing_ = true;
  events_.post([this] { presented_.emit(); });
  if (autoDismiss_) {
    events_.post([this] {
      if (!showing_) return;  // the script dismissed it first
      showing_ = false;
      dismissed_.emit();
    });
  }
}

bool HeadlessAdService::dismiss() {
  if (!showing_) return false;
  showing_ = false;
  events_.post([this] { dismissed_.emit(); });
  return true;
}

void HeadlessAdService::leaveApplication() {
  events_.post([this] { leftApplication_.emit(); });
}

void HeadlessAdService::setBannerAnswer(Answer answer, std::string reason) {
  bannerAnswer_ = answer;
  bannerReason_ = std::move(reason);
}

void HeadlessAdService::setInterstitialAnswer(Answer answer, std::string reason) {
  interstitialAnswer_ = answer;
  interstitialReason_ = std::move(reason);
}

}  // namespace platform
