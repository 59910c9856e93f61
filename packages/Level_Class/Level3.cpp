#include "packages/Level_Class/Level3.h"

namespace game {

// The level's tables are laid out by hand, one row a label, so the formatter leaves them be.
// clang-format off

using namespace script;

Level3::Level3(Game& g)
    : LevelScript(g, 3),
      // the notebook (item 22) is used up by the strongbox, before the 300 ms delay; the lock counts
      // as open at the same moment, so that no save holds the one without the other
      M24(*this, {.dials = 4, .wrap = 11, .answer = {7, 10, 8, 1}, .guard = 45, .solved = "a3", .sound = "numtext",
                  .onSolve = {splice(22), set(46)}}),
      // the old map (item 36) is used up by the clock cabinet, likewise
      M25(*this, {.dials = 4, .wrap = 13, .answer = {9, 1, 10, 3}, .guard = 56, .solved = "a3", .sound = "numtext",
                  .onSolve = {splice(36), set(58)}}) {
  scene_collectibles({"obj23_1", "obj26_0", "obj27_0"});

  // m20: the globe; the axis pin opens it: the old map
  zoom_shot(20)
      .long_shot({state("a2", 53, {hide_taken({"obj36_0"})})})
      .close_up({
          {"a1", {skip_to("a3", 53), stop(), target("hitMc", 34, Hit::ZoomShotSingleHit)}},
          {"a2", {set(53), lock(), plays_on()}},
          {"a3", {stop(), unlock(), give("obj36_0")}},
      });

  // m21: the wardrobe; the key with the red tag opens it: the poker
  zoom_shot(21)
      .long_shot({state("a2", 47, {hide_taken({"obj28_0"})})})
      .close_up({
          {"a1", {skip_to("a3", 47), stop(), target("hitMc", 33, Hit::ZoomShotSingleHit)}},
          {"a2", {set(47), lock(), plays_on()}},
          {"a3", {stop(), unlock(), give("obj28_0")}},
      });

  // m22: the mosaic board; the four tiles one at a time (the handler sets 49, 50, 51, 52 in
  // turn and plays the board on after each), then the axis pin behind it
  zoom_shot(22)
      .long_shot({state("a2", 52, {hide_taken({"obj34_0"})})})
      .close_up({
          {"a1", {skip_to("a3", 49), stop(), target("hitMc", 23, Hit::ZoomShotSameAnimHit)}},
          {"a2", {lock(), plays_on()}},
          {"a3", {skip_to("a5", 50), stop(), unlock(), target("hitMc1", 23, Hit::ZoomShotSameAnimHit)}},
          {"a4", {lock(), plays_on()}},
          {"a5", {skip_to("a7", 51), stop(), unlock(), target("hitMc2", 23, Hit::ZoomShotSameAnimHit)}},
          {"a6", {lock(), plays_on()}},
          {"a7", {skip_to("a9", 52), stop(), unlock(), target("hitMc3", 23, Hit::ZoomShotSameAnimHit)}},
          {"a8", {lock(), plays_on()}},
          {"a9", {stop(), unlock(), give("obj34_0")}},
      });

  // m23: the fireplace; the poker rakes out the ashes: two mosaic tiles
  zoom_shot(23)
      .long_shot({state("a2", 48, {hide_taken({"obj23_3", "obj23_4"})})})
      .close_up({
          {"a1", {skip_to("a3", 48), stop(), target("hitMc", 28, Hit::ZoomShotSingleHit)}},
          {"a2", {set(48), lock(), plays_on()}},
          {"a3", {stop(), unlock(), give({"obj23_3", "obj23_4"})}},
      });

  // m24: the strongbox (L3_FRAME3_SUB24_m24_1_CLICK); four wheels behind its wheel panel
  zoom_shot(24)
      .long_shot({state("a2", 46, {hide_taken({"obj33_0"})})})
      .close_up({
          {"a1", {skip_to("a4", 46), stop(), click_nested("clickmc", "a2")}},
          {"a2", {skip_to("a4", 46), stop(), dials(M24)}},
          {"a3", {set(46), clear_nested(), plays_on()}},
          {"a4", {stop(), unlock(), give("obj33_0")}},
      });

  // m25: the clock cabinet (L3_FRAME3_SUB25_m25_1_CLICK); four clock faces behind its front
  zoom_shot(25)
      .long_shot({state("a2", 58, {hide_taken({"obj31_0", "obj32_1", "obj32_2", "obj32_3", "obj32_4"})})})
      .close_up({
          {"a1", {skip_to("a4", 58), stop(), click_nested("clickmc", "a2")}},
          {"a2", {skip_to("a4", 58), stop(), dials(M25)}},
          {"a3", {set(58), clear_nested(), plays_on()}},
          {"a4", {stop(), unlock(), give({"obj31_0", "obj32_1", "obj32_2", "obj32_3", "obj32_4"})}},
      });

  // m26: the rug (L3_FRAME3_SUB26_m26_1_CLICKFUN); its corner lifts: the tin box.
  // Its long shot keeps the artwork's one state.
  zoom_shot(26).close_up({
      {"a1", {skip_to("a3", 54), stop(), click_plays("clickmc", "a2")}},
      {"a2", {set(54), lock(), plays_on()}},
      {"a3", {stop(), unlock(), give("obj29_0")}},
  });

  // m27: the trunk (L3_FRAME3_SUB27_CLICKFUN); a mosaic tile, the jewel box and the red gem
  scene_clip(27, {
      {"a1", {skip_to("a3", 39), stop(), click_plays("clickmc", "a2")}},
      {"a2", {set(39), lock(), plays_on()}},
      {"a3", {stop(), unlock(), give({"obj23_2", "obj24_0", "obj25_0"})}},
  });

  // m28: the exit door; the big key opens it and the exit is checked
  scene_clip(28, {
      {"a1", {skip_to("a3", 59), stop(), target("hitMc", 31, Hit::LongShotSingleHit)}},
      {"a2", {set(59), lock(), plays_on()}},
      {"a3", {stop(), unlock(), check_exit()}},
  });

  // in_2: the notebook (item 22). L3_INN_WIN_in_2_CLICKFUN sets 44 itself and turns the page
  // without an animation; the tiny key then opens its lock.
  examine_view(2, {
      {"a1", {skip_to("a2", 44), stop(), click("clickmc", {set(44), stop_at("a2")})}},
      {"a2", {skip_to("a3", 45), stop(), target("hitMc", 35, Hit::ZoomShotSingleHit)}},
      {"a3", {stop(), set(45)}},
  });

  // in_3: the jewel box (item 24); the three gems in any order, each shown in its socket. The
  // lid opens without locking input; the framework sets 43 on the frame after the last gem goes
  // in, so leaving during the lid's animation does not strand the gems used up.
  examine_view(3, {
      {"a1",
       {skip_to("a2", 43), stop(),
        markers(HitItemList{{40, 41, 42}, {25, 26, 27}}),
        target("hitMc", HitItemList{{40, 41, 42}, {25, 26, 27}}, Hit::ZoomShotSingleHitMultipleMc)}},
      {"a2", {stop(), set(43), give("obj35_0")}},
  });

  // in_4: the old map (item 36); the magnifying glass shows the tiny marks
  examine_view(4, {
      {"a1", {skip_to("a3", 56), stop(), target("hitMc", 30, Hit::ZoomShotSingleHit)}},
      {"a2", {lock(), set(56), plays_on()}},
      {"a3", {stop(), unlock()}},
  });

  // in_5: the tin box (item 29; L3_INN_WIN_in_5_CLKFUN); its lid comes off: the magnifier
  examine_view(5, {
      {"a1", {skip_to("a3", 55), stop(), click_plays("clickmc", "a2")}},
      {"a2", {lock(), set(55), plays_on()}},
      {"a3", {stop(), unlock(), give("obj30_0")}},
  });

  // The walkthrough page's steps (docs/walkthrough/level3.html), in page order.
  walkthrough_steps({
      all_of({piece_taken(23, 1), taken(26), taken(27)}),  // a tile and two gems in the room
      all_of({done(39), piece_taken(23, 2), taken(24), taken(25)}),  // the trunk
      all_of({done(54), taken(29)}),              // the rug, the tin box
      all_of({done(55), taken(30)}),              // the tin box, the magnifying glass
      all_of({done(43), taken(35)}),              // the jewel box, the tiny key
      done({44, 45}),                             // the notebook's page
      all_of({done(46), taken(33)}),              // the strongbox, the red-tagged key
      all_of({done(47), taken(28)}),              // the wardrobe, the poker
      all_of({done(48), piece_taken(23, 3), piece_taken(23, 4)}),  // the fireplace's tiles
      all_of({done({49, 50, 51, 52}), taken(34)}),  // the mosaic board, the axis pin
      all_of({done(53), taken(36)}),              // the globe, the old map
      done(56),                                   // the map's tiny marks
      all_of({done(58), taken(31), piece_taken(32, 1), piece_taken(32, 2), piece_taken(32, 3), piece_taken(32, 4)}),
      done(59),                                   // the exit door
  });
}

std::unique_ptr<LevelScript> makeLevel3(Game& game) { return std::make_unique<Level3>(game); }

// clang-format on

}  // namespace game
