#pragma once
// One running app: a stage on the loaded artwork and, unless only the artwork is wanted, the game
// on that stage. The device (service stand-ins) and the storage are lent to it, so that a
// restart throws the session away and builds a new one on the same record.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/stage.h"
#include "platform/services/services.h"
#include "platform/services/storage.h"

namespace game {
struct Game;
}

namespace app {

struct SessionSettings {
  bool withGame = true;                               // false: the artwork's own timelines only
  std::vector<std::string> trace;                     // debug channels to switch on
  std::function<void(const std::string&)> traceSink;  // where their lines go
};

class Session {
 public:
  Session(const platform::Library& library, platform::HeadlessServices& device, platform::Storage& storage,
          const SessionSettings& settings);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  platform::Stage& stage() { return *stage_; }
  game::Game* game() { return game_.get(); }  // null without the game

 private:
  // Declared in this order so that the game goes before the stage it plays on.
  std::unique_ptr<platform::Stage> stage_;
  std::unique_ptr<game::Game> game_;
};

}  // namespace app
