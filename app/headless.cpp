/*
 * Runs one replay script from start to finish and turns the outcome into an exit status. The steps
 * go from what touches nothing to what does: parse the script, load the artwork, choose and lock
 * the storage folder, then build a HeadlessApp and let the Runner drive it. Each step that fails
 * prints its reason and returns 1, so later steps can rely on the earlier ones.
 */
#include "app/headless.h"

#include <filesystem>
#include <iostream>
#include <memory>

#include "app/artwork_folder.h"
#include "app/game_queries.h"
#include "app/headless_app.h"
#include "app/temp_folder.h"
#include "packages/Globe/Globe1.h"
#include "platform/assets/artwork_loader.h"
#include "platform/replay/parser.h"
#include "platform/replay/runner.h"
#include "platform/services/file_storage.h"

namespace app {

int runHeadless(const Options& options, const std::string& artwork, const ScreenshotHook& screenshot, std::ostream& out,
                std::ostream& err) {
  // The script first: a bad line stops everything before any record is touched.
  platform::replay::Vocabulary words = platform::replay::driverVocabulary();
  // Without the game its words are unknown to the parser, so a script that uses `tap-item` with
  // --artwork-only is refused here.
  if (!options.artworkOnly) words.add(gameVocabulary());
  platform::replay::ParseResult parsed = platform::replay::parseReplayFile(options.script, words);
  if (!parsed.ok()) {
    for (const auto& e : parsed.errors) err << e << '\n';
    return 1;
  }

  platform::LoadResult loaded = platform::loadArtworkDir(artwork);
  if (!loaded.ok()) {
    for (const auto& e : loaded.errors) err << e << '\n';
    return 1;
  }

  // Declared before the storage and the app, so the temporary folder object is destroyed after
  // both.
  std::unique_ptr<TempFolder> temp;
  std::filesystem::path folder;
  if (options.storage) {
    folder = *options.storage;
    // With an error code these calls do not throw. A folder that does not exist yet passes this
    // test.
    std::error_code ec;
    if (std::filesystem::exists(folder, ec) && !std::filesystem::is_directory(folder, ec)) {
      err << *options.storage << ": --storage must name a folder, and this is a file\n";
      return 1;
    }
  } else {
    try {
      temp = std::make_unique<TempFolder>("twelve-rooms");
    } catch (const std::exception& e) {
      err << "twelve-rooms: " << e.what() << '\n';
      return 1;
    }
    folder = temp->path();
  }
  platform::FileStorage storage(folder, std::string(game::Globe1::RECORD_NAME));
  if (platform::StorageResult locked = storage.lockFolder(); !locked) {
    err << "twelve-rooms: " << locked.message << '\n';
    return 1;
  }

  SessionSettings settings;
  settings.withGame = !options.artworkOnly;
  settings.trace = options.trace;
  // The sink holds a reference to `err`, so the stream must outlive the session that writes to it.
  if (!settings.trace.empty()) settings.traceSink = [&err](const std::string& line) { err << line << '\n'; };

  try {
    HeadlessApp app(*loaded.library, storage, settings, screenshot);
    // Pages are looked for where the desktop would look, so a page it could not open fails here.
    app.services().browser.setGameFolder(findGameFolder("").value_or(""));
    platform::replay::Runner runner(app);
    platform::replay::RunResult result = runner.run(*parsed.script);
    if (!result.ok) {
      err << result.message << '\n';
      return 1;
    }
  } catch (const std::exception& e) {
    err << options.script << ": at start-up, before the first line: the program threw an exception: " << e.what()
        << '\n';
    return 1;
  }
  out << options.script << ": passed\n";
  return 0;
}

}  // namespace app
