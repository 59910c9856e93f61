#include <filesystem>
#include <iostream>
#include <regex>

#include "app/desktop/desktop_app.h"
#include "app/game_start.h"
#include "packages/Game.h"
#include "packages/Game_Process/ZoomShots.h"
#include "packages/Globe/Globe1.h"
#include "platform/display/host_frame.h"
#include "platform/render/sdl/software_canvas.h"
#include "platform/services/memory_storage.h"
#include "platform/services/services.h"

namespace app::desktop {

int writeReviewPictures(const platform::Library& library, const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::cerr << "twelve-rooms: --pictures: cannot make the folder " << folder << " (" << ec.message() << ")\n";
    return 1;
  }
  platform::render::SoftwareCanvas canvas(library.width, library.height);
  if (!canvas.ok()) {
    std::cerr << "twelve-rooms: --pictures: " << canvas.error() << "\n";
    return 1;
  }
  if (!canvas.warning().empty()) std::cerr << "twelve-rooms: " << canvas.warning() << "\n";

  // The real game on a stand-in device and a record in memory: the pictures show what a player
  // sees, and nothing of the player's own saved game is touched.
  platform::HeadlessServices device;
  platform::MemoryStorage storage(std::string(game::Globe1::RECORD_NAME));
  platform::Stage stage(library);
  game::Game game(stage, device.bundle(&storage), storage);
  startGame(game);
  platform::ClipPtr main = stage.root().numChildren() ? stage.root().childAt(0) : nullptr;
  if (!main) {
    std::cerr << "twelve-rooms: --pictures: the artwork has no main clip\n";
    return 1;
  }

  const platform::HostDevice host{[&] { device.deliver(); }, nullptr};
  int written = 0, failed = 0;
  auto settle = [&] {
    for (int i = 0; i < 3; ++i) platform::stepHost(stage, host, 1000.0 / stage.frameRate());
  };
  auto shot = [&](const std::string& name) {
    settle();
    canvas.draw(stage);
    std::string why;
    std::string file = (std::filesystem::path(folder) / (name + ".png")).string();
    if (platform::render::writePng(canvas.picture(), file, &why)) {
      ++written;
    } else {
      ++failed;
      std::cerr << "twelve-rooms: " << why << "\n";
    }
  };
  auto show = [&](const platform::ClipPtr& clip, int frame) { stage.handleEvent([&] { clip->gotoAndStop(frame); }); };

  // A close-up opens as the player's tap opens it: on top of the room, with the down button.
  // A scene the game has not wired (none of its zoom shots is live) gets the same stacking here.
  game::ZoomShots& zoomShots = *game.zoomShots;
  int homeIndex = 0;
  auto open = [&](const platform::ClipPtr& scene, const platform::ClipPtr& z) {
    stage.handleEvent([&] {
      if (zoomShots.ZoomMC == scene && zoomShots.GLOBE_CLASS) {
        platform::PointerEvent tap;
        tap.target = tap.currentTarget = z.get();
        zoomShots.ZoomPressedFun(tap);
      } else {
        homeIndex = scene->childIndex(z.get());
        scene->bringToFront(z.get());
        z->gotoAndStop(2);
      }
    });
  };
  auto close = [&](const platform::ClipPtr& scene, const platform::ClipPtr& z) {
    stage.handleEvent([&] {
      if (zoomShots.MClip == z) {
        zoomShots.RESETFUN();
      } else {
        scene->setChildIndex(z.get(), homeIndex);
        z->gotoAndStop(1);
      }
    });
  };

  const std::regex zoomName("m[0-9]+");
  for (const platform::Label& label : std::vector<platform::Label>(main->labels())) {
    show(main, label.frame);
    shot("screen-" + label.name);
    platform::ClipPtr levels = main->child("MainGameMc");
    if (!levels || main->currentFrame() != label.frame) continue;
    for (int f = 1; f <= levels->totalFrames(); ++f) {
      show(levels, f);
      std::string level = "level" + std::to_string(f);
      shot(level);
      platform::ClipPtr scene = levels->child("Clip" + std::to_string(f));
      if (!scene) continue;
      std::vector<platform::ClipPtr> zooms;
      for (auto& c : scene->children())
        if (std::regex_match(c->name(), zoomName) && c->totalFrames() >= 2) zooms.push_back(c);
      for (auto& z : zooms) {
        if (!z->onStage()) continue;
        open(scene, z);
        shot(level + "-" + z->name());
        close(scene, z);
      }
    }
  }
  std::cout << "wrote " << written << " pictures into " << folder << "\n";
  if (!stage.errors().empty())
    std::cerr << "twelve-rooms: the artwork reported " << stage.errors().size()
              << " problems while showing it, the first: " << stage.errors().front() << "\n";
  return failed ? 1 : 0;
}

}  // namespace app::desktop
