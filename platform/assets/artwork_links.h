#pragma once
// Checks that need every file read: references to symbols, cycles of symbols that place
// themselves, chains of places nested too deep, and the stage's root symbol.
#include "platform/assets/artwork_draft.h"

namespace platform::artwork {

// The longest chain of symbols placed one inside another that a library may hold.
inline constexpr size_t kMaxPlaceDepth = 64;

void checkLinks(const Drafts& drafts, ErrorSink& errors);

}  // namespace platform::artwork
