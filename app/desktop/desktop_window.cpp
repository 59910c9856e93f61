#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "app/desktop/data_folder.h"
#include "app/desktop/desktop_app.h"
#include "app/desktop/desktop_browser.h"
#include "app/desktop/desktop_lifecycle.h"
#include "app/desktop/desktop_network.h"
#include "app/desktop/desktop_sound.h"
#include "app/desktop/developer_log.h"
#include "app/desktop/stand_ins.h"
#include "app/desktop/window_icon.h"
#include "app/device/stream_log.h"
#include "app/device/unsupported_services.h"
#include "app/game_start.h"
#include "app/session_recorder.h"
#include "packages/Game.h"
#include "packages/Globe/Globe1.h"
#include "platform/display/host_frame.h"
#include "platform/render/sdl/kept_target.h"
#include "platform/render/sdl/sdl_painter.h"
#include "platform/render/sdl/software_canvas.h"
#include "platform/services/file_storage.h"
#include "platform/services/memory_storage.h"

namespace app::desktop {

namespace {
using Clock = std::chrono::steady_clock;
const Clock::time_point processStart = Clock::now();

// A GPU the kernel knows (a DRM card or render node); without one OpenGL is software too.
bool graphicsDevicePresent() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    std::string name = entry.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return false;
}

bool envOn(const char* name) {
  const char* v = std::getenv(name);
  return v && *v && std::string(v) != "0";
}

// With TR_STARTUP_TIMING=1, how long each step of the start took (for the cold-start figure).
void stamp(const char* what) {
  static const bool on = envOn("TR_STARTUP_TIMING");
  if (on)
    std::cerr << what << " at " << std::chrono::duration<double, std::milli>(Clock::now() - processStart).count()
              << " ms\n";
}

class WindowExit final : public platform::AppExit {
 public:
  void exitNow() override { requested = true; }
  bool requested = false;
};

std::string keyName(const SDL_Keysym& k) {
  if (k.sym == SDLK_ESCAPE || k.sym == SDLK_AC_BACK) return "Back";
  if (k.sym == SDLK_MENU) return "Menu";
  const char* n = SDL_GetKeyName(k.sym);
  return n && *n ? n : "Unknown";
}

}  // namespace

std::optional<std::string> whyNoDisplay() {
  if (std::getenv("SDL_VIDEODRIVER")) return std::nullopt;
  for (const char* v : {"WAYLAND_DISPLAY", "DISPLAY"})
    if (const char* d = std::getenv(v); d && *d) return std::nullopt;
  return "neither DISPLAY nor WAYLAND_DISPLAY is set";
}

int noDisplay(const char* why) {
  std::cerr << "twelve-rooms: no display to open a window on (" << why
            << "); play without a window with twelve-rooms --headless --script FILE, or in a browser with "
               "tools/serve-web.sh 8080 and http://127.0.0.1:8080/\n";
  return 1;
}

namespace {
// The record lives in the user's data folder, held by this copy alone; without one the game
// still runs, but forgets. Null when another copy holds the folder (said on stderr in one line).
std::unique_ptr<platform::Storage> openRecord(platform::Log& log) {
  std::string name(game::Globe1::RECORD_NAME);
  if (auto folder = dataFolder()) {
    auto record = std::make_unique<platform::FileStorage>(*folder, name);
    // One running game per record: a second copy would save over the first one's progress.
    platform::StorageResult locked = record->lockFolder();
    if (locked) return record;
    if (platform::FileStorage::heldElsewhere(locked)) {
      std::cerr << "twelve-rooms: " << locked.message << "\n";
      return nullptr;
    }
    log.write(locked.message + ": this game is not saved");
  } else {
    log.write("no home folder to keep the saved game in: this game is not saved");
  }
  return std::make_unique<platform::MemoryStorage>(name);
}
}  // namespace

DesktopSettings settingsFromEnvironment() {
  DesktopSettings s;
  s.standIns = envOn("TR_STAND_INS");
  s.exitAfterFirstFrame = envOn("TR_EXIT_AFTER_FIRST_FRAME");
  return s;
}

