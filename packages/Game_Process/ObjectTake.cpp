/*
 * Handles the tap on a collectible from start to finish. The tap is matched to a clip, its name
 * gives object and piece, the state is updated at once, and a tween then carries the picture away.
 * Input is locked before the state changes and is released in flightEnded, so every path past the
 * lock has to end there. The clips and level stored by ObjectTakeClipFun are shared by all
 * handlers it returns, which read them at the time of the tap.
 */
#include "packages/Game_Process/ObjectTake.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "packages/Game.h"
#include "packages/Game_Process/CollectibleName.h"
#include "packages/Game_Process/InventoryClass.h"
#include "packages/Game_Process/Navigation.h"
#include "packages/Globe/Globe1.h"
#include "packages/Main_Game/GameClass.h"
#include "platform/display/stage.h"

namespace game {

ObjectTake::ObjectTake(Game& g) : game(g), OBJ_CALLED_CLASS(*g.globe) {
  for (int n = 1; n <= 12; ++n) SAMEOBJArr[size_t(n)] = {10, 21, 23, 32, 57, 58, 94, 97};
}

// The tweens' completion callback holds this object's pointer, so the tweens are stopped before it
// goes.
ObjectTake::~ObjectTake() {
  if (OBJ_CALLED_CLIP) game.stage.tweens().killTweensOf(OBJ_CALLED_CLIP.get());
  if (OBJ_CONTENT_CLIP) game.stage.tweens().killTweensOf(OBJ_CONTENT_CLIP.get());
}

platform::PointerHandler ObjectTake::ObjectTakeClipFun(const ClipPtr& gameMc, const ClipPtr& content,
                                                       const ClipPtr& called, Globe1&) {
  OBJ_MAIN_CLIP = gameMc;
  OBJ_CONTENT_CLIP = content;
  OBJ_CALLED_CLIP = called;
  L_NUM = game.shell->LEVEL_NUM;
  return [this](const platform::PointerEvent& e) { pickUp(e); };
}

bool ObjectTake::listedAsPieced(int K) const {
  if (L_NUM < 1 || L_NUM > 12) return false;
  const std::vector<int>& row = SAMEOBJArr[size_t(L_NUM)];
  return std::find(row.begin(), row.end(), K) != row.end();
}

platform::Clip* ObjectTake::nearestCollectible(platform::Clip* hit, platform::Point stagePoint) const {
  platform::Clip* parent = hit->parent();
  if (!parent) return hit;
  auto distance = [&](const platform::Clip& c) {
    const platform::Point m = c.worldBounds().centre();
    return std::hypot(m.x - stagePoint.x, m.y - stagePoint.y);
  };
  platform::Clip* best = hit;
  double bestDistance = distance(*hit);
  for (const ClipPtr& c : parent->children()) {
    // A neighbour must be visible, still tappable and properly named, so items already taken
    // cannot win the tap.
    if (c.get() == hit || !c->visible() || !c->hasTap() || !parseCollectible(c->name())) continue;
    if (!c->worldBounds().contains(stagePoint)) continue;
    if (double d = distance(*c); d < bestDistance) {
      best = c.get();
      bestDistance = d;
    }
  }
  return best;
}

void ObjectTake::pickUp(const platform::PointerEvent& tap) {
  platform::Clip* c = tap.currentTarget;
  if (!c) return;
  // Items lying close together (the three in the open safe of room 11) have hit areas that
  // overlap: a tap there takes the item whose middle is nearest, whichever lies on top.
  c = nearestCollectible(c, tap.stage);
  Globe1& state = OBJ_CALLED_CLASS;
  game.shell->playSound("object");
  std::optional<CollectibleName> name = parseCollectible(c->name());
  if (!name) {
    game.stage.reportError("clip '" + c->name() + "' is wired as a collectible but is not named obj<K>_<s>");
    return;
  }
  const int K = name->object;
  const int s = name->piece;
  CollectNum = K;
  game.shell->DisabledFunc();

  InventoryClass& inv = *game.inventory;
  // The list gets an object once only, with its first piece; further pieces find the flag set and
  // change just their own records.
  if (state.ObjectTakeArr[size_t(K)] == 0) {
    state.ObjectTakeArr[size_t(K)] = 1;
    if (inv.INV_ID != 0 && inv.INV_PRESSED) {
      // Taking something out of an examine view uses the examined item up.
      inv.PANNAL_SPLICE_FUN(inv.examinedItemAt(L_NUM, inv.INV_GO_NUM), state);
      // Closing comes after the splice because it can zero INV_GO_NUM, which examinedItemAt needs
      // to find the item used up.
      game.navigation->BTN_CLOSE_FUN();
    }
    // Newest first: index 0 is the place of marker nn0 in layOutPanel.
    state.array.insert(state.array.begin(), K);
  }

  c->buttonMode = false;
  c->clearTap();
  c->setVisible(false);

  ClipPtr called = OBJ_CALLED_CLIP;
  if (!called) {
    // With no picture to fly, the pick-up is finished at once, as input would otherwise stay
    // locked.
    flightEnded(K, false);
    return;
  }
  called->setAlpha(1);
  called->gotoAndStop(K);
  inv.RESET_FUN();
  inv.RESET_GO_FUN();
  // The tap is in stage coordinates, while the picture is placed in those of the main clip.
  platform::Point at = OBJ_MAIN_CLIP ? OBJ_MAIN_CLIP->globalToLocal(tap.stage) : tap.stage;
  called->setPosition(at.x, at.y);

  const int pieces = Globe1::piecesOf(K);
  // With three pieces, s from 1 to 3 counts as a piece; s of 4 is reported below and handled like
  // a single object.
  const bool piece = (s != 0 || listedAsPieced(K)) && pieces > 0 && s >= 1 && s <= pieces;
  if (s != 0 && !piece)
    game.stage.reportError("collectible '" + c->name() + "' names a piece of an object that has no such piece");

  platform::TweenOptions flight;
  flight.seconds = 0.5;
  if (piece && state.pieceTaken(K, s) == 0) {
    // Read before the count goes up, so that the first piece still flies to the panel and only
    // later ones are shown large.
    const bool someHeld = state.pieceCount(K) >= 1;
    state.pieceCount(K) += 1;
    state.pieceTaken(K, s) = 1;
    if (someHeld) {
      // A further piece is shown large in the middle rather than flown to the panel.
      flight.path = {{SHOW_X, SHOW_Y}};
      flight.scaleX = 2;
      flight.scaleY = 2;
    } else {
      flight.x = PANEL_X;
      flight.y = PANEL_Y;
      flight.ease = platform::Ease::SineIn;
    }
  } else {
    // A single object (or a piece offered twice, which the give rule never does): the panel
    // returns to its first page, where the new item now stands.
    if (OBJ_CONTENT_CLIP && !piece) {
      platform::TweenOptions back;
      back.seconds = 0.2;
      back.y = 0;
      game.stage.tweens().to(OBJ_CONTENT_CLIP, back);
    }
    flight.x = PANEL_X;
    flight.y = PANEL_Y;
    flight.ease = platform::Ease::SineIn;
  }
  // K and piece are captured by value because the callback runs after pickUp has returned.
  flight.onComplete = [this, K, piece] { flightEnded(K, piece); };
  game.stage.tweens().to(called, flight);
}

void ObjectTake::flightEnded(int K, bool pieced) {
  if (ClipPtr called = OBJ_CALLED_CLIP) {
    called->setPosition(PARK_X, PARK_Y);
    // Undoes the doubling used for a further piece, so the next flight starts at normal size.
    called->setScale(1);
    called->glow.reset();
  }
  // The count has to be written here, since funloop lays the panel out without a level and so
  // leaves counts alone.
  if (pieced && OBJ_CONTENT_CLIP)
    if (ClipPtr slot = OBJ_CONTENT_CLIP->child("md" + std::to_string(K)))
      if (ClipPtr count = slot->child("stxt")) {
        count->setText(std::to_string(OBJ_CALLED_CLASS.pieceCount(K)));
        count->setVisible(true);
      }
  CollectNum = 0;
  game.shell->EnabledFunc();
  funloop();
}

void ObjectTake::funloop() { game.inventory->layOutPanel(OBJ_CONTENT_CLIP, OBJ_CALLED_CLASS); }

}  // namespace game
