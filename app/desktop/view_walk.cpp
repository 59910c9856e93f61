#include "app/desktop/view_walk.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "app/game_queries.h"
#include "app/game_start.h"
#include "app/headless_app.h"
#include "packages/Game.h"
#include "packages/Game_Process/InventoryClass.h"
#include "packages/Game_Process/ZoomShots.h"
#include "packages/Globe/Globe1.h"
#include "packages/Main_Game/GameClass.h"
#include "platform/display/host_frame.h"
#include "platform/replay/parser.h"
#include "platform/replay/runner.h"
#include "platform/services/memory_storage.h"
#include "platform/services/services.h"

namespace app::desktop {

namespace {

using platform::replay::Command;
using View = std::function<void(platform::Stage& stage, const std::string& name)>;

std::string twoDigits(int n) {
  char s[16];
  std::snprintf(s, sizeof s, "%02d", n);
  return s;
}

// The steps of a route as a reader of it sees them: each block of comment lines starts one.
class RouteSteps {
 public:
  // The step of the command, counted over every file the routes read; a block that holds only
  // a `timeout` (a route's heading) is no step.
  int stepOf(const Command& c) {
    if (c.name == "timeout") return step_;
    std::pair<std::string, int> block{c.file, blockOf(c.file, c.line)};
    if (block != last_) {
      last_ = block;
      ++step_;
    }
    return step_;
  }
  void nextRoom() { step_ = 0; }

 private:
  int blockOf(const std::string& file, int line) {
    auto it = blocks_.find(file);
    if (it == blocks_.end()) {
      std::vector<int> at{0};  // at[line]: the comment blocks up to that line
      std::ifstream in(file);
      bool inComment = false;
      for (std::string text; std::getline(in, text);) {
        size_t first = text.find_first_not_of(" \t");
        bool comment = first != std::string::npos && text[first] == '#';
        at.push_back(at.back() + (comment && !inComment ? 1 : 0));
        inComment = comment;
      }
      it = blocks_.emplace(file, std::move(at)).first;
    }
    return line >= 0 && line < int(it->second.size()) ? it->second[line] : 0;
  }
  std::map<std::string, std::vector<int>> blocks_;
  std::pair<std::string, int> last_;
  int step_ = 0;
};

// The game as the routes play it: a new game on the stand-in device and a record in memory.
class RoutePlay {
 public:
  RoutePlay(const platform::Library& library, const View& view)
      : storage_(std::string(game::Globe1::RECORD_NAME)),
        app_(library, storage_, SessionSettings{}),
        runner_(app_),
        view_(view) {
    words_ = platform::replay::driverVocabulary();
    words_.add(gameVocabulary());
  }

  std::optional<std::string> run(const Command& c) {
    platform::replay::RunResult r = runner_.run(platform::replay::Replay{c.file, {c}});
    ++commands_;
    if (r.ok) return std::nullopt;
    return r.message;
  }
  std::optional<std::string> run(const std::string& line) {
    platform::replay::ParseResult parsed = platform::replay::parseReplay(line, "(pictures)", words_);
    if (!parsed.ok()) return parsed.errors.front();
    for (const Command& c : parsed.script->commands)
      if (auto why = run(c)) return why;
    return std::nullopt;
  }
  const platform::replay::Vocabulary& words() const { return words_; }
  game::Game& game() { return *app_.session().game(); }
  platform::Stage& stage() { return app_.stage(); }
  bool canTap(const std::string& path) { return runner_.canTap(path); }
  platform::ClipPtr levels() {
    platform::ClipPtr main = stage().root().numChildren() ? stage().root().childAt(0) : nullptr;
    return main ? main->child("MainGameMc") : nullptr;
  }

