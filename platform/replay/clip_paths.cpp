/*
 * Turns a script's clip path into a clip, and a clip back into such a path. Both directions start
 * from mainClip, so the main clip's own name is not a step of a plain path. findClip splits the
 * path, picks a starting clip (the main clip, or the single match of a `//` search) and walks down
 * one child name at a time. What goes wrong comes back as text in the lookup, with pathOf naming
 * the clips involved.
 */
#include "platform/replay/clip_paths.h"

#include <vector>

namespace platform::replay {

ClipPtr mainClip(Stage& stage) {
  // The first movie child stands in when none carries the library root's name; with no movie child
  // the result is null.
  ClipPtr fallback;
  for (const auto& c : stage.root().children()) {
    if (c->kind() != Clip::Kind::Movie) continue;
    if (c->name() == stage.library().root) return c;
    if (!fallback) fallback = c;
  }
  return fallback;
}

bool inputLocked(Stage& stage) {
  ClipPtr main = mainClip(stage);
  return main && (!main->mouseEnabled || !main->mouseChildren);
}

std::string pathOf(const Clip& clip) {
  std::vector<const Clip*> chain;
  for (const Clip* c = &clip; c && c->parent(); c = c->parent()) chain.push_back(c);
  // chain ends with the main clip (the root's child); the path starts below it
  if (chain.size() <= 1) return clip.name();
  std::string out;
  // Starting at size - 1 and decrementing before use skips the main clip: for the chain m3, Clip1,
  // MainGameMc, main it visits 2, 1, 0 and gives `MainGameMc/Clip1/m3`.
  for (size_t i = chain.size() - 1; i-- > 0;) {
    if (!out.empty()) out += '/';
    out += chain[i]->name().empty() ? "?" : chain[i]->name();
  }
  return out;
}

namespace {

// Goes on below a match, so a clip and a descendant of the same name both count and make the name
// ambiguous.
void collectNamed(const ClipPtr& c, const std::string& name, std::vector<ClipPtr>& out) {
  if (c->kind() != Clip::Kind::Movie && c->kind() != Clip::Kind::Text) return;
  if (c->name() == name) out.push_back(c);
  for (const auto& ch : c->children()) collectNamed(ch, name, out);
}

// Empty steps are kept, and even an empty path gives one, so findClip can read steps[0] unchecked.
std::vector<std::string> splitSteps(const std::string& path) {
  std::vector<std::string> steps;
  size_t start = 0;
  for (;;) {
    size_t slash = path.find('/', start);
    steps.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return steps;
}

}  // namespace

ClipLookup findClip(Stage& stage, const std::string& path) {
  ClipLookup out;
  ClipPtr main = mainClip(stage);
  if (!main) {
    out.error = "there is no main clip on the stage";
    return out;
  }
  bool anywhere = path.rfind("//", 0) == 0;
  std::vector<std::string> steps = splitSteps(anywhere ? path.substr(2) : path);
  ClipPtr cur = main;
  size_t next = 0;
  if (anywhere) {
    std::vector<ClipPtr> matches;
    for (const auto& ch : stage.root().children()) collectNamed(ch, steps[0], matches);
    if (matches.empty()) {
      out.error = "no clip named '" + steps[0] + "' is on the stage";
      return out;
    }
    if (matches.size() > 1) {
      out.error = "'//" + steps[0] + "' is ambiguous: " + std::to_string(matches.size()) + " clips have that name:";
      for (const auto& m : matches) out.error += " " + pathOf(*m);
      out.ambiguous = true;
      return out;
    }
    cur = matches[0];
    next = 1;
  }
  for (; next < steps.size(); ++next) {
    ClipPtr ch = cur->child(steps[next]);
    if (!ch) {
      out.error = "no clip at '" + path + "': " + (cur == main ? "the main clip" : pathOf(*cur)) +
                  " has no child named '" + steps[next] + "'";
      return out;
    }
    cur = ch;
  }
  out.clip = cur;
  return out;
}

}  // namespace platform::replay
