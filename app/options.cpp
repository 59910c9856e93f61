/*
 * Turns the command line into an Options value or a one-line error, and writes the usage text.
 * parseOptions() reads the words from left to right, then checks the combinations once all are
 * known, so the order of the options does not matter to those checks. The trace channel list is
 * shared by the check of --trace, its error message and the usage text, so a channel added there
 * shows up in all three.
 */
#include "app/options.h"

#include <algorithm>

namespace app {

const std::vector<std::string>& traceChannels() {
  static const std::vector<std::string> channels{"timeline", "taps", "timers", "state", "script"};
  return channels;
}

namespace {
// "timeline, taps, ...": the channels as the usage text and the error name them.
std::string channelList() {
  std::string out;
  for (const std::string& ch : traceChannels()) out += (out.empty() ? "" : ", ") + ch;
  return out;
}
}  // namespace

std::string usage() {
  return "usage:\n"
         "  twelve-rooms [--record FILE]         play the game in a window (--record writes the\n"
         "                                       session as a replay to play headless)\n"
         "  twelve-rooms --headless --script FILE [--storage DIR] [--trace CHANNELS] [--assets DIR]\n"
         "                                       play a replay script on simulated time\n"
         "                                       (docs/replay-scripts.md); --artwork-only plays it\n"
         "                                       on the artwork alone, without the game's code\n"
         "  twelve-rooms --check-assets [DIR]    check the artwork files (default: assets/)\n"
         "  twelve-rooms --pictures DIR          a PNG of every screen and of each room as its route\n"
         "                                       plays it (the close-ups, the clues) into DIR, for review\n"
         "  twelve-rooms --stand-ins             the window with stand-in advertisements, video and\n"
         "                                       rating drawn above the game (or TR_STAND_INS=1)\n"
         "  twelve-rooms --log                   the window's developer log on stderr (otherwise in\n"
         "                                       $XDG_STATE_HOME/twelve-rooms/twelve-rooms.log)\n"
         "trace channels: " +
         channelList() + " (comma separated)\n";
}

namespace {

// Keeps empty pieces: "taps,,state" gives "taps", "" and "state", and an empty string gives one
// empty piece. The result therefore has one piece more than there are commas.
std::vector<std::string> splitCommas(const std::string& s) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t comma = s.find(',', start);
    out.push_back(s.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
  ParsedOptions out;
  Options o;
  bool headless = false, check = false;
  // Returns with `options` still unset, which is how the caller tells an error from a good command
  // line.
  auto fail = [&](std::string why) {
    out.error = std::move(why);
    return out;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next word as the option's value and moves `i` past it. On false neither `i` nor
    // `into` has changed, so a following option is read as such in the next round. Only a leading
    // "--" marks an option here: "-x" is taken as a value.
    auto value = [&](std::string& into) {
      // An empty name would mean the current folder to some calls and nothing to others.
      if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) return false;
      into = args[++i];
      return true;
    };
    std::string v;
    // Help wins over the words after it, which are not read; a mistake before it has already been
    // reported.
    if (a == "--help" || a == "-h") {
      o.mode = Options::Mode::Help;
      out.options = o;
      return out;
    } else if (a == "--headless") {
      headless = true;
    } else if (a == "--script") {
      if (!value(o.script)) return fail("--script needs a file");
    } else if (a == "--storage") {
      if (!value(v)) return fail("--storage needs a folder");
      o.storage = v;
    } else if (a == "--trace") {
      if (!value(v)) return fail("--trace needs channels, e.g. --trace taps,timeline");
      // An empty piece is not a known channel, so "taps,,state" is refused. Repeated --trace
      // options add to the list.
      for (const std::string& ch : splitCommas(v)) {
        const auto& known = traceChannels();
        if (std::find(known.begin(), known.end(), ch) == known.end())
          return fail("--trace: unknown channel '" + ch + "' (channels: " + channelList() + ")");
        o.trace.push_back(ch);
      }
    } else if (a == "--assets") {
      if (!value(v)) return fail("--assets needs a folder");
      o.assets = v;
    } else if (a == "--artwork-only") {
      o.artworkOnly = true;
    } else if (a == "--pictures") {
      if (!value(o.pictures)) return fail("--pictures needs a folder");
    } else if (a == "--save-loop") {
      // For the test of crashes during a save; on its own, and not in the usage text.
      if (!value(o.saveLoop)) return fail("--save-loop needs a folder");
      // Counts the whole command line, so options before --save-loop are refused as well as those
      // after it.
      if (args.size() != 2) return fail("--save-loop takes no other options");
      o.mode = Options::Mode::SaveLoop;
      out.options = o;
      return out;
    } else if (a == "--record") {
      if (!value(o.record)) return fail("--record needs a file");
    } else if (a == "--stand-ins") {
      o.standIns = true;
    } else if (a == "--log") {
      o.log = true;
    } else if (a == "--check-assets") {
      check = true;
      // The folder is optional: in "--check-assets --log" the second word is left for the next
      // round and `assets` stays unset.
      if (value(v)) o.assets = v;
    } else {
      return fail("unknown argument '" + a + "'");
    }
  }
  if (headless && check) return fail("--headless and --check-assets cannot be used together");
  if (headless) {
    if (o.script.empty()) return fail("--headless needs --script FILE");
    o.mode = Options::Mode::Headless;
  } else if (check) {
    o.mode = Options::Mode::CheckAssets;
  }
  if (!o.pictures.empty()) {
    if (headless || check) return fail("--pictures cannot be used with --headless or --check-assets");
    o.mode = Options::Mode::Pictures;
  }
  // The mode is still Desktop only when nothing above chose another, so this test has to come
  // after the modes are set.
  if (!o.record.empty() && o.mode != Options::Mode::Desktop) return fail("--record belongs with the window");
  // These options would have no effect outside a headless run, so they are an error rather than
  // silently ignored.
  if (!headless && (!o.script.empty() || o.storage || !o.trace.empty() || o.artworkOnly))
    return fail("--script, --storage, --trace and --artwork-only belong with --headless");
  out.options = o;
  return out;
}

}  // namespace app