  // What shows on top now: "close-m13", "examine-map", "room", or off the game page
  // "screen-a7".
  std::string openView() {
    platform::ClipPtr main = stage().root().numChildren() ? stage().root().childAt(0) : nullptr;
    if (main && !levels()) return "screen-" + main->currentLabel();
    if (platform::ClipPtr z = game().zoomShots->MClip) return "close-" + z->name();
    platform::ClipPtr l = levels();
    platform::ClipPtr window = l ? l->child("InWind") : nullptr;
    if (window && window->onStage() && window->currentLabel() != "empty" && !window->currentLabel().empty())
      return "examine-" + window->currentLabel();
    return "room";
  }

  // A second of game time first: what the last tap set moving (an item flying to the panel, a
  // lid) has arrived.
  std::optional<std::string> shoot(int room, int step, const std::string& prefix = "") {
    if (shotAt_ == commands_) return std::nullopt;
    if (auto why = run("wait 1000")) return why;
    shotAt_ = commands_;
    std::string what = prefix + openView();
    if (size_t at = what.find("examine-"); at != std::string::npos) examined_.insert(what.substr(at + 8));
    view_(stage(), nameOf(room, step, what));
    return std::nullopt;
  }
  const std::set<std::string>& examined() const { return examined_; }

  // While the route waits for the game to leave the page by itself (the sea doors opening at
  // the end), a scene clip playing on its own is shot on its last frame before it stops, where
  // its animation is complete (the end line read in full) and its stop may leave the page. Half
  // a frame at a time, so that no frame is passed over.
  std::optional<std::string> shootPlayingOut(int room, int step) {
    const std::string halfFrame = "wait " + std::to_string(500.0 / stage().frameRate());
    std::string seen;
    for (int waits = 0; waits < 2 * 60 * 30; ++waits) {
      platform::ClipPtr l = levels();
      platform::ClipPtr scene = l ? l->child("Clip" + std::to_string(room)) : nullptr;
      platform::ClipPtr playing;
      if (scene && openView() == "room")
        for (auto& c : scene->children())
          if (c->isPlaying() && c->totalFrames() >= 2) playing = c;
      if (!playing && seen.empty()) return std::nullopt;
      if (!playing) return "the page moved on before the last frame of " + seen + " was seen";
      seen = playing->name();
      if (playing->currentFrame() == playing->totalFrames() - 1) {
        view_(stage(), nameOf(room, step, "ends-" + seen));
        return std::nullopt;
      }
      if (auto why = run(halfFrame)) return why;
    }
    return "the ending played on for a minute";
  }

 private:
  // The second view of a step gets `b` after the step, the 27th `zb`: names sort as they came.
  std::string nameOf(int room, int step, const std::string& what) {
    std::string key = twoDigits(room) + "-" + twoDigits(step);
    std::string letters;
    for (int k = names_[key]++; k > 0; k -= 25) letters += k > 25 ? 'z' : char('a' + k);
    return key + letters + "-" + what;
  }

