#pragma once
// Script commands that steer the service stand-ins: the device's lifecycle and network, and how
// the advertisement, video and rating services answer (see docs/replay-scripts.md).
#include "platform/script/script.h"
#include "platform/script/script_host.h"
#include "platform/services/services.h"

namespace platform {

StepResult steerServices(HeadlessServices& services, const Command& command);

}  // namespace platform
