/*
 * Stands in for a sound device by logging each play and stop as a line of text and keeping a list
 * of what would be sounding. Start counts are kept apart from that list, so stopping or ending a
 * sound does not lower them.
 */
#include "platform/services/sound.h"

#include <algorithm>

namespace platform {

bool HeadlessSound::has(std::string_view name) const { return !library_ || library_->find(name) != library_->end(); }

SoundChannel HeadlessSound::play(std::string_view name, int loops) {
  loops = std::max(loops, 1);
  std::string line = "play " + std::string(name);
  if (loops != 1) line += " x" + std::to_string(loops);
  if (!has(name)) {
    // A missing sound is logged, but takes no channel number and does not count as started.
    calls_.push_back(line + " (missing)");
    return 0;
  }
  calls_.push_back(line);
  ++started_[std::string(name)];
  SoundChannel channel = next_++;
  playing_.push_back({channel, std::string(name), loops});
  return channel;
}

void HeadlessSound::stopAll() {
  calls_.push_back("stop all");
  playing_.clear();
}

void HeadlessSound::end(SoundChannel channel) {
  std::erase_if(playing_, [&](const Playing& p) { return p.channel == channel; });
}

bool HeadlessSound::isPlaying(std::string_view name) const {
  return std::any_of(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.name == name; });
}

int HeadlessSound::plays(std::string_view name) const {
  auto it = started_.find(name);
  return it == started_.end() ? 0 : it->second;
}

}  // namespace platform
