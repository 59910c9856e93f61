/*
 * Simulates a rating prompt as a few flags and a launch counter, with outcomes posted to the event
 * queue. Creating a prompt resets that state, launches advance it, and a button choice takes the
 * prompt down.
 */
#include "platform/services/rating.h"

#include <utility>

namespace platform {

void HeadlessRatingService::record(std::string line) {
  if (!supported_) line += " (unsupported)";
  calls_.push_back(std::move(line));
}

void HeadlessRatingService::create(const RatingPrompt& prompt) {
  record("create " + prompt.appId);
  if (!supported_) return;
  created_ = true;
  prompt_ = prompt;
  launches_ = 0;
  promptUp_ = false;
  finished_ = false;
}

void HeadlessRatingService::appLaunched() {
  record("app launched");
  if (!supported_ || !created_ || finished_ || promptUp_) return;
  ++launches_;
  // With a threshold of 3, the third launch prompts. Using >= lets a prompt missed offline be
  // tried again at the fourth.
  if (launches_ >= prompt_.launchesUntilPrompt) showPrompt();
}

bool HeadlessRatingService::showPrompt() {
  if (!supported_ || !created_ || promptUp_) return false;
  if (!online_) {
    events_.post([this] { unavailable_.emit(); });
    return false;
  }
  promptUp_ = true;
  events_.post([this] { shown_.emit(); });
  return true;
}

bool HeadlessRatingService::choose(Signal<>& button) {
  if (!promptUp_) return false;
  promptUp_ = false;
  // The signal is captured by reference and emitted later, so it must be a member that outlives
  // the queued event, not a temporary.
  events_.post([&button] { button.emit(); });
  return true;
}

bool HeadlessRatingService::chooseRate() {
  if (!choose(rate_)) return false;
  finished_ = true;
  return true;
}

bool HeadlessRatingService::chooseLater() {
  if (!choose(later_)) return false;
  launches_ = 0;
  return true;
}

bool HeadlessRatingService::chooseNever() {
  if (!choose(never_)) return false;
  finished_ = true;
  return true;
}

void HeadlessRatingService::openRatingPageNow() {
  record("open rating page");
  if (supported_) ++pagesOpened_;
}

}  // namespace platform
