#pragma once
// Replay commands that steer the service stand-ins: the device's lifecycle and network, and how
// the advertisement, video and rating services answer (see docs/replay-scripts.md).
#include "platform/replay/host.h"
#include "platform/replay/replay.h"
#include "platform/services/services.h"

namespace platform::replay {

StepResult steerServices(HeadlessServices& services, const Command& command);

}  // namespace platform::replay
