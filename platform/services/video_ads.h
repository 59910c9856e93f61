#pragma once
// The video advertisement service: one zone, videos requested one at a time,
// and typed events about requests and shown videos.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/event_queue.h"
#include "platform/services/event_signal.h"

namespace platform {

struct VideoAdOptions {
  bool consentRequired = false;  // consent is required under the data-protection rules
  std::string consent;           // the consent string
};

// A loaded video of a zone. Copies name the same video.
struct VideoAd {
  int id = 0;
  std::string zoneId;
  bool operator==(const VideoAd&) const = default;
};

enum class VideoAdEventType {
  Clicked,
  Closed,
  Expiring,
  InAppPurchase,
  LeftApp,
  Opened,
  RequestFilled,
  RequestNotFilled,
};

// An event names either a video (and through it its zone) or only a zone.
struct VideoAdEvent {
  VideoAdEventType type = VideoAdEventType::Opened;
  std::optional<VideoAd> video;
  std::optional<std::string> zoneId;
};

class VideoAdService {
 public:
  virtual ~VideoAdService() = default;

  virtual bool supported() const = 0;
  virtual void configure(const VideoAdOptions& options, std::string_view appId, std::string_view zoneId) = 0;
  // Asks for one video of the zone; a RequestFilled or RequestNotFilled event answers.
  virtual void requestVideo(std::string_view zoneId) = 0;
  // Every shown video is followed by a Closed event.
  virtual void show(const VideoAd& video) = 0;

  Subscription onEvent(std::function<void(const VideoAdEvent&)> h) { return events_.connect(std::move(h)); }

 protected:
  Signal<VideoAdEvent> events_;
};

// Shows nothing. Answers requests as it is told to, through the event queue.
class HeadlessVideoAdService final : public VideoAdService {
 public:
  enum class Answer {
    Fill,     // RequestFilled follows, with a new video
    NotFill,  // RequestNotFilled follows
    Wait,     // nothing follows until fillRequest() or refuseRequest()
  };

  explicit HeadlessVideoAdService(EventQueue& queue) : queue_(queue) {}

  bool supported() const override { return supported_; }
  void configure(const VideoAdOptions& options, std::string_view appId, std::string_view zoneId) override;
  void requestVideo(std::string_view zoneId) override;
  void show(const VideoAd& video) override;

  // Steering.
  // An unsupported service takes requests and answers none of them.
  void setSupported(bool supported) { supported_ = supported; }
  void setAnswer(Answer answer) { answer_ = answer; }
  // Answer the oldest request that waits. False when none waits.
  bool fillRequest();
  bool refuseRequest();
  // When on (the default), a shown video plays to its end at once; when off it
  // stays on screen until closeVideo().
  void setAutoClose(bool on) { autoClose_ = on; }
  bool closeVideo();
  // The loaded video runs out: Expiring is sent and the video can no longer play.
  bool expireVideo();
  // Sends an event of any type about the video on screen, else the loaded one,
  // else the configured zone (Clicked, InAppPurchase, LeftApp, ...).
  void sendEvent(VideoAdEventType type);

  // State and the call log.
  bool configured() const { return configured_; }
  const VideoAdOptions& options() const { return options_; }
  const std::string& appId() const { return appId_; }
  const std::string& zoneId() const { return zoneId_; }
  std::optional<VideoAd> loadedVideo() const { return loaded_; }
  std::optional<VideoAd> videoOnScreen() const { return showing_; }
  int waitingRequests() const { return int(waiting_.size()); }
  // One line per call: "configure <app> <zone>", "request <zone>",
  // "show <id>", "show <id> (not loaded)"; " (unsupported)" is added while unsupported.
  const std::vector<std::string>& calls() const { return calls_; }

 private:
  void record(std::string line);
  void answer(const std::string& zoneId, bool fill);
  bool answerOldest(bool fill);  // the request waiting longest, if any
  void post(VideoAdEvent event);

  EventQueue& queue_;
  bool supported_ = true;
  Answer answer_ = Answer::Fill;
  bool autoClose_ = true;

  bool configured_ = false;
  VideoAdOptions options_;
  std::string appId_, zoneId_;
  std::vector<std::string> waiting_;  // zones of requests told to Wait, oldest first
  std::optional<VideoAd> loaded_;
  std::optional<VideoAd> showing_;
  int nextId_ = 1;
  std::vector<std::string> calls_;
};

}  // namespace platform
