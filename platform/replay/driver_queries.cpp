#include "platform/replay/driver_queries.h"

#include "platform/replay/clip_paths.h"
#include "platform/replay/plain_value.h"

namespace platform::replay {

namespace {

// `clickable`: a handler of its own, and pointer input reaches it. The main clip's switches are
// the input lock, asked for by `locked`, so they do not count here.
bool clickable(const Clip& c) {
  if (!c.hasTap() || !c.mouseEnabled) return false;
  for (const Clip* p = c.parent(); p && p->parent() && p->parent()->parent(); p = p->parent())
    if (!p->mouseChildren) return false;
  return true;
}

}  // namespace

QueryResult driverQuery(Stage& stage, HeadlessServices& services, const std::string& name,
                        const std::vector<std::string>& args) {
  if (name == "screen") {
    ClipPtr main = mainClip(stage);
    if (!main) return QueryResult::failure("there is no main clip on the stage");
    return QueryResult::answer(main->currentLabel());
  }
  if (name == "locked") return QueryResult::answer(plainBool(inputLocked(stage)));
  if (name == "logged") return QueryResult::answer(plainBool(services.log.contains(args[0])));
  if (name == "browser") return QueryResult::answer(plainList(services.browser.opened()));
  if (name == "banner") return QueryResult::answer(plainBool(services.ads.bannerShown()));
  if (name == "playing") return QueryResult::answer(plainBool(services.sound.isPlaying(args[0])));
  if (name == "exited") return QueryResult::answer(plainBool(services.appExit.exited()));

  if (name == "label" || name == "frame" || name == "visible" || name == "clickable" || name == "text") {
    ClipLookup found = findClip(stage, args[0]);
    if (!found.clip) return QueryResult::failure(found.error);
    const Clip& c = *found.clip;
    if (name == "label") return QueryResult::answer(c.currentLabel());
    if (name == "frame") return QueryResult::answer(plainNumber(c.currentFrame()));
    if (name == "visible") return QueryResult::answer(plainBool(c.visible()));
    if (name == "clickable") return QueryResult::answer(plainBool(clickable(c)));
    if (const TextField* t = c.text()) return QueryResult::answer(t->text);
    return QueryResult::failure("'" + args[0] + "' is not a text field");
  }
  return QueryResult::failure("'" + name + "' is not a query of the driver");
}

}  // namespace platform::replay
