/*
 * Connects the replay driver to a running Session: commands and queries are passed on to the
 * game's word table, and pictures to the screenshot hook. The device, storage and settings outlive
 * each session, so restart() can build a new one on the same state. The library and storage are
 * held by reference and must outlive this object.
 */
#include "app/headless_app.h"

#include "app/game_queries.h"

namespace app {

HeadlessApp::HeadlessApp(const platform::Library& library, platform::Storage& storage, SessionSettings settings,
                         ScreenshotHook screenshot)
    : library_(library), storage_(storage), settings_(std::move(settings)), screenshot_(std::move(screenshot)) {
  session_ = std::make_unique<Session>(library_, device_, storage_, settings_);
}

HeadlessApp::~HeadlessApp() = default;

// The old game goes first, so that nothing of it hears the device while the new one starts.
void HeadlessApp::restart() {
  session_.reset();
  session_ = std::make_unique<Session>(library_, device_, storage_, settings_);
}

platform::replay::Vocabulary HeadlessApp::vocabulary() const { return gameVocabulary(); }

platform::replay::StepResult HeadlessApp::command(const platform::replay::Command& command,
                                                  platform::replay::Actions& actions) {
  game::Game* g = session_->game();
  // There is no game when the settings turned it off, and the command then fails instead of
  // reaching a null pointer.
  if (!g)
    return platform::replay::StepResult::failure("'" + command.name +
                                                 "' needs the game, which --artwork-only leaves out");
  return gameCommand(*g, command, actions);
}

platform::replay::QueryResult HeadlessApp::query(const std::string& name, const std::vector<std::string>& args) {
  game::Game* g = session_->game();
  if (!g)
    return platform::replay::QueryResult::failure("'" + name + "' needs the game, which --artwork-only leaves out");
  return gameQuery(*g, name, args);
}

platform::replay::StepResult HeadlessApp::screenshot(const std::string& file) {
  // An empty hook would throw when called, so the base class answers instead.
  if (!screenshot_) return platform::replay::Host::screenshot(file);
  return screenshot_(stage(), file);
}

}  // namespace app
