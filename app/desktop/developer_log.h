#pragma once
// The window's developer log: lines a player never sees (the advertisement and level lines).
// They go to stderr when asked for (--log), otherwise to a log file in the XDG state folder,
// opened at the first line; without a folder or a file they are dropped.
#include <fstream>
#include <optional>
#include <string>

#include "platform/services/log.h"

namespace app::desktop {

class DeveloperLog final : public platform::Log {
 public:
  // toTerminal: stderr. Otherwise `file` (none: $XDG_STATE_HOME/twelve-rooms/twelve-rooms.log).
  explicit DeveloperLog(bool toTerminal, std::optional<std::string> file = std::nullopt);
  void write(std::string_view line) override;
  // The file written to, once the first line has opened it ("" before, or when it cannot).
  const std::string& path() const { return path_; }

 private:
  bool toTerminal_;
  std::optional<std::string> file_;
  std::ofstream out_;
  std::string path_;
  bool tried_ = false;
};

}  // namespace app::desktop
