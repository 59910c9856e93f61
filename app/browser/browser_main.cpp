// The browser build: the game on a canvas, driven by the page's animation frames and events
// (web/device.js). main() sets the game up and returns; the page then calls the functions below.
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "app/browser/local_storage.h"
#include "app/browser/web_services.h"
#include "app/device/stream_log.h"
#include "app/device/unsupported_services.h"
#include "app/game_start.h"
#include "app/session_recorder.h"
#include "packages/Game.h"
#include "packages/Globe/Globe1.h"
#include "platform/assets/artwork_loader.h"
#include "platform/display/host_frame.h"
#include "platform/render/canvas/canvas_painter.h"
#include "platform/replay/tap_check.h"

namespace {

// The bodies below are JavaScript, which the C++ formatter would break (=== into == =).
// clang-format off
EM_JS(void, trjs_failed, (const char* why), { Module.trDevice.failed(UTF8ToString(why)); });
// clang-format on

// Everything of the running page. The page's callbacks reach it through the one pointer below:
// plain C entry points are all the page can call.
struct WebApp {
  platform::Library library;
  platform::EventQueue events;
  app::device::StreamLog log{std::cout};
  app::browser::WebSound sound{library};
  app::browser::WebBrowser browser;
  app::browser::WebAppExit appExit;
  app::browser::WebLifecycle lifecycle{events};
  app::browser::WebNetworkList network{events};
  app::device::UnsupportedAdService ads;
  app::device::UnsupportedVideoAdService videos;
  app::device::UnsupportedRatingService rating;
  app::browser::LocalStorage storage{std::string(game::Globe1::RECORD_NAME)};
  std::unique_ptr<platform::Stage> stage;
  std::unique_ptr<game::Game> game;
  platform::render::CanvasPainter painter;
  platform::DrawGate gate;
  platform::render::Redraw redraw;  // what the canvas shows: only what changed is drawn again
  // The session so far as a replay (tr_recording), for the page's test and its download key.
  std::ostringstream recording;
  std::optional<app::SessionRecorder> recorder;
  bool shown = true;
  bool drawAsked = false;  // tr_step said to draw, and tr_draw has not come yet

