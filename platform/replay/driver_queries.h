#pragma once
// The queries the driver answers by itself, from the display tree and the service stand-ins.
#include <string>
#include <vector>

#include "platform/display/stage.h"
#include "platform/replay/host.h"
#include "platform/services/services.h"

namespace platform::replay {

QueryResult driverQuery(Stage& stage, HeadlessServices& services, const std::string& name,
                        const std::vector<std::string>& args);

}  // namespace platform::replay
