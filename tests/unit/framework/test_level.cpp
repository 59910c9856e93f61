/*
 * Wires the test scene as a set of tables, one for each clip, that map a frame label to the steps
 * run there. A resting label stops the clip and offers a target, a puzzle or something to collect;
 * a passing label usually locks input and plays on to the next resting label, which unlocks it.
 * Progress lives in the numbered processes, not in the clips, so skip_to can bring a clip that is
 * entered again straight to the stage already reached. A label that is renamed in one step must
 * therefore change in its table, its skips and the puzzle settings together.
 */
#include "tests/unit/framework/test_level.h"

#include "packages/Game.h"
#include "packages/Hit_Process/HitHandlers.h"

namespace testing_support {

using namespace game::script;

// Each solved label names the passing frame a finished puzzle plays. For M2 and M3 that frame's
// table sets the solved process; M4 is given its process here instead, so m4's a3 has no set step.
// Tile 4 accepts face 4 or 1: from 2, 1, 3, 1, swapping tiles 1 and 2 gives 1, 2, 3, 1, which
// already matches. A grid width of 2 makes tiles 1 and 3 neighbours, but not 1 and 4.
TestLevel::TestLevel(game::Game& g)
    : LevelScript(g, 1),
      M2(*this, {.dials = 2, .wrap = 4, .answer = {2, 3}, .guard = M2_GUARD, .solved = "a3"}),
      M3(*this, {.buttons = 4, .answer = {3, 1, 4}, .guard = M3_GUARD, .solved = "a2"}),
      M4(*this, {.tiles = 4,
                 .startFrames = {2, 1, 3, 1},
                 .answer = {{1}, {2}, {3}, {4, 1}},
                 .gridWidth = 2,
                 .guard = M4_GUARD,
                 .process = M4_SOLVED,
                 .solved = "a3"}) {
  // The targets of m6, m11, m12 and m13 name only an object, so the processes for its two uses are
  // listed here, in the row of level 1. Each row must hold the same processes that the clip's
  // skip_to tests, or a use would be recorded without moving the clip on.
  game::HitHandlers& h = *g.hits;
  // Using object 10 twice on m6 fills processes 42 and 43; only with both done does its close-up
  // skip to a3.
  h.zoomShotSameHit.HITARR[1] = {M6_USES[0], M6_USES[1]};
  h.longShotSameHit.HITARR[1] = {M11_USES[0], M11_USES[1]};
  // Order matters here: 50 leads m12 from a1 to a2, and 51 from a2 to a3.
  h.longShotSameAnimHit.HITARR[1] = {M12_USES[0], M12_USES[1]};
  h.zoomShotSameAnimHit.HITARR[1] = {M13_USES[0], M13_USES[1]};

  // Only what lies in the scene from the start belongs here; objects handed out by a view, such as
  // obj5_0, are named in that view's give step. The suffix is the piece: obj10_1 and obj10_2 are
  // two parts of object 10, while _0 is an object in one piece.
  scene_collectibles({"obj2_0", "obj10_1", "obj10_2", "obj11_0", "obj12_0", "obj13_0", "obj14_0", "obj15_0", "obj16_0",
                      "obj17_0", "obj18_0", "obj21_1", "obj21_2", "obj23_1", "obj23_2", "obj23_3", "obj23_4", "obj32_1",
                      "obj32_2"});

  // m1: two items in turn, then object 5
  zoom_shot(1)
      .long_shot({state("a3", M1_SECOND, {hide_taken({"obj5_0"})}), state("a2", M1_FIRST)})
      .close_up({
          {"a1", {skip_to("a3", M1_FIRST), stop(), target("hitMc", 11, Hit::ZoomShotSingleHit)}},
          {"a2", {set(M1_FIRST), lock(), plays_on()}},
          {"a3", {skip_to("a5", M1_SECOND), stop(), unlock(), target("hitMc1", 12, Hit::ZoomShotSingleHit)}},
          {"a4", {set(M1_SECOND), lock(), plays_on()}},
          {"a5", {stop(), unlock(), give("obj5_0")}},
      });

  // m2: number dials behind a nested view
  zoom_shot(2)
      .long_shot({state("a2", M2_SOLVED)})
      .close_up({
          {"a1", {skip_to("a4", M2_SOLVED), stop(), click_nested("clickmc", "a2")}},
          {"a2", {skip_to("a4", M2_SOLVED), stop(), dials(M2)}},
          {"a3", {set(M2_SOLVED), clear_nested(), plays_on()}},
          {"a4", {stop(), unlock(), give("obj4_0")}},
      });

  // m3: tap-order puzzle
  zoom_shot(3).close_up({
      {"a1", {skip_to("a3", M3_SOLVED), stop(), tap_order(M3)}},
      {"a2", {lock(), set(M3_SOLVED), plays_on()}},
      {"a3", {stop(), unlock(), give("obj7_0")}},
  });

  // m4: swap puzzle behind a nested view
  zoom_shot(4).close_up({
      {"a1", {skip_to("a4", M4_SOLVED), stop(), click_nested("clickmc", "a2")}},
      {"a2", {skip_to("a4", M4_SOLVED), stop(), swap(M4)}},
      {"a3", {clear_nested(), plays_on()}},
      {"a4", {stop(), unlock()}},
  });

  // m5: starts exhausted; opened by m10
  zoom_shot(5)
      .long_shot({state("a2", M10_USED)})
      .on_open({set(M5_SEEN)})
      .close_up({
          {"a1", {stop(), give("obj3_0")}},
      });

  // m6: both pieces of object 10 on one target, with markers
  zoom_shot(6)
      .long_shot({state("a3", {M6_USES[0], M6_USES[1]}), state("a2", M6_USES[0], {markers(2, 10)})})
      .close_up({
          {"a1",
           {skip_to("a3", {M6_USES[0], M6_USES[1]}), stop(), markers(2, 10),
            target("hitMc", 10, Hit::ZoomShotSameHit)}},
          {"a2", {lock(), plays_on()}},
          {"a3", {stop(), unlock(), give({"obj8_0", "obj9_0"})}},
      });

  // m7: items 13 and 14 on one target in any order
  const game::HitItemList m7 = {{M7_DONE[0], M7_DONE[1]}, {13, 14}};
  // The two lists run in parallel, processes first: item 13 goes with 44 and item 14 with 45. They
  // must stay equal in length. Markers and target share the list, and a2 needs no set step because
  // the processes come with it.
  zoom_shot(7).close_up({
      {"a1",
       {skip_to("a3", {M7_DONE[0], M7_DONE[1]}), stop(), markers(m7),
        target("hitMc", m7, Hit::ZoomShotSingleHitMultipleMc)}},
      {"a2", {lock(), plays_on()}},
      {"a3", {stop(), unlock()}},
  });

  // m8: the last step closes the zoom shot and checks the exit
  zoom_shot(8)
      .long_shot({state("a2", M8_DONE)})
      .on_room({if_done(M8_DONE, {check_exit()})})
      .close_up({
          {"a1", {skip_to("a3", M8_DONE), stop(), target("hitMc", 15, Hit::ZoomShotSingleHit)}},
          {"a2", {set(M8_DONE), lock(), plays_on()}},
          {"a3", {stop(), unlock(), close_zoom_if_not(213)}},
      });

  // m9: items 16 and 17, each on its own tap area
  const game::HitItemList m9 = {{M9_DONE[0], M9_DONE[1]}, {16, 17}};
  // Both areas get the whole list, and the last argument picks the item each one takes: hitMc
  // takes 16, for process 46, and hitMc1 takes 17, for process 47.
  zoom_shot(9).close_up({
      {"a1",
       {skip_to("a3", {M9_DONE[0], M9_DONE[1]}), stop(), markers(m9, true),
        target("hitMc", m9, Hit::ZoomShotMultipleHitMultipleMc, 16),
        target("hitMc1", m9, Hit::ZoomShotMultipleHitMultipleMc, 17)}},
      {"a2", {lock(), plays_on()}},
      {"a3", {stop(), unlock()}},
  });

  // m10: item 2 opens zoom shot 5 and re-wires the scene once
  scene_clip(10, {
                     {"a1", {skip_to("a3", M10_USED), stop(), target("hitMc", 2, Hit::LongShotSingleHit)}},
                     {"a2", {lock(), set(M10_USED), open_hotspot(5), plays_on()}},
                     {"a3", {stop(), unlock(), if_not(M10_GUARD, {wire_scene(), set(M10_GUARD), rewire_hotspots()})}},
                 });

  // m11: both pieces of object 21, with markers
  scene_clip(11, {
                     {"a1",
                      {skip_to("a3", {M11_USES[0], M11_USES[1]}), stop(), markers(2, 21),
                       target("hitMc", 21, Hit::LongShotSameHit)}},
                     {"a2", {lock(), plays_on()}},
                     {"a3", {stop(), unlock()}},
                 });

  // m12 and m13: one stage per use of a pieced item
  scene_clip(12, {
                     {"a1", {skip_to("a2", M12_USES[0]), stop(), target("hitMc", 23, Hit::LongShotSameAnimHit)}},
                     {"a2", {skip_to("a3", M12_USES[1]), stop(), target("hitMc", 23, Hit::LongShotSameAnimHit)}},
                     {"a3", {stop()}},
                 });
  // Each stage tests just its own use. With 55 and 56 both done, a1 skips to a2 and a2 then skips
  // to a3.
  scene_clip(13, {
                     {"a1", {skip_to("a2", M13_USES[0]), stop(), target("hitMc", 32, Hit::ZoomShotSameAnimHit)}},
                     {"a2", {skip_to("a3", M13_USES[1]), stop(), target("hitMc", 32, Hit::ZoomShotSameAnimHit)}},
                     {"a3", {stop()}},
                 });

  // in_1, the examine view of item 5: item 18, then a nested deeper view, then object 6
  examine_view(1, {
                      {"a1", {skip_to("a3", IN1_FIRST), stop(), target("hitMc", 18, Hit::ZoomShotSingleHit)}},
                      {"a2", {set(IN1_FIRST), lock(), plays_on()}},
                      {"a3", {skip_to("a6", IN1_SECOND), stop(), unlock(), click_nested("clickmc", "a4")}},
                      {"a4", {stop(), click_plays("clickmc1", "a5")}},
                      {"a5", {set(IN1_SECOND), clear_nested(), lock(), plays_on()}},
                      {"a6", {stop(), unlock(), give("obj6_0")}},
                  });
}

}  // namespace testing_support