  explicit WebApp(platform::Library lib) : library(std::move(lib)) {
    stage = std::make_unique<platform::Stage>(library);
    platform::Services services{sound, browser, appExit, lifecycle, network, ads, videos, rating, log, &storage};
    game = std::make_unique<game::Game>(*stage, services, storage);
    app::startGame(*game);
    recorder.emplace(recording, *game);
  }
  ~WebApp() {
    game.reset();
    stage.reset();
  }
  platform::HostDevice host{[this] { events.deliver(); }, [this] { return appExit.exited(); }};
  platform::HostSleep sleep;
  void deliver() { stage->handleEvent(host.deliver); }
};

std::unique_ptr<WebApp> theApp;

platform::ClipPtr mainClip() {
  if (!theApp || theApp->stage->root().numChildren() == 0) return nullptr;
  return theApp->stage->root().childAt(0);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int tr_stage_width() { return theApp ? theApp->library.width : 800; }
EMSCRIPTEN_KEEPALIVE int tr_stage_height() { return theApp ? theApp->library.height : 480; }

// One step of the game: `ms` of real time has passed; the canvas is outW x outH pixels. Returns
// 1 when the canvas needs drawing (tr_draw), at most once a game frame and only when what the
// stage shows has changed.
EMSCRIPTEN_KEEPALIVE int tr_step(double ms, int outW, int outH) {
  if (!theApp || theApp->appExit.exited()) return 0;
  if (theApp->sleep.step(*theApp->stage, theApp->host, ms).exited) return 0;
  theApp->recorder->afterFrame();
  bool due = theApp->gate.due(*theApp->stage, outW, outH);
  theApp->drawAsked = theApp->drawAsked || due;
  return due ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void tr_draw(int outW, int outH) {
  if (!theApp || theApp->appExit.exited()) return;
  theApp->drawAsked = false;
  theApp->gate.drawn(*theApp->stage, outW, outH);
  theApp->painter.drawFrame(*theApp->stage, outW, outH, theApp->redraw);
}

// The canvas lost its picture (its context was lost and restored): the next drawing is whole.
EMSCRIPTEN_KEEPALIVE void tr_repaint() {
  if (!theApp) return;
  theApp->gate.repaint();
  theApp->redraw.wholeNext();
}

// Real time until the game can next change by itself (its next frame while anything moves, else
// its next timer, at most a second away), or until its next frame while a change is left to
// draw: the page has nothing to do before then, unless input comes, which steps the game up to
// its time first.
EMSCRIPTEN_KEEPALIVE double tr_next_frame_ms() {
  if (!theApp) return 1000.0 / 30;
  // A drawing asked of the page's next animation frame needs no wake of its own.
  if (theApp->drawAsked) return theApp->sleep.next(*theApp->stage, 1000);
  return platform::msToWake(*theApp->stage, theApp->sleep, theApp->gate, 1000);
}

// Pointer input in stage coordinates: 0 down, 1 move, 2 up. Returns 1 when the hand cursor
// belongs there.
EMSCRIPTEN_KEEPALIVE int tr_pointer(int kind, double x, double y) {
  if (!theApp || theApp->appExit.exited()) return 0;
  platform::Point p{x, y};
  using Kind = platform::Stage::PointerKind;
  theApp->recorder->pointer(kind == 0 ? Kind::Down : kind == 1 ? Kind::Move : Kind::Up, p);
  if (kind == 0)
    theApp->stage->pointerDown(p);
  else if (kind == 1)
    theApp->stage->pointerMove(p);
  else
    theApp->stage->pointerUp(p);
  return theApp->stage->handCursorAt(p) ? 1 : 0;
}

// 0 hidden (pagehide, visibilitychange), 1 shown again.
EMSCRIPTEN_KEEPALIVE void tr_visibility(int shown) {
  if (!theApp) return;
  // pagehide and visibilitychange both say hidden; the replay needs each change once.
  if (bool(shown) != theApp->shown) theApp->recorder->device(shown ? "foreground" : "background");
  theApp->shown = shown;
  if (shown)
    theApp->lifecycle.shown();
  else
    theApp->lifecycle.hidden();
  // Deliver at once: a page being hidden may get no further frames, and must save now.
  theApp->deliver();
}

EMSCRIPTEN_KEEPALIVE void tr_key(const char* name) {
  if (!theApp) return;
  theApp->recorder->device(std::string("key ") + name);
  theApp->lifecycle.key(name);
}

EMSCRIPTEN_KEEPALIVE void tr_network_changed() {
  if (!theApp) return;
  bool online = !theApp->network.interfaces().empty() && theApp->network.interfaces().front().active;
  theApp->recorder->device(online ? "network on" : "network off");
  theApp->network.changed();
}

// The session so far as a replay, ending with the state it is in now.
EMSCRIPTEN_KEEPALIVE const char* tr_recording() {
  static std::string text;
  if (!theApp) return "";
  theApp->recorder->end();
  text = theApp->recording.str();
  return text.c_str();
}

// For the page's tests: the label the main clip shows, and where a clip is drawn.
EMSCRIPTEN_KEEPALIVE const char* tr_screen() {
  static std::string label;
  platform::ClipPtr m = mainClip();
  label = m ? m->currentLabel() : "";
  return label.c_str();
}

// x, y, w, h of the clip at PATH (names joined by '/', from the main clip) in stage
// coordinates, and its frame; frame 0 when there is no such clip on the stage.
EMSCRIPTEN_KEEPALIVE int tr_clip_box(const char* path, double* out) {
  platform::ClipPtr m = mainClip();
  platform::ClipPtr c = m ? m->find(path) : nullptr;
  if (!c || !c->onStage()) return 0;
  platform::Rect r = c->worldBounds();
  out[0] = r.x;
  out[1] = r.y;
  out[2] = r.w;
  out[3] = r.h;
  return c->currentFrame();
}

// Where a finger could tap the clip at PATH now, as the replay driver finds it: a point (x, y
// in stage coordinates) whose hit test reaches the clip. 0 while it cannot be tapped (not there,
// hidden, covered, without a handler, input locked).
EMSCRIPTEN_KEEPALIVE int tr_tap_point(const char* path, double* out) {
  if (!theApp) return 0;
  platform::replay::TapCheck t = platform::replay::checkTap(*theApp->stage, path, platform::replay::TapNeed::Handler);
  if (!t.ready) return 0;
  out[0] = t.point.x;
  out[1] = t.point.y;
  return 1;
}

}  // extern "C"

int main() {
  platform::LoadResult loaded = platform::loadArtworkDir("/assets");
  if (!loaded.ok()) {
    std::string why = loaded.errors.empty() ? "the artwork did not load" : loaded.errors.front();
    std::cerr << why << "\n";
    trjs_failed(why.c_str());
    return 1;
  }
  theApp = std::make_unique<WebApp>(std::move(*loaded.library));
  return 0;
}
