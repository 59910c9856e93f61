#include "platform/services/event_queue.h"

#include <utility>

namespace platform {

void EventQueue::post(std::function<void()> event) {
  if (event) events_.push_back(std::move(event));
}

std::size_t EventQueue::deliver() {
  std::size_t due = events_.size();
  std::size_t ran = 0;
  while (ran < due && !events_.empty()) {
    // Taken off before it runs, so a throwing event is not run again.
    std::function<void()> event = std::move(events_.front());
    events_.pop_front();
    ++ran;
    event();
  }
  return ran;
}

}  // namespace platform
