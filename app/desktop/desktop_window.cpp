#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "app/desktop/data_folder.h"
#include "app/desktop/desktop_app.h"
#include "app/desktop/desktop_browser.h"
#include "app/desktop/desktop_lifecycle.h"
#include "app/desktop/desktop_network.h"
#include "app/desktop/desktop_sound.h"
#include "app/desktop/stand_ins.h"
#include "app/device/stream_log.h"
#include "app/device/unsupported_services.h"
#include "app/game_start.h"
#include "packages/Game.h"
#include "packages/Globe/Globe1.h"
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
// The record lives in the user's data folder; without one the game still runs, but forgets.
std::unique_ptr<platform::Storage> openRecord(platform::Log& log) {
  std::string name(game::Globe1::RECORD_NAME);
  if (auto folder = dataFolder()) return std::make_unique<platform::FileStorage>(*folder, name);
  log.write("no home folder to keep the saved game in: this game is not saved");
  return std::make_unique<platform::MemoryStorage>(name);
}
}  // namespace

DesktopSettings settingsFromEnvironment() {
  DesktopSettings s;
  s.standIns = envOn("TR_STAND_INS");
  s.exitAfterFirstFrame = envOn("TR_EXIT_AFTER_FIRST_FRAME");
  return s;
}

int runWindow(const platform::Library& library, const DesktopSettings& settings) {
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
  const int w = library.width, h = library.height;
  SDL_Window* window = SDL_CreateWindow("Twelve Rooms", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::string why = SDL_GetError();
    SDL_Quit();
    return noDisplay(why.c_str());
  }
  SDL_SetWindowMinimumSize(window, 160, 96);
  stamp("window made");
  SDL_Renderer* renderer = nullptr;
  if (!software) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
      std::cerr << "twelve-rooms: the window cannot be drawn in (" << SDL_GetError() << ")\n";
      SDL_DestroyWindow(window);
      SDL_Quit();
      return 1;
    }
  } else if (!SDL_GetWindowSurface(window)) {
    std::cerr << "twelve-rooms: the window cannot be drawn in (" << SDL_GetError() << ")\n";
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }
  stamp("renderer made");
  bool vsync = false;
  if (renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    vsync = info.flags & SDL_RENDERER_PRESENTVSYNC;
  }

  {
    device::StreamLog log(std::cerr);
    platform::EventQueue events;
    DesktopSound sound(library, log);
    DesktopBrowser browser(settings.gameFolder);
    WindowExit appExit;
    DesktopLifecycle lifecycle(events);
    DesktopNetworkList network(events);
    StandInOverlay overlay(w, h);
    std::unique_ptr<platform::AdService> ads;
    std::unique_ptr<platform::VideoAdService> videos;
    std::unique_ptr<platform::RatingService> rating;
    if (settings.standIns) {
      ads = std::make_unique<StandInAdService>(overlay, events);
      videos = std::make_unique<StandInVideoAdService>(overlay, events);
      rating = std::make_unique<StandInRatingService>(overlay, log);
    } else {
      ads = std::make_unique<device::UnsupportedAdService>();
      videos = std::make_unique<device::UnsupportedVideoAdService>();
      rating = std::make_unique<device::UnsupportedRatingService>();
    }
    std::unique_ptr<platform::Storage> storage = openRecord(log);
    platform::Services services{sound, browser, appExit, lifecycle, network,
                                *ads,  *videos, *rating, log,       storage.get()};

    platform::Stage stage(library);
    auto game = std::make_unique<game::Game>(stage, services, *storage);
    startGame(*game);
    lifecycle.launched();
    stamp("game started");

    std::optional<platform::render::SdlPainter> painter;
    if (renderer) {
      painter.emplace(renderer);
      if (!painter->texts().fontsFound()) log.write("texts are not drawn: " + painter->texts().why());
    }
    // The software way: a canvas of the window's size, remade when the window is resized.
    std::unique_ptr<platform::render::SoftwareCanvas> canvas;
    bool warned = false;
    SDL_Cursor* arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    SDL_Cursor* hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    SDL_Cursor* shown = arrow;
    SDL_SetCursor(arrow);

    auto toStage = [&](double wx, double wy) {
      int ww = 1, wh = 1;
      SDL_GetWindowSize(window, &ww, &wh);
      return platform::Point{wx * w / std::max(ww, 1), wy * h / std::max(wh, 1)};
    };
    auto pointer = [&](platform::Stage::PointerKind kind, platform::Point p) {
      if (overlay.pointer(kind, p)) return;
      if (overlay.blocking()) return;
      switch (kind) {
        case platform::Stage::PointerKind::Down:
          stage.pointerDown(p);
          break;
        case platform::Stage::PointerKind::Move:
          stage.pointerMove(p);
          break;
        case platform::Stage::PointerKind::Up:
          stage.pointerUp(p);
          break;
      }
      SDL_Cursor* want = !overlay.blocking() && stage.handCursorAt(p) ? hand : arrow;
      if (want != shown) SDL_SetCursor(shown = want);
    };

    bool running = true, firstFrame = true;
    SDL_FingerID finger = 0;
    bool fingerDown = false;
    auto last = Clock::now();
    double sinceNetworkPoll = 0;
    while (running) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        switch (e.type) {
          case SDL_QUIT:
            // Closing is going to the background first, so the game page saves, then the end.
            lifecycle.toBackground();
            running = false;
            break;
          case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                e.window.event == SDL_WINDOWEVENT_HIDDEN)
              lifecycle.toBackground();
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
              lifecycle.toForeground();
            break;
          case SDL_KEYDOWN:
            if (!e.key.repeat) lifecycle.key(keyName(e.key.keysym));
            break;
          case SDL_MOUSEBUTTONDOWN:
          case SDL_MOUSEBUTTONUP:
            // Touches come as finger events; SDL's mouse copies of them are left out.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            pointer(
                e.type == SDL_MOUSEBUTTONDOWN ? platform::Stage::PointerKind::Down : platform::Stage::PointerKind::Up,
                toStage(e.button.x, e.button.y));
            break;
          case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            pointer(platform::Stage::PointerKind::Move, toStage(e.motion.x, e.motion.y));
            break;
          case SDL_FINGERDOWN:
          case SDL_FINGERMOTION:
          case SDL_FINGERUP: {
            // One touch point: the first finger down is the pointer until it lifts.
            platform::Point p{double(e.tfinger.x) * w, double(e.tfinger.y) * h};
            if (e.type == SDL_FINGERDOWN) {
              if (fingerDown) break;
              fingerDown = true;
              finger = e.tfinger.fingerId;
              pointer(platform::Stage::PointerKind::Down, p);
            } else if (fingerDown && e.tfinger.fingerId == finger) {
              bool up = e.type == SDL_FINGERUP;
              pointer(up ? platform::Stage::PointerKind::Up : platform::Stage::PointerKind::Move, p);
              if (up) fingerDown = false;
            }
            break;
          }
          default:
            break;
        }
      }
      auto now = Clock::now();
      // Real time drives the game; a long stall (a dragged window) is not caught up in one go.
      double ms = std::min(250.0, std::chrono::duration<double, std::milli>(now - last).count());
      last = now;
      sinceNetworkPoll += ms;
      if (sinceNetworkPoll >= 2000) {
        sinceNetworkPoll = 0;
        network.poll();
      }
      overlay.advance(ms);
      stage.run([&] { events.deliver(); });
      if (!running || appExit.requested) break;
      stage.advance(ms);

      if (painter) {
        int ow = w, oh = h;
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        painter->drawFrame(stage, ow, oh);
        painter->drawFrame(overlay.stage(), ow, oh, false);
        SDL_RenderPresent(renderer);
      } else if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
        if (!canvas || canvas->width() != surface->w || canvas->height() != surface->h) {
          canvas = std::make_unique<platform::render::SoftwareCanvas>(surface->w, surface->h);
          if (!canvas->ok()) {
            log.write("the window cannot be drawn in: " + canvas->error());
            break;
          }
          if (!warned && !canvas->warning().empty()) log.write(canvas->warning());
          warned = true;
          SDL_SetSurfaceBlendMode(canvas->surface(), SDL_BLENDMODE_NONE);
        }
        canvas->draw(stage);
        canvas->draw(overlay.stage(), false);
        SDL_BlitSurface(canvas->surface(), nullptr, surface, nullptr);
        SDL_UpdateWindowSurface(window);
      }
      if (firstFrame) {
        firstFrame = false;
        stamp("first frame shown");
        if (settings.exitAfterFirstFrame) {
          running = false;
        } else {
          sound.open();
          stamp("sound started");
        }
      }
      if (!vsync)
        SDL_Delay(std::max<Uint32>(
            1, 16 - Uint32(std::min(15.0, std::chrono::duration<double, std::milli>(Clock::now() - now).count()))));
    }
    // The background event of a closing window reaches the game before it ends.
    stage.run([&] { events.deliver(); });
    game.reset();
    SDL_FreeCursor(arrow);
    SDL_FreeCursor(hand);
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace app::desktop
