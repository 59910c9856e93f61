#pragma once
// The desktop game in a window: what twelve-rooms does when started without a mode flag. The
// desktop front end (tr_desktop, under app/desktop/) defines runDesktop; a build without it uses
// app/desktop_unavailable.cpp, which says in one line that the window is not built and how to
// play headless.
#include <string>

#include "app/options.h"

namespace app {

// `artwork` is the folder the artwork is loaded from. Returns the program's exit code.
int runDesktop(const Options& options, const std::string& artwork);
// --pictures DIR: review pictures drawn without a display (the same front end provides them).
int runPictures(const Options& options, const std::string& artwork);

}  // namespace app
