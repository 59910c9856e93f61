#pragma once
// Overlap tests between two clips, in stage coordinates.
#include "platform/display/clip.h"

namespace platform {

// Their bounding boxes overlap.
bool overlapsBounds(const Clip& a, const Clip& b);
// Something that a draws lies on something that b draws, sampled one stage pixel apart over the
// boxes' overlap (the "pixel-precise" test). Cheap when the boxes are apart.
bool overlapsShapes(const Clip& a, const Clip& b);

}  // namespace platform
