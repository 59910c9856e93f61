#pragma once
// The single-item success shared by the close-up and the room targets.
#include "packages/Hit_Process/HitCommon.h"

namespace game::hit {

void singleUse(int item, const Use& u);

}  // namespace game::hit
