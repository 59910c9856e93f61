#pragma once
// The artwork check behind --check-assets: loads a folder and reports every problem.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/display/symbol.h"

namespace platform {

// A further rule that the game asks of a loaded library (the labels and instance names its
// code expects). Returns one message per problem, best as "file:line: message".
using ArtworkCheck = std::function<std::vector<std::string>(const Library&)>;

// Loads every *.art file under the folder, then runs the extra checks on the library. Prints
// each problem on its own line to `err`; returns 0 when there is none, 1 otherwise.
int checkArtwork(const std::string& folder, const std::vector<ArtworkCheck>& extraChecks = {});
int checkArtwork(const std::string& folder, const std::vector<ArtworkCheck>& extraChecks, std::ostream& err);

}  // namespace platform
