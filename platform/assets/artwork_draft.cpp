/*
 * Stores error lines up to a limit but goes on counting past it, so that take() can sum up the
 * rest: 103 errors end in "... and 3 more errors".
 */
#include "platform/assets/artwork_draft.h"

namespace platform::artwork {

void ErrorSink::add(const std::string& file, int line, const std::string& message) {
  ++count_;
  if (lines_.size() < kLimit) {
    lines_.push_back(line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message);
  }
}

std::vector<std::string> ErrorSink::take() {
  std::vector<std::string> out = std::move(lines_);
  if (count_ > out.size()) out.push_back("... and " + std::to_string(count_ - out.size()) + " more errors");
  lines_.clear();
  count_ = 0;
  return out;
}

}  // namespace platform::artwork
