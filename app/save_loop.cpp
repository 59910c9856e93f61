/*
 * Writes an endless run of numbered records for the crash test. runSaveLoop() locks the folder,
 * takes the last number from the stored score, and then alternates fillForSave() with SAVEFUN();
 * the score carries the number from one run to the next.
 */
#include "app/save_loop.h"

#include <ostream>

#include "platform/services/file_storage.h"

namespace app {

void fillForSave(game::Globe1& g, std::int64_t n) {
  g.RESET_FUN();
  // The remainder keeps the sums below, such as k * 7, well within an int.
  const int k = static_cast<int>(n % 100000);
  g.CompleteArr[static_cast<std::size_t>(1 + k % game::Globe1::ZOOM_COUNT)] ^= 1;
  // Save 1 marks objects 2, 5, 8 and so on, save 2 marks 1, 4, 7: neighbouring saves share none.
  for (int i = 1; i <= game::Globe1::OBJECT_COUNT; ++i) g.ObjectTakeArr[static_cast<std::size_t>(i)] = (i + k) % 3 == 0;
  g.HitProcessArr[static_cast<std::size_t>(1 + (k * 7) % game::Globe1::PROCESS_COUNT)] = 1;
  g.array = {1 + k % game::Globe1::OBJECT_COUNT, 1 + (k / 7) % game::Globe1::OBJECT_COUNT};
  g.OBJECT57COUNT_3 = k % 2;
  // One level being played, as in every game the play page can continue.
  g.GLOBE_ARR[1] = 1;
  g.GLOBE_ARR[static_cast<std::size_t>(1 + k % game::Globe1::LEVEL_COUNT)] = 0;
  // Runs from 480.0 down to 0.1, so it stays above zero; k = 25 gives 477.5.
  g.timeCnt = 480.0 - (k % 4800) / 10.0;
  g.score = static_cast<int>(n);
  g.TopCount = k % (game::Globe1::ZOOM_COUNT + 1);
  g.IdNum = k % 1000;
  g.Btn_VisibleArray[static_cast<std::size_t>(1 + k % game::Globe1::LEVEL_COUNT)][1 + k % 4] = 1;
  g.LEVEL11_COM = k % 2 == 1;
}

int runSaveLoop(const std::string& folder, std::ostream& out, std::ostream& err) {
  platform::FileStorage storage(folder, std::string(game::Globe1::RECORD_NAME));
  if (platform::StorageResult locked = storage.lockFolder(); !locked) {
    err << "twelve-rooms: " << locked.message << '\n';
    return platform::FileStorage::heldElsewhere(locked) ? kAlreadyRunning : 1;
  }
  game::Globe1 globe(storage);
  game::Globe1::LoadResult loaded = globe.LOADFUN();
  // An empty store is a valid start, numbered from 0; other outcomes stop the loop before it could
  // overwrite the record.
  if (loaded.outcome != game::Globe1::LoadOutcome::Loaded && loaded.outcome != game::Globe1::LoadOutcome::Empty) {
    err << "twelve-rooms --save-loop: " << loaded.message << '\n';
    return 3;
  }
  std::int64_t n = loaded.loaded() ? globe.score : 0;
  // std::endl flushes, so the line is out before a kill can come.
  out << "loaded " << n << std::endl;
  for (;;) {
    fillForSave(globe, ++n);
    if (platform::StorageResult saved = globe.SAVEFUN(); !saved) {
      err << "twelve-rooms --save-loop: save " << n << " failed: " << saved.message << '\n';
      return 1;
    }
    out << "saved " << n << std::endl;
  }
}

}  // namespace app
