#pragma once
// The game in a desktop window, and the review pictures. Kept free of SDL types so the program's
// entry point can call it without SDL's headers.
#include <optional>
#include <string>

#include "platform/display/symbol.h"

namespace app::desktop {

struct DesktopSettings {
  bool standIns = false;             // draw stand-in ads, video and rating above the game
  bool exitAfterFirstFrame = false;  // measure the cold start (TR_EXIT_AFTER_FIRST_FRAME=1)
  std::string gameFolder;            // holds docs/, the pages the browser opens; empty: not found
  std::string recordTo;              // --record FILE: the session written there as a replay
  bool logToTerminal = false;        // --log: developer lines on stderr, not in the log file
};

// The settings the environment gives: TR_STAND_INS=1, TR_EXIT_AFTER_FIRST_FRAME=1.
DesktopSettings settingsFromEnvironment();

// Why no window can be opened here (no display named by the session), or nothing when one may.
std::optional<std::string> whyNoDisplay();
// Says in one line that there is no display and names the headless and browser ways to play.
int noDisplay(const char* why);

// Opens the window and plays until it is closed or the game exits. Returns the exit code; with no
// display it says so in one line (naming the other ways to play) and returns 1.
int runWindow(const platform::Library& library, const DesktopSettings& settings);

// One PNG of every view a player meets (view_walk.h: the rooms as the routes in `routesFolder`
// play them), written into `folder`. Returns the exit code; says what it wrote.
int writeReviewPictures(const platform::Library& library, const std::string& routesFolder, const std::string& folder);

}  // namespace app::desktop