namespace {

// The window and what draws into it: SDL's renderer when there is a graphics device, else the
// window's own surface. Gone with this object.
struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  int width = 0, height = 0;  // of the stage

  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (window) SDL_Quit();
  }
};

// The stage's shape, as large as the screen's usable area holds with a tenth of it to spare (the
// stage's own size when the screen says nothing).
std::pair<int, int> windowSize(int stageW, int stageH) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return {stageW, stageH};
  double scale = std::min(usable.w * 0.9 / stageW, usable.h * 0.9 / stageH);
  return {std::max(160, int(stageW * scale)), std::max(96, int(stageH * scale))};
}

// The web app's icon, built into the program.
void setWindowIcon(SDL_Window* window) {
  SDL_RWops* rw = SDL_RWFromConstMem(kWindowIcon, int(kWindowIconSize));
  if (SDL_Surface* icon = rw ? SDL_LoadBMP_RW(rw, 1) : nullptr) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
}

// Opens the window at the stage's shape. Returns the exit code when it cannot (the message said).
std::optional<int> openWindow(const platform::Library& library, Window& out) {
  // SDL would fall back to an invisible offscreen "display"; a player needs a real one. Only the
  // systems the session names are tried (SDL_VIDEODRIVER, when set, is obeyed as it is).
  if (auto why = whyNoDisplay()) return noDisplay(why->c_str());
  if (!std::getenv("SDL_VIDEODRIVER")) {
    std::string drivers;
    if (const char* d = std::getenv("WAYLAND_DISPLAY"); d && *d) drivers += "wayland,";
    if (const char* d = std::getenv("DISPLAY"); d && *d) drivers += "x11,";
    drivers.pop_back();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  stamp("artwork loaded");
  // Without a graphics device, OpenGL is a software rasteriser that takes over a tenth of a
  // second to start; the game's own software canvas then draws into the window's surface, and
  // SDL is told not to put a GL texture behind that surface either. SDL_RENDER_DRIVER, when set,
  // picks SDL's renderer as it says.
  const bool software = !std::getenv("SDL_RENDER_DRIVER") && !graphicsDevicePresent();
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return noDisplay(SDL_GetError());
  stamp("video started");
  out.width = library.width;
  out.height = library.height;
  auto [ww, wh] = windowSize(out.width, out.height);
  out.window = SDL_CreateWindow("Twelve Rooms", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!out.window) {
    std::string why = SDL_GetError();
    SDL_Quit();
    return noDisplay(why.c_str());
  }
  SDL_SetWindowMinimumSize(out.window, 160, 96);
  setWindowIcon(out.window);
  stamp("window made");
  if (!software) {
    out.renderer = SDL_CreateRenderer(out.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!out.renderer) out.renderer = SDL_CreateRenderer(out.window, -1, SDL_RENDERER_SOFTWARE);
    if (!out.renderer) {
      std::cerr << "twelve-rooms: the window cannot be drawn in (" << SDL_GetError() << ")\n";
      return 1;
    }
  } else if (!SDL_GetWindowSurface(out.window)) {
    std::cerr << "twelve-rooms: the window cannot be drawn in (" << SDL_GetError() << ")\n";
    return 1;
  }
  stamp("renderer made");
  return std::nullopt;
}

// The device services of the window, wired to the game's event queue: the real ones where the
// desktop has them, stand-ins or "not supported" for the rest.
struct WindowDevice {
  DeveloperLog log;
  device::StreamLog notices{std::cerr};  // what a player may need to know: no sound
  platform::EventQueue events;
  DesktopSound sound;
  DesktopBrowser browser;
  WindowExit appExit;
  DesktopLifecycle lifecycle{events};
  DesktopNetworkList network{events};
  StandInOverlay overlay;
  std::unique_ptr<platform::AdService> ads;
  std::unique_ptr<platform::VideoAdService> videos;
  std::unique_ptr<platform::RatingService> rating;
  std::unique_ptr<platform::Storage> storage;

  WindowDevice(const platform::Library& library, const DesktopSettings& settings,
               std::unique_ptr<platform::Storage> record)
      : log(settings.logToTerminal),
        sound(library, settings.logToTerminal ? static_cast<platform::Log&>(log) : notices),
        browser(settings.gameFolder),
        overlay(library.width, library.height),
        storage(std::move(record)) {
    if (settings.standIns) {
      ads = std::make_unique<StandInAdService>(overlay, events);
      videos = std::make_unique<StandInVideoAdService>(overlay, events);
      rating = std::make_unique<StandInRatingService>(overlay, log);
    } else {
      ads = std::make_unique<device::UnsupportedAdService>();
      videos = std::make_unique<device::UnsupportedVideoAdService>();
      rating = std::make_unique<device::UnsupportedRatingService>();
    }
  }
  platform::Services services() {
    return {sound, browser, appExit, lifecycle, network, *ads, *videos, *rating, log, storage.get()};
  }
};

// SDL's events as the game's: the lifecycle, keys, and one pointer from the mouse or the first
// finger down, scaled to the stage.
class EventTranslator {
 public:
  EventTranslator(Window& window, WindowDevice& device, platform::Stage& stage)
      : window_(window), device_(device), stage_(stage) {
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    shown_ = arrow_;
    SDL_SetCursor(arrow_);
  }
  // Each pointer event that reaches the stage, and each device change, is also told to it.
  void recordTo(app::SessionRecorder* recorder) { recorder_ = recorder; }
  EventTranslator(const EventTranslator&) = delete;
  EventTranslator& operator=(const EventTranslator&) = delete;
  ~EventTranslator() {
    SDL_FreeCursor(arrow_);
    SDL_FreeCursor(hand_);
  }

  // Returns false when the window was closed.
  bool handle(const SDL_Event& e) {
    DesktopLifecycle& lifecycle = device_.lifecycle;
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
         e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
      exposed = true;
    switch (e.type) {
      case SDL_QUIT:
        // Closing is going to the background first, so the game page saves, then the end.
        toBackground(true);
        return false;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
            e.window.event == SDL_WINDOWEVENT_HIDDEN)
          toBackground(true);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
          toBackground(false);
        break;
      case SDL_KEYDOWN:
        // F11 and Alt+Enter are the window's own: fullscreen and back, the stage stretched to it.
        if (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
          if (!e.key.repeat) toggleFullscreen();
          break;
        }
        if (!e.key.repeat) {
          std::string name = keyName(e.key.keysym);
          if (recorder_) recorder_->device("key " + name);
          lifecycle.key(name);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Touches come as finger events; SDL's mouse copies of them are left out.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        pointer(e.type == SDL_MOUSEBUTTONDOWN ? platform::Stage::PointerKind::Down : platform::Stage::PointerKind::Up,
                toStage(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        pointer(platform::Stage::PointerKind::Move, toStage(e.motion.x, e.motion.y));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        finger(e);
        break;
      default:
        break;
    }
    return true;
  }

 private:
  void toggleFullscreen() {
    bool full = SDL_GetWindowFlags(window_.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
      device_.log.write(std::string("fullscreen cannot be changed: ") + SDL_GetError());
  }

  void toBackground(bool away) {
    if (away)
      device_.lifecycle.toBackground();
    else
      device_.lifecycle.toForeground();
    // Focus comes and goes in repeats; a replay needs each change once.
    if (recorder_ && away != away_) recorder_->device(away ? "background" : "foreground");
    away_ = away;
  }

  platform::Point toStage(double wx, double wy) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_.window, &ww, &wh);
    return platform::Point{wx * window_.width / std::max(ww, 1), wy * window_.height / std::max(wh, 1)};
  }

  // One touch point: the first finger down is the pointer until it lifts.
  void finger(const SDL_Event& e) {
    platform::Point p{double(e.tfinger.x) * window_.width, double(e.tfinger.y) * window_.height};
    if (e.type == SDL_FINGERDOWN) {
      if (fingerDown_) return;
      fingerDown_ = true;
      finger_ = e.tfinger.fingerId;
      pointer(platform::Stage::PointerKind::Down, p);
    } else if (fingerDown_ && e.tfinger.fingerId == finger_) {
      bool up = e.type == SDL_FINGERUP;
      pointer(up ? platform::Stage::PointerKind::Up : platform::Stage::PointerKind::Move, p);
      if (up) fingerDown_ = false;
    }
  }

  void pointer(platform::Stage::PointerKind kind, platform::Point p) {
    StandInOverlay& overlay = device_.overlay;
    if (overlay.pointer(kind, p)) return;
    if (overlay.blocking()) return;
    if (recorder_) recorder_->pointer(kind, p);
    switch (kind) {
      case platform::Stage::PointerKind::Down:
        stage_.pointerDown(p);
        break;
      case platform::Stage::PointerKind::Move:
        stage_.pointerMove(p);
        break;
      case platform::Stage::PointerKind::Up:
        stage_.pointerUp(p);
        break;
    }
    SDL_Cursor* want = !overlay.blocking() && stage_.handCursorAt(p) ? hand_ : arrow_;
    if (want != shown_) SDL_SetCursor(shown_ = want);
  }

  Window& window_;
  WindowDevice& device_;

 public:
  bool exposed = false;  // the window needs drawing anew

 private:
  platform::Stage& stage_;
  SDL_Cursor *arrow_ = nullptr, *hand_ = nullptr, *shown_ = nullptr;
  SDL_FingerID finger_ = 0;
  bool fingerDown_ = false;
  app::SessionRecorder* recorder_ = nullptr;
  bool away_ = false;
};

// What the window did a second, written with TR_WINDOW_STATS=1 (tools/bench-window.sh reads it):
// the wake-ups, the game frames stepped, the drawings made, the pictures presented and the time
// the drawings and presents took.
class WindowStats {
 public:
  WindowStats() : on_(envOn("TR_WINDOW_STATS")), since_(Clock::now()) {}
  void woke(bool woken, uint64_t gameFrames) {
    wakes_ += woken ? 1 : 0;
    frames_ += gameFrames;
    if (!on_) return;
    auto now = Clock::now();
    double s = std::chrono::duration<double>(now - since_).count();
    if (s < 1) return;
    std::cerr << "window: " << s << " s: " << wakes_ << " wakes, " << frames_ << " game frames, " << drawn_
              << " drawn, " << presented_ << " presented, " << drawingMs_ << " ms drawing\n";
    since_ = now;
    wakes_ = frames_ = drawn_ = presented_ = 0;
    drawingMs_ = 0;
  }
  void drawn(bool presented, double ms) {
    ++drawn_;
    presented_ += presented ? 1 : 0;
    drawingMs_ += ms;
  }

 private:
  bool on_;
  Clock::time_point since_;
  uint64_t wakes_ = 0, frames_ = 0, drawn_ = 0, presented_ = 0;
  double drawingMs_ = 0;
};

// With TR_WINDOW_CHECK=1 every drawing of only part of the window is checked against a whole
// drawing of the same moment, pixel for pixel (tests/desktop/partial_redraw.sh): what a player
// sees must not depend on how little was drawn. Said on stderr at the end.
class PartialCheck {
 public:
  PartialCheck() : on_(envOn("TR_WINDOW_CHECK")) {}
  PartialCheck(const PartialCheck&) = delete;
  PartialCheck& operator=(const PartialCheck&) = delete;
  ~PartialCheck() {
    if (on_) std::cerr << "window check: " << checked_ << " partial drawings, " << differ_ << " differ\n";
  }
  bool wanted(const std::vector<platform::Rect>& area, int w, int h) const {
    if (!on_ || area.empty()) return false;
    const platform::Rect& r = area.front();
    return area.size() > 1 || r.x > 0 || r.y > 0 || r.right() < w || r.bottom() < h;
  }
  // Both pictures as RGBA rows of w x h pixels; their alpha is not shown.
  void compare(const std::vector<uint8_t>& shown, const std::vector<uint8_t>& whole, int w, int h) {
    ++checked_;
    for (size_t i = 0; i + 3 < shown.size() && i + 3 < whole.size(); i += 4)
      if (shown[i] != whole[i] || shown[i + 1] != whole[i + 1] || shown[i + 2] != whole[i + 2]) {
        ++differ_;
        std::cerr << "window check: a partial drawing of " << w << "x" << h << " differs from a whole one at "
                  << (i / 4) % size_t(w) << "," << (i / 4) / size_t(w) << "\n";
        return;
      }
  }

 private:
  bool on_;
  int checked_ = 0, differ_ = 0;
};

// The pixels of a surface as RGBA rows.
std::vector<uint8_t> rgbaOf(SDL_Surface* surface) {
  std::vector<uint8_t> out;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!c) return out;
  out.resize(size_t(c->w) * size_t(c->h) * 4);
  SDL_LockSurface(c);
  for (int y = 0; y < c->h; ++y)
    std::memcpy(&out[size_t(y) * size_t(c->w) * 4], static_cast<uint8_t*>(c->pixels) + y * c->pitch, size_t(c->w) * 4);
  SDL_UnlockSurface(c);
  SDL_FreeSurface(c);
  return out;
}

