#pragma once
// Replay commands that steer the service stand-ins: the device's lifecycle and network, and how
// the advertisement, video and rating services answer (see docs/replay-scripts.md).
#include <vector>

#include "platform/replay/runner.h"

namespace platform::replay {

// The rows of the driver's table for these commands.
std::vector<DriverWords::CommandRow> serviceWords();

}  // namespace platform::replay
