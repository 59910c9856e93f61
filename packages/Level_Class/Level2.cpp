#include "packages/Level_Class/Level2.h"

namespace game {

// The level's tables are laid out by hand, one row a label, so the formatter leaves them be.
// clang-format off

using namespace script;

Level2::Level2(Game& g)
    : LevelScript(g, 2),
      M15(*this, {.dials = 3, .wrap = 5, .answer = {2, 1, 4}, .guard = 25, .solved = "a3", .sound = "numtext"}) {
  scene_collectibles({"obj10_1", "obj10_2", "obj11_0", "obj12_0", "obj13_0", "obj16_0"});

  // m11: the locker; the key card opens it: two power cells and the notebook
  zoom_shot(11)
      .long_shot({state("a2", 34, {hide_taken({"obj21_1", "obj21_2", "obj22_0"})})})
      .close_up({
          {"a1", {skip_to("a3", 34), stop(), target("hitMc", 19, Hit::ZoomShotSingleHit)}},
          {"a2", {set(34), lock(), plays_on()}},
          {"a3", {stop(), unlock(), give({"obj21_1", "obj21_2", "obj22_0"})}},
      });

  // m12: the main power switch; the first time it is on, the room is refreshed (the door's lock
  // lights up) and the zoom shot closes so that the player sees it
  zoom_shot(12)
      .long_shot({state("a2", 35)})
      .close_up({
          {"a1", {skip_to("a3", 35), stop(), target("hitMc", 20, Hit::ZoomShotSingleHit)}},
          {"a2", {set(35), lock(), plays_on()}},
          {"a3", {stop(), unlock(), if_not(36, {set(36), refresh_level(), leave_zoom()})}},
      });

  // m13: the writing desk; the bronze key opens the drawer, the winding key its music box
  zoom_shot(13)
      .long_shot({state("a3", 25), state("a2", 24)})
      .close_up({
          {"a1", {skip_to("a3", 24), stop(), target("hitMc", 13, Hit::ZoomShotSingleHit)}},
          {"a2", {set(24), lock(), plays_on()}},
          {"a3", {skip_to("a5", 25), stop(), unlock(), target("hitMc1", 14, Hit::ZoomShotSingleHit)}},
          {"a4", {set(25), lock(), plays_on()}},
          {"a5", {stop(), unlock()}},
      });

  // m14: the fish tank; the net fishes out the small iron key
  zoom_shot(14)
      .long_shot({state("a2", 32, {hide_taken({"obj18_0"})})})
      .close_up({
          {"a1", {skip_to("a3", 32), stop(), target("hitMc", 17, Hit::ZoomShotSingleHit)}},
          {"a2", {set(32), lock(), plays_on()}},
          {"a3", {stop(), unlock(), give("obj18_0")}},
      });

  // m15: the little safe in the cupboard (opened by m19); three dials behind its dial panel
  zoom_shot(15)
      .long_shot({state("a2", 26, {hide_taken({"obj15_0"})})})
      .close_up({
          {"a1", {skip_to("a4", 26), stop(), click_nested("clickmc", "a2")}},
          {"a2", {skip_to("a4", 26), stop(), dials(M15)}},
          {"a3", {set(26), clear_nested(), plays_on()}},
          {"a4", {stop(), unlock(), give("obj15_0")}},
      });

  // m16: the old machine; gear, crank, two fuses (markers s1, s2), then the knob.
  // Processes 27 and 28 are set on arrival at the next stage, without input lock.
  zoom_shot(16)
      .long_shot({
          state("a6", 31, {hide_taken({"obj17_0"})}),
          state("a5", {29, 30}),
          state("a4", 28, {markers(2, 10)}),
          state("a2", 27),
      })
      .close_up({
          {"a1", {skip_to("a2", 27), stop(), target("hitMc", 8, Hit::ZoomShotSingleHit)}},
          {"a2", {skip_to("a3", 28), stop(), set(27), target("hitMc1", 15, Hit::ZoomShotSingleHit)}},
          {"a3", {skip_to("a5", {29, 30}), stop(), set(28), markers(2, 10), target("hitMc2", 10, Hit::ZoomShotSameHit)}},
          {"a4", {lock(), plays_on()}},
          {"a5", {skip_to("a7", 31), stop(), unlock(), target("hitMc3", 16, Hit::ZoomShotSingleHit)}},
          {"a6", {set(31), lock(), plays_on()}},
          {"a7", {stop(), unlock(), give("obj17_0")}},
      });

  // m17: the chest; the small iron key opens it: the key card and the lever handle
  zoom_shot(17)
      .long_shot({state("a2", 33, {hide_taken({"obj19_0", "obj20_0"})})})
      .close_up({
          {"a1", {skip_to("a3", 33), stop(), target("hitMc", 18, Hit::ZoomShotSingleHit)}},
          {"a2", {set(33), lock(), plays_on()}},
          {"a3", {stop(), unlock(), give({"obj19_0", "obj20_0"})}},
      });

  // m18: the exit door; powered by m12, it takes the two power cells (markers s1, s2) and opens
  scene_clip(18, {
      {"a1", {skip_to("a2", 36), stop()}},
      {"a2", {skip_to("a4", {37, 38}), stop(), markers(2, 21), target("hitMc", 21, Hit::LongShotSameHit)}},
      {"a3", {lock(), plays_on()}},
      {"a4", {stop(), unlock(), check_exit()}},
  });

  // m19: the wall cupboard (L2_FRAME2_SUB19_CLICKFUN: the bolt cutters, _CLICKFUN_1: the
  // crowbar, _CLICK_FUN: its knob); opening it opens zoom shot 15, the safe inside
  scene_clip(19, {
      {"a1", {skip_to("a2", 20), stop(), target("hitMc", 12, Hit::LongShotSingleHit)}},
      {"a2", {skip_to("a3", 21), stop(), set(20), target("hitMc1", 11, Hit::LongShotSingleHit)}},
      {"a3", {skip_to("a5", 22), stop(), set(21), click_plays("clickmc", "a4")}},
      {"a4", {set(22), open_hotspot(15), lock(), plays_on()}},
      {"a5", {stop(), unlock(), give("obj14_0"), rewire_hotspots()}},
  });

  // The walkthrough page's steps (docs/walkthrough/level2.html), in page order.
  walkthrough_steps({
      all_of({piece_taken(10, 1), piece_taken(10, 2), taken(11), taken(12), taken(13), taken(16)}),
      all_of({done({20, 21, 22}), taken(14)}),    // the wall cupboard, the winding key
      done({24, 25}),                             // the desk drawer and its music box
      all_of({done(26), taken(15)}),              // the little safe, the crank handle
      all_of({done({27, 28, 29, 30, 31}), taken(17)}),  // the old machine, the net
      all_of({done(32), taken(18)}),              // the fish tank, the iron key
      all_of({done(33), taken(19), taken(20)}),   // the chest
      all_of({done(34), piece_taken(21, 1), piece_taken(21, 2), taken(22)}),  // the locker
      done(35),                                   // the main power
      done({37, 38}),                             // the exit door's two cells
  });
}

std::unique_ptr<LevelScript> makeLevel2(Game& game) { return std::make_unique<Level2>(game); }

// clang-format on

}  // namespace game
