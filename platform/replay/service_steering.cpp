#include "platform/replay/service_steering.h"

namespace platform::replay {

namespace {

using Ad = HeadlessAdService::Answer;
using Video = HeadlessVideoAdService::Answer;

// The reason a failed advertisement gives, as the ad network words it.
constexpr const char* kNoFill = "No fill";

StepResult unless(bool done, const std::string& why) { return done ? StepResult::success() : StepResult::failure(why); }

StepResult interstitial(HeadlessAdService& ads, const std::string& how) {
  if (how == "fill")
    ads.setInterstitialAnswer(Ad::Fill);
  else if (how == "fail")
    ads.setInterstitialAnswer(Ad::Fail, kNoFill);
  else if (how == "wait")
    ads.setInterstitialAnswer(Ad::Wait);
  else if (how == "load-now")
    return unless(ads.completeLoad(), "interstitial load-now: no interstitial load is waiting");
  else if (how == "fail-now")
    return unless(ads.failLoad(kNoFill), "interstitial fail-now: no interstitial load is waiting");
  else if (how == "stay")
    ads.setAutoDismiss(false);
  else if (how == "dismiss")
    return unless(ads.dismiss(), "interstitial dismiss: no interstitial is on screen");
  return StepResult::success();
}

StepResult banner(HeadlessAdService& ads, const std::string& how) {
  if (how == "fill")
    ads.setBannerAnswer(Ad::Fill);
  else if (how == "fail")
    ads.setBannerAnswer(Ad::Fail, kNoFill);
  else if (how == "wait")
    ads.setBannerAnswer(Ad::Wait);
  else if (how == "drop")
    ads.failBanner(kNoFill);
  return StepResult::success();
}

StepResult video(HeadlessVideoAdService& v, const std::string& how) {
  if (how == "fill")
    v.setAnswer(Video::Fill);
  else if (how == "no-fill")
    v.setAnswer(Video::NotFill);
  else if (how == "wait")
    v.setAnswer(Video::Wait);
  else if (how == "fill-now")
    return unless(v.fillRequest(), "video fill-now: no video request is waiting");
  else if (how == "no-fill-now")
    return unless(v.refuseRequest(), "video no-fill-now: no video request is waiting");
  else if (how == "expire")
    return unless(v.expireVideo(), "video expire: no video is loaded");
  else if (how == "stay")
    v.setAutoClose(false);
  else if (how == "close")
    return unless(v.closeVideo(), "video close: no video is on screen");
  return StepResult::success();
}

StepResult rating(HeadlessRatingService& r, const std::string& how) {
  if (how == "rate") return unless(r.chooseRate(), "rating rate: no rating prompt is up");
  if (how == "later") return unless(r.chooseLater(), "rating later: no rating prompt is up");
  if (how == "never") return unless(r.chooseNever(), "rating never: no rating prompt is up");
  if (how == "show") return unless(r.showPrompt(), "rating show: no prompt was created, or it is up already");
  if (how == "offline")
    r.setOnline(false);
  else if (how == "online")
    r.setOnline(true);
  return StepResult::success();
}

StepResult support(HeadlessServices& s, const std::string& which, bool on) {
  if (which == "ads")
    s.ads.setSupported(on);
  else if (which == "video")
    s.videoAds.setSupported(on);
  else if (which == "rating")
    s.rating.setSupported(on);
  return StepResult::success();
}

}  // namespace

StepResult steerServices(HeadlessServices& s, const Command& c) {
  const auto& a = c.args;
  if (c.name == "background")
    s.lifecycle.goToBackground();
  else if (c.name == "foreground")
    s.lifecycle.comeBack();
  else if (c.name == "launch")
    s.lifecycle.fireLaunch();
  else if (c.name == "key")
    s.lifecycle.fireKey(a[0]);
  else if (c.name == "architecture")
    s.lifecycle.setProcessorArchitecture(a[0]);
  else if (c.name == "network") {
    if (a[0] == "on")
      s.network.setAllActive(true);
    else if (a[0] == "off")
      s.network.setAllActive(false);
    else
      s.network.withdrawList();
  } else if (c.name == "interstitial")
    return interstitial(s.ads, a[0]);
  else if (c.name == "banner")
    return banner(s.ads, a[0]);
  else if (c.name == "video")
    return video(s.videoAds, a[0]);
  else if (c.name == "rating")
    return rating(s.rating, a[0]);
  else if (c.name == "unsupported")
    return support(s, a[0], false);
  else if (c.name == "supported")
    return support(s, a[0], true);
  else
    return StepResult::failure("'" + c.name + "' is not a command of the driver");
  return StepResult::success();
}

}  // namespace platform::replay
