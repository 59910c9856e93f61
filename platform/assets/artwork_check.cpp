/*
 * Loads an artwork folder and writes the loader's errors, then the messages of the extra checks,
 * to a stream, std::cerr by default. Without a library it stops before those checks.
 */
#include "platform/assets/artwork_check.h"

#include <iostream>

#include "platform/assets/artwork_loader.h"

namespace platform {

int checkArtwork(const std::string& folder, const std::vector<ArtworkCheck>& extraChecks) {
  return checkArtwork(folder, extraChecks, std::cerr);
}

int checkArtwork(const std::string& folder, const std::vector<ArtworkCheck>& extraChecks, std::ostream& err) {
  LoadResult r = loadArtworkDir(folder);
  for (const std::string& e : r.errors) err << e << '\n';
  if (!r.library) return 1;
  // The game's own rules only make sense on artwork that loaded.
  bool problems = false;
  for (const ArtworkCheck& check : extraChecks) {
    // Calling an empty std::function would throw, so it is skipped.
    if (!check) continue;
    for (const std::string& e : check(*r.library)) {
      err << e << '\n';
      problems = true;
    }
  }
  return problems ? 1 : 0;
}

}  // namespace platform
