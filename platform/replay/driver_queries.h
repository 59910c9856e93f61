#pragma once
// The queries the driver answers by itself, from the display tree and the service stand-ins.
#include <vector>

#include "platform/replay/runner.h"

namespace platform::replay {

// The rows of the driver's table for these queries.
std::vector<DriverWords::QueryRow> driverQueries();

}  // namespace platform::replay
