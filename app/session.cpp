/*
 * Builds the stage and then either starts the game on it or shows the main clip alone.
 */
#include "app/session.h"

#include "app/game_start.h"
#include "packages/Game.h"

namespace app {

Session::Session(const platform::Library& library, platform::HeadlessServices& device, platform::Storage& storage,
                 const SessionSettings& settings)
    : stage_(std::make_unique<platform::Stage>(library)) {
  // Tracing is set up before the game starts, so that its start-up can be traced too.
  for (const auto& channel : settings.trace) stage_->trace().enable(channel);
  if (settings.traceSink) stage_->trace().setSink(settings.traceSink);
  if (settings.withGame) {
    game_ = std::make_unique<game::Game>(*stage_, device.bundle(&storage), storage);
    startGame(*game_);
  } else {
    stage_->showMain();
  }
}

Session::~Session() = default;

}  // namespace app