  platform::MemoryStorage storage_;
  HeadlessApp app_;
  platform::replay::Runner runner_;
  const View& view_;
  platform::replay::Vocabulary words_;
  int commands_ = 0, shotAt_ = -1;
  std::map<std::string, int> names_;
  std::set<std::string> examined_;
};

bool tapOn(const Command& c, const char* button) {
  if (c.name != "tap" || c.args.empty()) return false;
  const std::string& p = c.args[0];
  const std::string end = std::string("/") + button;
  return p == button || (p.size() > end.size() && p.compare(p.size() - end.size(), end.size(), end) == 0);
}

// Each room from its start as the routes reach it.
std::string walkRooms(const platform::Library& library, const std::string& routesFolder, const View& view,
                      std::set<std::string>& examined) {
  RoutePlay play(library, view);
  if (auto why = play.run("timeout 10000\ntap play_btn\ntap next_btns")) return "starting a new game: " + *why;
  const std::regex zoomName("m[0-9]+");
  RouteSteps steps;
  for (int room = 1; room <= 12; ++room) {
    std::string file = routesFolder + "/level" + twoDigits(room) + ".route";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return "no route for room " + std::to_string(room) + ": " + file;
    platform::replay::ParseResult parsed = platform::replay::parseReplayFile(file, play.words());
    if (!parsed.ok()) return parsed.errors.front();
    if (play.game().shell->LEVEL_NUM != room)
      return "the routes before " + file + " lead to room " + std::to_string(play.game().shell->LEVEL_NUM);

    // The room at its start, and each close-up a tap can open now.
    steps.nextRoom();
    if (auto why = play.shoot(room, 0)) return *why;
    platform::ClipPtr levels = play.levels();
    platform::ClipPtr scene = levels ? levels->child("Clip" + std::to_string(room)) : nullptr;
    std::vector<std::string> zooms;
    if (scene)
      for (auto& c : scene->children())
        if (std::regex_match(c->name(), zoomName) && c->totalFrames() >= 2) zooms.push_back(c->name());
    for (const std::string& z : zooms) {
      std::string path = "MainGameMc/Clip" + std::to_string(room) + "/" + z;
      if (!play.canTap(path)) continue;
      if (auto why = play.run("tap " + path)) return "opening " + path + ": " + *why;
      if (play.openView() == "room") continue;
      if (auto why = play.shoot(room, 0, "tap-")) return *why;
      if (auto why = play.run("tap MainGameMc/DownBtn")) return "closing " + path + ": " + *why;
    }

    // The route: a view before it is closed and after an item is used on it, the room before
    // its right arrow.
    for (const Command& c : parsed.script->commands) {
      int step = steps.stepOf(c);
      bool closing = tapOn(c, "DownBtn") || tapOn(c, "CloseBtn");
      if ((closing && play.openView() != "room") || tapOn(c, "RightBtn"))
        if (auto why = play.shoot(room, step)) return *why;
      if (c.name == "repeat" && c.condition.query == "screen")
        if (auto why = play.shootPlayingOut(room, step)) return *why;
      if (auto why = play.run(c)) return *why;
      if (c.name == "use")
        if (auto why = play.shoot(room, step)) return *why;
    }
  }
  // What the last room leads to: the score page of the finished game.
  if (play.openView() != "room")
    if (auto why = play.shoot(13, 0)) return *why;
  examined = play.examined();
  return {};
}

}  // namespace

std::string routesBeside(const std::string& artworkFolder) {
  return (std::filesystem::path(artworkFolder) / ".." / "tests" / "replays" / "routes").lexically_normal().string();
}

std::string walkViews(const platform::Library& library, const std::string& routesFolder, const View& view) {
  std::set<std::string> examined;
  if (std::string why = walkRooms(library, routesFolder, view, examined); !why.empty()) return why;

  // The screens and the examine views the routes did not open, shown directly on a game of
  // their own: the real game on a stand-in device and a record in memory.
  platform::HeadlessServices device;
  platform::MemoryStorage storage(std::string(game::Globe1::RECORD_NAME));
  platform::Stage stage(library);
  game::Game game(stage, device.bundle(&storage), storage);
  startGame(game);
  platform::ClipPtr main = stage.root().numChildren() ? stage.root().childAt(0) : nullptr;
  if (!main) return "the artwork has no main clip";

  const platform::HostDevice host{[&] { device.deliver(); }, nullptr};
  auto shot = [&](const std::string& name) {
    for (int i = 0; i < 30; ++i) platform::stepHost(stage, host, 1000.0 / stage.frameRate());
    view(stage, name);
  };
  auto show = [&](const platform::ClipPtr& clip, int frame) { stage.handleEvent([&] { clip->gotoAndStop(frame); }); };

  int gamePage = 0;  // the main clip's frame that shows the level clip
  int index = 0;
  for (const platform::Label& label : std::vector<platform::Label>(main->labels())) {
    show(main, label.frame);
    shot("00-" + twoDigits(++index) + "-screen-" + label.name);
    if (!gamePage && main->child("MainGameMc") && main->currentFrame() == label.frame) gamePage = label.frame;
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
      if (!examined.count(window->currentLabel())) shot(twoDigits(level) + "-99-examine-" + window->currentLabel());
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