// What the renderer's output holds now, as RGBA rows.
std::vector<uint8_t> rgbaOf(SDL_Renderer* renderer, int w, int h) {
  std::vector<uint8_t> out(size_t(w) * size_t(h) * 4);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4) != 0) out.clear();
  return out;
}

// Draws the game and the stand-ins above it into the window and shows the result. The game's
// picture is kept between frames, and only the rectangles that changed are drawn anew: in a
// texture the renderer keeps (KeptTarget) when there is a renderer, else in the software canvas
// of the window's size, of which only those rectangles go to the window's surface.
class WindowPainter {
 public:
  WindowPainter(Window& window, platform::Log& log) : window_(window), log_(log) {
    if (window_.renderer) makePainter();
  }

  // The window's size in pixels.
  std::pair<int, int> outputSize() const {
    int ow = window_.width, oh = window_.height;
    if (painter_)
      SDL_GetRendererOutputSize(window_.renderer, &ow, &oh);
    else
      SDL_GetWindowSizeInPixels(window_.window, &ow, &oh);
    return {ow, oh};
  }

  // Draws what changed of the game, and the stand-ins above it when `overlayShown` or they
  // changed, and presents it; nothing at all when nothing that shows changed. Returns false when
  // the window cannot be drawn in (the log said why).
  bool draw(platform::Stage& game, platform::Stage& overlay, bool overlayDue, bool overlayShown, WindowStats& stats) {
    auto [ow, oh] = outputSize();
    auto start = Clock::now();
    bool presented = painter_ ? drawRenderer(game, overlay, overlayDue, overlayShown, ow, oh)
                              : drawSurface(game, overlay, overlayShown);
    if (failed_) return false;
    stats.drawn(presented, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    drawn_ = drawn_ || presented;
    return true;
  }

  // The system lost the window's picture (uncovered, shown again, resized): drawn anew, whole.
  void repaint() {
    redraw_.wholeNext();
    if (target_) target_->lost();
  }
  // The renderer lost its textures (its device was reset): every one is made anew.
  void remake() {
    if (!window_.renderer) return;
    target_.reset();
    checkTarget_.reset();
    makePainter();
  }
  bool drawnOnce() const { return drawn_; }

 private:
  void makePainter() {
    painter_.emplace(window_.renderer);
    if (!painter_->texts().fontsFound()) log_.write("texts are not drawn: " + painter_->texts().why());
    target_.emplace(window_.renderer, *painter_);
    if (!target_->supported()) {
      log_.write("the renderer keeps no picture between frames: the window is drawn whole each time");
      target_.reset();
    }
  }

  bool drawRenderer(platform::Stage& game, platform::Stage& overlay, bool overlayDue, bool overlayShown, int ow,
                    int oh) {
    if (!target_) {
      painter_->drawFrame(game, ow, oh);
      painter_->drawFrame(overlay, ow, oh, false);
      SDL_RenderPresent(window_.renderer);
      return true;
    }
    std::vector<platform::Rect> area = target_->draw(game, ow, oh);
    if (!target_->error().empty()) {
      log_.write(target_->error() + ": the window is drawn whole each time");
      target_.reset();
      return drawRenderer(game, overlay, overlayDue, overlayShown, ow, oh);
    }
    if (area.empty() && !overlayDue) return false;
    if (check_.wanted(area, ow, oh)) {
      // The same moment drawn whole, by a second kept picture, then the window's own shown.
      if (!checkTarget_) checkTarget_.emplace(window_.renderer, *painter_);
      checkTarget_->lost();
      checkTarget_->draw(game, ow, oh);
      checkTarget_->show();
      std::vector<uint8_t> whole = rgbaOf(window_.renderer, ow, oh);
      target_->show();
      check_.compare(rgbaOf(window_.renderer, ow, oh), whole, ow, oh);
    }
    target_->show();
    if (overlayShown) painter_->drawFrame(overlay, ow, oh, false);
    SDL_RenderPresent(window_.renderer);
    return true;
  }

  bool drawSurface(platform::Stage& game, platform::Stage& overlay, bool overlayShown) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_.window);
    if (!surface) return false;
    // The software way: a canvas of the window's size, remade when the window is resized.
    if (!canvas_ || canvas_->width() != surface->w || canvas_->height() != surface->h) {
      canvas_ = std::make_unique<platform::render::SoftwareCanvas>(surface->w, surface->h);
      if (!canvas_->ok()) {
        log_.write("the window cannot be drawn in: " + canvas_->error());
        failed_ = true;
        return false;
      }
      if (!warned_ && !canvas_->warning().empty()) log_.write(canvas_->warning());
      warned_ = true;
      SDL_SetSurfaceBlendMode(canvas_->surface(), SDL_BLENDMODE_NONE);
      redraw_.wholeNext();
    }
    if (surface != surface_) redraw_.wholeNext();  // a new window surface holds nothing yet
    surface_ = surface;
    // The stand-ins are drawn into the canvas over the game: while they show, and once after,
    // the game under them is drawn whole.
    if (overlayShown || overlayLast_) redraw_.wholeNext();
    // The window's surface keeps the picture: of the canvas only the rectangles drawn anew go to
    // it, and what the canvas holds beyond them does not count.
    std::vector<platform::Rect> area = canvas_->drawChanges(game, redraw_);
    if (overlayShown) canvas_->draw(overlay, false);
    overlayLast_ = overlayShown;
    if (area.empty()) return false;
    std::vector<SDL_Rect> rects;
    for (const platform::Rect& r : area) {
      SDL_Rect px{int(r.x), int(r.y), int(r.w), int(r.h)};
      SDL_Rect to = px;
      SDL_BlitSurface(canvas_->surface(), &px, surface, &to);
      rects.push_back(px);
    }
    SDL_UpdateWindowSurfaceRects(window_.window, rects.data(), int(rects.size()));
    if (check_.wanted(area, surface->w, surface->h)) {
      platform::render::SoftwareCanvas whole(surface->w, surface->h);
      whole.draw(game);
      check_.compare(rgbaOf(surface), whole.picture().rgba, surface->w, surface->h);
    }
    return true;
  }

  bool drawn_ = false, failed_ = false;
  PartialCheck check_;
  Window& window_;
  platform::Log& log_;
  std::optional<platform::render::SdlPainter> painter_;
  std::optional<platform::render::KeptTarget> target_, checkTarget_;
  std::unique_ptr<platform::render::SoftwareCanvas> canvas_;
  platform::render::Redraw redraw_;  // what the canvas holds
  SDL_Surface* surface_ = nullptr;
  bool overlayLast_ = false;
  bool warned_ = false;
};

}  // namespace

