/*
 * Builds the table of queries a script can put after `expect` or `repeat N until` that need only
 * the display tree and the services. A row pairs a signature, which the parser checks the
 * arguments against, with a function that reads the Host and returns plain text to compare. ofClip
 * and yesNo wrap the two common shapes; the other rows are written out in full. The functions keep
 * no clip or service between calls, so they go on working after a restart replaces the stage.
 */
#include "platform/replay/driver_queries.h"

#include "platform/replay/clip_paths.h"
#include "platform/replay/plain_value.h"

namespace platform::replay {

namespace {

using Args = DriverWords::Args;
const Arg kPath{ArgKind::Path, "a clip path"};

// `clickable`: a handler of its own, and pointer input reaches it. The main clip's switches are
// the input lock, asked for by `locked`, so they do not count here.
bool clickable(const Clip& c) {
  if (!c.hasTap() || !c.mouseEnabled) return false;
  // Stops below the main clip, whose parent is the root: for root > main > a > b > c it checks b
  // and then a. One ancestor with mouseChildren off is enough to cut the clip off.
  for (const Clip* p = c.parent(); p && p->parent() && p->parent()->parent(); p = p->parent())
    if (!p->mouseChildren) return false;
  return true;
}

// A query of one clip, named by the path that is its only argument.
DriverWords::QueryRow ofClip(const std::string& name, const std::string& summary,
                             QueryResult (*answer)(const Clip&, const std::string& path)) {
  // The path is looked up anew at each ask, so a clip may come or go between the rounds of a
  // repeat. `answer` is a plain function pointer, so the lambdas handed in cannot capture
  // anything.
  return {{name, {kPath}, 1, false, summary}, [answer](Host& h, const Args& a) {
            ClipLookup found = findClip(h.stage(), a[0]);
            if (!found.clip) return QueryResult::failure(found.error);
            return answer(*found.clip, a[0]);
          }};
}

// A query of the device with no arguments that answers yes or no.
DriverWords::QueryRow yesNo(const std::string& name, const std::string& summary, bool (*answer)(Host&)) {
  // The answer is `1` or `0`, so a script compares with those and not with `true` or `false`.
  return {{name, {}, 1, false, summary},
          [answer](Host& h, const Args&) { return QueryResult::answer(plainBool(answer(h))); }};
}

}  // namespace

std::vector<DriverWords::QueryRow> driverQueries() {
  const Arg name{ArgKind::Word, "a name"};
  return {
      {{"screen", {}, 1, false, "screen: label of the main clip"},
       [](Host& h, const Args&) {
         ClipPtr main = mainClip(h.stage());
         // A missing main clip is a failure, not an empty label; otherwise `screen != menu` would
         // hold with nothing on the stage.
         if (!main) return QueryResult::failure("there is no main clip on the stage");
         return QueryResult::answer(main->currentLabel());
       }},
      ofClip("label", "label PATH: label of the frame shown, or of the last labelled frame before it",
             [](const Clip& c, const std::string&) { return QueryResult::answer(c.currentLabel()); }),
      ofClip("frame", "frame PATH: the frame shown",
             [](const Clip& c, const std::string&) { return QueryResult::answer(plainNumber(c.currentFrame())); }),
      ofClip("visible", "visible PATH: the clip's own visible flag",
             [](const Clip& c, const std::string&) { return QueryResult::answer(plainBool(c.visible())); }),
      ofClip("clickable", "clickable PATH: it has a tap handler and takes pointer input",
             [](const Clip& c, const std::string&) { return QueryResult::answer(plainBool(clickable(c))); }),
      ofClip("text", "text PATH: a text field's text",
             [](const Clip& c, const std::string& path) {
               // A clip that is no text field fails instead of answering with empty text, which
               // would look the same as an empty field.
               if (const TextField* t = c.text()) return QueryResult::answer(t->text);
               return QueryResult::failure("'" + path + "' is not a text field");
             }),
      yesNo("locked", "locked: the input lock of the main clip", [](Host& h) { return inputLocked(h.stage()); }),
      {{"logged",
        {{ArgKind::Text, "a log line"}},
        1,
        false,
        "logged LINE: 1 when the game wrote that developer log line"},
       [](Host& h, const Args& a) { return QueryResult::answer(plainBool(h.services().log.contains(a[0]))); }},
      {{"browser", {}, 1, false, "browser: the addresses the browser opened, as resolved, comma separated"},
       [](Host& h, const Args&) { return QueryResult::answer(plainList(h.services().browser.opened())); }},
      yesNo("banner", "banner: 1 while a banner is shown", [](Host& h) { return h.services().ads.bannerShown(); }),
      {{"playing", {name}, 1, false, "playing NAME: 1 while that sound plays"},
       [](Host& h, const Args& a) { return QueryResult::answer(plainBool(h.services().sound.isPlaying(a[0]))); }},
      yesNo("exited", "exited: 1 once the app asked to exit", [](Host& h) { return h.services().appExit.exited(); }),
  };
}

}  // namespace platform::replay
