/*
 * Imitates a video ad provider with a small state machine: a request is filled, refused or left
 * waiting, a filled video is loaded, and a loaded one can be shown, closed or expired. State
 * changes at once, while the matching events go through the shared queue and reach listeners when
 * it is delivered. When unsupported, configuring, requesting and showing are only logged.
 */
#include "platform/services/video_ads.h"

#include <utility>

namespace platform {

void HeadlessVideoAdService::record(std::string line) {
  if (!supported_) line += " (unsupported)";
  calls_.push_back(std::move(line));
}

void HeadlessVideoAdService::post(VideoAdEvent event) {
  // The queued call holds a copy of the event but only a pointer to this service, which must still
  // exist at delivery.
  queue_.post([this, event = std::move(event)] { events_.emit(event); });
}

void HeadlessVideoAdService::configure(const VideoAdOptions& options, std::string_view appId, std::string_view zoneId) {
  record("configure " + std::string(appId) + " " + std::string(zoneId));
  if (!supported_) return;
  configured_ = true;
  options_ = options;
  appId_ = appId;
  zoneId_ = zoneId;
}

void HeadlessVideoAdService::requestVideo(std::string_view zoneId) {
  record("request " + std::string(zoneId));
  if (!supported_) return;
  switch (answer_) {
    case Answer::Fill:
      answer(std::string(zoneId), true);
      break;
    case Answer::NotFill:
      answer(std::string(zoneId), false);
      break;
    case Answer::Wait:
      // Waits here until fillRequest() or refuseRequest() answers it, oldest first.
      waiting_.emplace_back(zoneId);
      break;
  }
}

bool HeadlessVideoAdService::fillRequest() { return answerOldest(true); }

bool HeadlessVideoAdService::refuseRequest() { return answerOldest(false); }

bool HeadlessVideoAdService::answerOldest(bool fill) {
  if (waiting_.empty()) return false;
  std::string zone = std::move(waiting_.front());
  waiting_.erase(waiting_.begin());
  answer(zone, fill);
  return true;
}

void HeadlessVideoAdService::answer(const std::string& zoneId, bool fill) {
  if (!fill) {
    post({VideoAdEventType::RequestNotFilled, std::nullopt, zoneId});
    return;
  }
  // The video is loaded from the moment it is filled; a newer one replaces it.
  VideoAd video{nextId_++, zoneId};
  loaded_ = video;
  post({VideoAdEventType::RequestFilled, video, zoneId});
}

void HeadlessVideoAdService::show(const VideoAd& video) {
  // Worked out before any state changes: the video must equal the loaded one, and no other may be
  // showing.
  bool playable = supported_ && loaded_ && *loaded_ == video && !showing_;
  record("show " + std::to_string(video.id) + (playable || !supported_ ? "" : " (not loaded)"));
  if (!supported_) return;
  if (!playable) {
    // Even a video that cannot play is closed at once: the game waits for Closed.
    post({VideoAdEventType::Closed, video, video.zoneId});
    return;
  }
  // Showing uses the video up, so a second show() of it is answered with Closed alone.
  loaded_.reset();
  showing_ = video;
  post({VideoAdEventType::Opened, video, video.zoneId});
  if (autoClose_) closeVideo();
}

bool HeadlessVideoAdService::closeVideo() {
  if (!showing_) return false;
  VideoAd video = *showing_;
  // Cleared before the event is posted, so closing again returns false and posts nothing.
  showing_.reset();
  post({VideoAdEventType::Closed, video, video.zoneId});
  return true;
}

bool HeadlessVideoAdService::expireVideo() {
  if (!loaded_) return false;
  VideoAd video = *loaded_;
  loaded_.reset();
  post({VideoAdEventType::Expiring, video, video.zoneId});
  return true;
}

void HeadlessVideoAdService::sendEvent(VideoAdEventType type) {
  // The showing video takes precedence over a loaded one; with neither, the event carries the
  // configured zone. Neither slot is changed.
  std::optional<VideoAd> video = showing_ ? showing_ : loaded_;
  if (video) {
    post({type, video, video->zoneId});
  } else {
    post({type, std::nullopt, zoneId_});
  }
}

}  // namespace platform