int runWindow(const platform::Library& library, const DesktopSettings& settings) {
  if (auto why = whyNoDisplay()) return noDisplay(why->c_str());
  // Before any window opens: a second copy of the game stops here.
  device::StreamLog recordLog(std::cerr);
  std::unique_ptr<platform::Storage> record = openRecord(recordLog);
  if (!record) return 1;
  Window window;
  if (auto failed = openWindow(library, window)) return *failed;

  WindowDevice device(library, settings, std::move(record));
  platform::Stage stage(library);
  auto game = std::make_unique<game::Game>(stage, device.services(), *device.storage);
  startGame(*game);
  device.lifecycle.launched();
  stamp("game started");

  EventTranslator translator(window, device, stage);
  std::ofstream recordFile;
  std::optional<app::SessionRecorder> recorder;
  if (!settings.recordTo.empty()) {
    recordFile.open(settings.recordTo, std::ios::out | std::ios::trunc);
    if (!recordFile) {
      std::cerr << "twelve-rooms: --record " << settings.recordTo << ": cannot write it: " << std::strerror(errno)
                << "\n";
      return 1;
    }
    recorder.emplace(recordFile, *game);
    translator.recordTo(&*recorder);
  }
  WindowPainter painter(window, device.log);
  WindowStats stats;
  platform::HostDevice host{[&] { device.events.deliver(); }, [&] { return device.appExit.requested; }};
  platform::HostDevice overlayHost{nullptr, nullptr};
  // The game and the stand-ins above it each step on the window's clock, and the window waits
  // for input while neither has anything to do.
  platform::HostLoop gameLoop, overlayLoop;
  auto clockMs = [] { return std::chrono::duration<double, std::milli>(Clock::now() - processStart).count(); };
  double lastNetworkPoll = clockMs();
  bool running = true, firstFrame = true;
  // Both stepped up to now: after a wait, and before any input reaches the game, so that it
  // lands at its own time. Returns false when the game ended.
  auto catchUp = [&](bool woken) {
    double now = clockMs();
    overlayLoop.catchUp(device.overlay.stage(), overlayHost, now);
    platform::HostFrame f = gameLoop.catchUp(stage, host, now);
    if (f.exited) return false;
    if (recorder) recorder->afterFrame();
    stats.woke(woken, f.gameFrames);
    return true;
  };
  while (running) {
    if (!catchUp(true)) break;
    SDL_Event e;
    while (running && SDL_PollEvent(&e)) {
      if (!translator.handle(e)) running = false;
      if (e.type == SDL_RENDER_DEVICE_RESET) painter.remake();
      if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) translator.exposed = true;
    }
    if (!running) {
      stage.handleEvent(host.deliver);
      break;
    }
    if (translator.exposed) {
      translator.exposed = false;
      painter.repaint();
      gameLoop.repaint();
      overlayLoop.repaint();
    }
    if (clockMs() - lastNetworkPoll >= 2000) {
      lastNetworkPoll = clockMs();
      std::vector<platform::NetworkInterfaceInfo> before = device.network.interfaces();
      device.network.poll();
      if (recorder && device.network.interfaces() != before) {
        // The replay's words: every interface up, or every one down; a mix is written as up.
        bool up = false;
        for (const auto& i : device.network.interfaces()) up = up || i.active;
        recorder->device(up ? "network on" : "network off");
      }
    }
    // What the input did reaches the game (its device events) before anything is drawn.
    if (!catchUp(false)) break;
    auto [ow, oh] = painter.outputSize();
    platform::Stage& overlay = device.overlay.stage();
    bool overlayDue = overlayLoop.drawDue(overlay, ow, oh);
    if (gameLoop.drawDue(stage, ow, oh) || overlayDue) {
      if (!painter.draw(stage, overlay, overlayDue, device.overlay.showing(), stats)) break;
      gameLoop.drawn(stage, ow, oh);
      overlayLoop.drawn(overlay, ow, oh);
    }
    if (firstFrame && painter.drawnOnce()) {
      firstFrame = false;
      stamp("first frame shown");
      if (settings.exitAfterFirstFrame) {
        running = false;
        break;
      }
      device.sound.open();
      stamp("sound started");
    }
    // Nothing to do until the game or the stand-ins can next change by themselves (or a change
    // is due to be drawn), unless the player or the system does something first.
    int wait = std::min({gameLoop.waitMs(stage, ow, oh), overlayLoop.waitMs(overlay, ow, oh),
                         std::max(1, int(std::ceil(2000 - (clockMs() - lastNetworkPoll))))});
    SDL_WaitEventTimeout(nullptr, wait);
  }
  // The background event of a closing window reaches the game before it ends.
  stage.handleEvent(host.deliver);
  if (recorder) recorder->end();
  game.reset();
  return 0;
}

}  // namespace app::desktop
