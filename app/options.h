#pragma once
// The command line of twelve-rooms.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  enum class Mode { Desktop, Headless, CheckAssets, Pictures, Help, SaveLoop };
  Mode mode = Mode::Desktop;
  std::string script;                  // --script FILE
  std::optional<std::string> storage;  // --storage DIR (none: a fresh temporary folder)
  std::vector<std::string> trace;      // --trace a,b: debug channels written to stderr
  std::optional<std::string> assets;   // --assets DIR, or the folder after --check-assets
  bool artworkOnly = false;            // --artwork-only: the artwork without the game's code
  std::string pictures;                // --pictures DIR: review pictures of every screen and scene
  bool standIns = false;               // --stand-ins: the window draws stand-in ads, video, rating
  bool log = false;                    // --log: the window's developer log goes to stderr
  std::string saveLoop;                // --save-loop DIR: saves in DIR until killed (app/save_loop.h)
  std::string record;                  // --record FILE: the window's session written as a replay
};

struct ParsedOptions {
  std::optional<Options> options;
  std::string error;  // when the command line is wrong: one line saying what
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
std::string usage();

// The debug channels --trace accepts.
const std::vector<std::string>& traceChannels();

}  // namespace app
