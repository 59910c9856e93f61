/*
 * Bundles eight item-use handlers, all built on the same Game, so that callers reach them through
 * a single object.
 */
#pragma once
// One of each item-use handler, for the game's target factories to call.
#include "packages/Hit_Process/LongShotSameAnimHit.h"
#include "packages/Hit_Process/LongShotSameHit.h"
#include "packages/Hit_Process/LongShotSingleHit.h"
#include "packages/Hit_Process/ZoomShotMultipleHitMultipleMc.h"
#include "packages/Hit_Process/ZoomShotSameAnimHit.h"
#include "packages/Hit_Process/ZoomShotSameHit.h"
#include "packages/Hit_Process/ZoomShotSingleHit.h"
#include "packages/Hit_Process/ZoomShotSingleHitMultipleMc.h"

namespace game {

class HitHandlers {
 public:
  // The Game is kept by reference and passed to each handler, so it must outlive this object.
  explicit HitHandlers(Game& g)
      : game(g),
        zoomShotSingleHit(g),
        longShotSingleHit(g),
        zoomShotSameHit(g),
        longShotSameHit(g),
        zoomShotSameAnimHit(g),
        longShotSameAnimHit(g),
        zoomShotSingleHitMultipleMc(g),
        zoomShotMultipleHitMultipleMc(g) {}
  Game& game;

  ZoomShotSingleHit zoomShotSingleHit;
  LongShotSingleHit longShotSingleHit;
  // This handler and the next three each keep a HITARR table of process lists by level, so a row
  // replaced in one stays replaced for later uses through this object.
  ZoomShotSameHit zoomShotSameHit;
  LongShotSameHit longShotSameHit;
  ZoomShotSameAnimHit zoomShotSameAnimHit;
  LongShotSameAnimHit longShotSameAnimHit;
  ZoomShotSingleHitMultipleMc zoomShotSingleHitMultipleMc;
  ZoomShotMultipleHitMultipleMc zoomShotMultipleHitMultipleMc;
};

}  // namespace game
