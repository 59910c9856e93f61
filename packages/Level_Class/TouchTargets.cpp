#include "packages/Level_Class/TouchTargets.h"

#include <cctype>
#include <set>

namespace game {

namespace {
bool digits(const std::string& s, size_t from, size_t to) {
  if (from >= to || to > s.size()) return false;
  for (size_t i = from; i < to; ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}
// prefix, then digits (none allowed when `bare` is true)
bool numbered(const std::string& s, const std::string& prefix, bool bare) {
  if (s.compare(0, prefix.size(), prefix) != 0) return false;
  if (s.size() == prefix.size()) return bare;
  return digits(s, prefix.size(), s.size());
}
}  // namespace

bool isShellTouchTarget(const std::string& n) {
  static const std::set<std::string> named = {"play_btn", "rateBtn",  "next_btns", "PpBtn",   "again_btn", "HOMEBTN",
                                              "walk_btn", "mute_btn", "CLS_BTN",   "bg_snd",  "e_snd",     "INT_OK",
                                              "VID_YES",  "VID_NO",   "RightBtn",  "LeftBtn", "UpBtn",     "DownBtn",
                                              "CloseBtn", "Up_Arr",   "Down_Arr"};
  return named.count(n) > 0;
}

bool isSceneTouchTarget(const std::string& n) {
  if (numbered(n, "hitMc", true) || numbered(n, "clickmc", true)) return true;
  if (numbered(n, "md", false) || numbered(n, "m", false) || numbered(n, "c", false)) return true;
  // obj<K>_<s>
  size_t bar = n.find('_');
  return n.compare(0, 3, "obj") == 0 && bar != std::string::npos && digits(n, 3, bar) && digits(n, bar + 1, n.size());
}

bool takesNoTaps(const std::string& path) {
  // The ball catcher's balls (c1 to c6 of room 8's arcade) are only watched: the level turns
  // their taps off and catches them with the buttons, and their drawn outline is what bounces
  // off the walls, so a larger hit shape would change the game.
  const std::string catcher = "MainGameMc/Clip8/m70/m70_1/";
  return path.compare(0, catcher.size(), catcher) == 0 && numbered(path.substr(catcher.size()), "c", false);
}

platform::TouchTargetRule touchTargetRule(bool (*tappable)(const std::string&)) {
  return {tappable, 800.0 * 44 / 640, 480.0 * 44 / 360, "44 x 44 CSS px on a 640 x 360 screen", takesNoTaps};
}

std::vector<std::string> checkShellTouchTargets(const platform::Library& library) {
  return platform::checkTouchTargets(library, touchTargetRule(isShellTouchTarget));
}

std::vector<std::string> checkSceneTouchTargets(const platform::Library& library) {
  return platform::checkTouchTargets(library, touchTargetRule(isSceneTouchTarget));
}

}  // namespace game
