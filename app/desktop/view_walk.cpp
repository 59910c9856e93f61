#include "app/desktop/view_walk.h"

#include <regex>

#include "app/game_start.h"
#include "packages/Game.h"
#include "packages/Game_Process/InventoryClass.h"
#include "packages/Game_Process/ZoomShots.h"
#include "packages/Globe/Globe1.h"
#include "platform/display/host_frame.h"
#include "platform/services/memory_storage.h"
#include "platform/services/services.h"

namespace app::desktop {

std::string walkViews(const platform::Library& library,
                      const std::function<void(platform::Stage& stage, const std::string& name)>& view) {
  // The real game on a stand-in device and a record in memory: the pictures show what a player
  // sees, and nothing of the player's own saved game is touched.
  platform::HeadlessServices device;
  platform::MemoryStorage storage(std::string(game::Globe1::RECORD_NAME));
  platform::Stage stage(library);
  game::Game game(stage, device.bundle(&storage), storage);
  startGame(game);
  platform::ClipPtr main = stage.root().numChildren() ? stage.root().childAt(0) : nullptr;
  if (!main) return "the artwork has no main clip";

  const platform::HostDevice host{[&] { device.deliver(); }, nullptr};
  // A second of game time: what a tap sets moving (an item flying to the panel, a lid) has
  // arrived when the view is taken.
  auto shot = [&](const std::string& name) {
    for (int i = 0; i < 30; ++i) platform::stepHost(stage, host, 1000.0 / stage.frameRate());
    view(stage, name);
  };
  auto show = [&](const platform::ClipPtr& clip, int frame) { stage.handleEvent([&] { clip->gotoAndStop(frame); }); };

  // A close-up opens as the player's tap opens it: on top of the room, with the down button.
  // A scene the game has not wired (none of its zoom shots is live) gets the same stacking here,
  // and the down button the game would show.
  game::ZoomShots& zoomShots = *game.zoomShots;
  int homeIndex = 0;
  auto downButton = [&](const platform::ClipPtr& scene, bool shown) {
    platform::Clip* levels = scene->parent();
    if (platform::ClipPtr down = levels ? levels->child("DownBtn") : nullptr) down->setVisible(shown);
  };
  auto open = [&](const platform::ClipPtr& scene, const platform::ClipPtr& z) {
    stage.handleEvent([&] {
      if (zoomShots.ZoomMC == scene) {
        platform::PointerEvent tap;
        tap.target = tap.currentTarget = z.get();
        zoomShots.ZoomPressedFun(tap);
      } else {
        homeIndex = scene->childIndex(z.get());
        scene->bringToFront(z.get());
        z->gotoAndStop(2);
        downButton(scene, true);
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
        downButton(scene, false);
      }
    });
  };

  const std::regex zoomName("m[0-9]+");
  int gamePage = 0;  // the main clip's frame that shows the level clip
  for (const platform::Label& label : std::vector<platform::Label>(main->labels())) {
    show(main, label.frame);
    shot("screen-" + label.name);
    platform::ClipPtr levels = main->child("MainGameMc");
    if (!levels || main->currentFrame() != label.frame) continue;
    if (!gamePage) gamePage = label.frame;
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

  // Each examine view over the room of the level whose item it shows, opened from a close-up
  // (the down button then shows too, the most the view has to share its room with).
  if (!gamePage) return {};
  show(main, gamePage);
  platform::ClipPtr levels = main->child("MainGameMc");
  platform::ClipPtr window = levels ? levels->child("InWind") : nullptr;
  if (!window) return {};
  for (int level = 1; level <= 12; ++level) {
    for (int frame = 1; frame < window->totalFrames(); ++frame) {
      if (!game.inventory->examinedItemAt(level, frame)) continue;
      show(levels, level);
      stage.handleEvent([&] {
        window->gotoAndStop(frame);
        for (const char* button : {"CloseBtn", "DownBtn"})
          if (platform::ClipPtr b = levels->child(button)) b->setVisible(true);
      });
      shot("examine-" + window->currentLabel());
      stage.handleEvent([&] {
        window->gotoAndStop("empty");
        for (const char* button : {"CloseBtn", "DownBtn"})
          if (platform::ClipPtr b = levels->child(button)) b->setVisible(false);
      });
    }
  }
  return {};
}

}  // namespace app::desktop
