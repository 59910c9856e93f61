/*
 * Writes a live session as replay script lines. Pointer events become press, move and release
 * lines on clip paths rather than coordinates, and device() passes other commands through. at()
 * puts the game time before them, while afterFrame() and end() add `expect` lines that let a later
 * replay check its state against this one.
 */
#include "app/session_recorder.h"

#include "app/game_queries.h"
#include "packages/Game.h"
#include "platform/replay/clip_paths.h"
#include "platform/replay/plain_value.h"

namespace app {

// Climbs from the clip to the nearest named movie clip whose path has no '?'. The topmost clip is
// not tried, and an empty string means that none was found.
std::string replayPathOf(const platform::Clip& clip) {
  for (const platform::Clip* c = &clip; c && c->parent(); c = c->parent()) {
    if (c->kind() != platform::Clip::Kind::Movie || c->name().empty()) continue;
    std::string path = platform::replay::pathOf(*c);
    if (path.find('?') == std::string::npos) return path;
  }
  return {};
}

SessionRecorder::SessionRecorder(std::ostream& out, game::Game& game) : out_(out), game_(game) {
  line("# A session recorded by twelve-rooms --record; play it headless from the record it began on.");
}

// Flushed line by line, so a session that ends abruptly keeps what was written.
void SessionRecorder::line(const std::string& text) { out_ << text << '\n' << std::flush; }

void SessionRecorder::at() {
  double now = game_.stage.now();
  // Events at the same time share one `at` line, and time in the script only moves forward.
  if (now <= writtenAt_) return;
  writtenAt_ = now;
  line("at " + platform::replay::plainNumber(now));
}

void SessionRecorder::pointer(platform::Stage::PointerKind kind, platform::Point p) {
  using Kind = platform::Stage::PointerKind;
  if (kind == Kind::Move && !pressed_) return;  // a hovering mouse changes nothing in the game
  if (kind == Kind::Up) {
    // A press that was not recorded leaves `pressed_` false, so its moves and release are dropped
    // with it.
    if (!pressed_) return;
    pressed_ = false;
    at();
    line("release");
    return;
  }
  platform::HitResult hit = game_.stage.hitTest(p);
  std::string path = hit.target ? replayPathOf(*hit.target) : "";
  if (kind == Kind::Down) {
    if (path.empty()) return;  // a press on nothing that listens: nothing to replay
    pressed_ = true;
    movedTo_ = path;
    at();
    line("press " + path);
    return;
  }
  if (path.empty() || path == movedTo_) return;  // still over the same clip
  movedTo_ = path;
  at();
  line("move " + path);
}

void SessionRecorder::device(const std::string& command) {
  at();
  line(command);
}

void SessionRecorder::expectState() {
  for (const char* query : {"screen", "level", "inventory", "score"}) {
    // The screen is read from the main clip's label, as it is not in the game's own table.
    platform::replay::QueryResult q =
        std::string(query) == "screen"
            ? platform::replay::QueryResult::answer(platform::replay::mainClip(game_.stage)->currentLabel())
            : gameQuery(game_, query, {});
    if (q.ok) line(std::string("expect ") + query + " == " + q.value);
  }
}

void SessionRecorder::afterFrame() {
  platform::ClipPtr main = platform::replay::mainClip(game_.stage);
  std::string screen = main ? main->currentLabel() : "";
  if (screen == screen_) return;
  // Only the change from a6 to a2 writes the state; other changes just update `screen_`.
  bool home = screen_ == "a6" && screen == "a2";
  screen_ = screen;
  if (!home) return;
  at();
  expectState();
}

void SessionRecorder::end() {
  at();
  expectState();
}

}  // namespace app
