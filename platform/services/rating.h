#pragma once
// The rating-prompt service. The game only creates the prompt and reports the
// app's launches; whether and when the prompt comes up is the service's call.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/event_queue.h"
#include "platform/services/event_signal.h"

namespace platform {

struct RatingPrompt {
  std::string appId;
  std::string title;
  std::string message;
  std::string rateText, laterText, neverText;  // the three buttons
  // When the prompt may come up: days after the first launch, reported launches
  // before the first prompt, and days to wait after "later".
  int daysUntilPrompt = 0;
  int launchesUntilPrompt = 0;
  int daysUntilReminder = 0;
};

class RatingService {
 public:
  virtual ~RatingService() = default;

  virtual bool supported() const = 0;
  virtual std::string version() const = 0;
  virtual void create(const RatingPrompt& prompt) = 0;
  virtual void appLaunched() = 0;
  // Opens the app's rating page in the store, without the prompt.
  virtual void openRatingPageNow() = 0;

  Subscription onRateChosen(std::function<void()> h) { return rate_.connect(std::move(h)); }
  Subscription onLaterChosen(std::function<void()> h) { return later_.connect(std::move(h)); }
  Subscription onNeverChosen(std::function<void()> h) { return never_.connect(std::move(h)); }
  Subscription onPromptShown(std::function<void()> h) { return shown_.connect(std::move(h)); }
  Subscription onNetworkUnavailable(std::function<void()> h) { return unavailable_.connect(std::move(h)); }

 protected:
  Signal<> rate_;
  Signal<> later_;
  Signal<> never_;
  Signal<> shown_;
  Signal<> unavailable_;
};

// Headless devices have no calendar, so only launches count: the prompt comes
// up at the launch that brings the count to launchesUntilPrompt (at once, on
// the first launch, when that is 0), then waits for the script to choose a button.
// "Later" starts the count again; "rate" and "never" end the prompting for good.
// While offline, a due prompt sends "network unavailable" instead and stays due.
class HeadlessRatingService final : public RatingService {
 public:
  explicit HeadlessRatingService(EventQueue& events) : events_(events) {}

  bool supported() const override { return supported_; }
  std::string version() const override { return "headless 1.0"; }
  void create(const RatingPrompt& prompt) override;
  void appLaunched() override;
  void openRatingPageNow() override;

  // Steering.
  void setSupported(bool supported) { supported_ = supported; }
  void setOnline(bool online) { online_ = online; }
  // Brings the prompt up now if one was created and it is not up yet.
  bool showPrompt();
  // A button of the prompt on screen. False when no prompt is up.
  bool chooseRate();
  bool chooseLater();
  bool chooseNever();

  // State and the call log.
  bool created() const { return created_; }
  const RatingPrompt& prompt() const { return prompt_; }
  bool promptUp() const { return promptUp_; }
  int launchesCounted() const { return launches_; }
  int ratingPagesOpened() const { return pagesOpened_; }
  // One line per call: "create <app id>", "app launched", "open rating page";
  // " (unsupported)" is added while unsupported.
  const std::vector<std::string>& calls() const { return calls_; }

 private:
  void record(std::string line);
  bool choose(Signal<>& button);

  EventQueue& events_;
  bool supported_ = true;
  bool online_ = true;
  bool created_ = false;
  RatingPrompt prompt_;
  int launches_ = 0;
  bool promptUp_ = false;
  bool finished_ = false;  // rated, or never again
  int pagesOpened_ = 0;
  std::vector<std::string> calls_;
};

}  // namespace platform
