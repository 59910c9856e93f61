#pragma once
// --headless --script FILE: plays a replay script against the program on simulated time.
#include <iosfwd>
#include <string>

#include "app/headless_app.h"
#include "app/options.h"

namespace app {

// Loads the artwork from `artwork`, opens the record in --storage DIR (or a fresh temporary
// folder), parses the whole script and plays it. Prints each problem to `err` as
// "FILE:LINE: why"; returns 0 when the script ran to its end, 1 otherwise. `screenshot` takes
// the pictures of `screenshot FILE.png` (empty: this build has no renderer).
int runHeadless(const Options& options, const std::string& artwork, const ScreenshotHook& screenshot, std::ostream& out,
                std::ostream& err);

}  // namespace app
