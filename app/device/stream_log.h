#pragma once
// The developer log of a real device: one line each to a stream (the terminal's stderr).
#include <ostream>

#include "platform/services/log.h"

namespace app::device {

class StreamLog final : public platform::Log {
 public:
  explicit StreamLog(std::ostream& out) : out_(out) {}
  void write(std::string_view line) override { out_ << line << '\n' << std::flush; }

 private:
  std::ostream& out_;
};

}  // namespace app::device
