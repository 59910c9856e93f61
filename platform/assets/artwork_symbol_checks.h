#pragma once
// Checks of one symbol that need its whole block: instance names, masks and tweens.
#include "platform/assets/artwork_draft.h"

namespace platform::artwork {

// Reports, at the lines concerned and in line order: two children with the same instance name
// on a common frame, a mask that names no sibling present on the masked child's frames, a
// maskonly child that masks nothing, and a tween on a placement's last key.
void checkSymbol(const SymbolDraft& draft, ErrorSink& errors);

}  // namespace platform::artwork
