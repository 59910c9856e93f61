#pragma once
// Checks that need every file read: references to symbols, cycles of symbols that place
// themselves, and the stage's root symbol.
#include "platform/assets/artwork_draft.h"

namespace platform::artwork {

void checkLinks(const Drafts& drafts, ErrorSink& errors);

}  // namespace platform::artwork
