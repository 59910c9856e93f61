#include "packages/Level_Class/Level1.h"

#include "packages/Game.h"

namespace game {

// The level's tables are laid out by hand, one row a label, so the formatter leaves them be.
// clang-format off

using namespace script;

script::Steps Level1::LMC_ADD_FUN() {
  // click() has already made the tap area not clickable and removed its handler when these
  // steps run.
  return {run("plays on from the next frame", [](Scope& s) { s.clip->gotoAndPlay(s.clip->currentFrame() + 1); })};
}

script::Step Level1::L1_FRAME1_SUB7_LISTEN_FUN(const std::string& tapArea) { return click(tapArea, LMC_ADD_FUN()); }

Level1::Level1(Game& g)
    : LevelScript(g, 1),
      M1(*this, {.buttons = 8, .answer = {5, 2, 7, 4}, .guard = 11, .solved = "a2", .sound = false}),
      M3(*this, {.dials = 2, .wrap = 10, .answer = {3, 7}, .guard = 15, .solved = "a3", .sound = "numtext"}) {
  // The lens and the bulb lie in the room (ZoomScriptFun gives them before M1FUN..M10FUN).
  scene_collectibles({"obj1_0", "obj2_0"});

  // m1: the tile lock; the tiles 5, 2, 7, 4 in turn, once the battery is in (process 11)
  zoom_shot(1)
      .long_shot({state("a2", 12, {hide_taken({"obj5_0"})})})
      .close_up({
          {"a1", {skip_to("a3", 12), stop(), tap_order(M1)}},
          {"a2", {lock(), set(12), plays_on()}},
          {"a3", {stop(), unlock(), give("obj5_0")}},
      });

  // m2: the air vent; the screwdriver takes the grille off
  zoom_shot(2)
      .long_shot({state("a2", 10, {hide_taken({"obj4_0"})})})
      .close_up({
          {"a1", {skip_to("a3", 10), stop(), target("hitMc", 3, Hit::ZoomShotSingleHit)}},
          {"a2", {set(10), lock(), plays_on()}},
          {"a3", {stop(), unlock(), give("obj4_0")}},
      });

  // m3: the wall safe; two dials behind its dial panel
  zoom_shot(3)
      .long_shot({state("a2", 16, {hide_taken({"obj7_0"})})})
      .close_up({
          {"a1", {skip_to("a4", 16), stop(), click_nested("clickmc", "a2")}},
          {"a2", {skip_to("a4", 16), stop(), dials(M3)}},
          {"a3", {set(16), clear_nested(), plays_on()}},
          {"a4", {stop(), unlock(), give("obj7_0")}},
      });

  // m4: the slide projector; the lens, then the slide, then ON shows its picture (a5)
  zoom_shot(4)
      .long_shot({state("a3", 14), state("a2", 19), otherwise({play_child("dd", 2)})})
      .close_up({
          {"a1", {skip_to("a3", 19), stop(), target("hitMc", 1, Hit::ZoomShotSingleHit)}},
          {"a2", {set(19), lock(), plays_on()}},
          // the slide goes in without an input lock
          {"a3", {unlock(), skip_to("a4", 14), stop(), target("hitMc", 6, Hit::ZoomShotSingleHit)}},
          {"a4", {stop(), set(14), click_nested("clickmc", "a5")}},
          // the deeper view: its process is the guard of the safe's dials
          {"a5", {stop(), set(15)}},
      });

  // m5: the niche under the lamp; opened by the lamp (m10), seen once is enough (process 3)
  zoom_shot(5).long_shot({state("a2", 1)}).on_open({set(3)});

  // m6: the padlocked cabinet; the small key opens it
  zoom_shot(6)
      .long_shot({state("a2", 17, {hide_taken({"obj8_0", "obj9_0"})})})
      .close_up({
          {"a1", {skip_to("a3", 17), stop(), target("hitMc", 7, Hit::ZoomShotSingleHit)}},
          {"a2", {set(17), lock(), plays_on()}},
          {"a3", {stop(), unlock(), give("obj8_0"), give("obj9_0")}},
      });

  // m7: the nailed-up crate; six planks in turn. Its long shot keeps the artwork's one state.
  zoom_shot(7).close_up({
      {"a1", {skip_to("a3", 4), stop(), L1_FRAME1_SUB7_LISTEN_FUN("clickmc1")}},
      {"a2", {lock(), set(4), plays_on()}},
      {"a3", {skip_to("a5", 5), stop(), unlock(), L1_FRAME1_SUB7_LISTEN_FUN("clickmc2")}},
      {"a4", {lock(), set(5), plays_on()}},
      {"a5", {skip_to("a7", 6), stop(), unlock(), L1_FRAME1_SUB7_LISTEN_FUN("clickmc3")}},
      {"a6", {lock(), set(6), plays_on()}},
      {"a7", {skip_to("a9", 7), stop(), unlock(), L1_FRAME1_SUB7_LISTEN_FUN("clickmc4")}},
      {"a8", {lock(), set(7), plays_on()}},
      {"a9", {skip_to("a11", 8), stop(), unlock(), L1_FRAME1_SUB7_LISTEN_FUN("clickmc5")}},
      {"a10", {lock(), set(8), plays_on()}},
      {"a11", {skip_to("a13", 9), stop(), unlock(), L1_FRAME1_SUB7_LISTEN_FUN("clickmc6")}},
      {"a12", {lock(), set(9), plays_on()}},
      // until the niche has been seen the screwdriver stays as the artwork shows it
      {"a13", {stop(), unlock(), if_done(3, {give("obj3_0")})}},
  });

  // m8: the exit door; the handle opens it, the zoom shot closes itself and the exit is checked
  zoom_shot(8)
      .long_shot({state("a2", 18, {check_exit()})})
      .close_up({
          {"a1", {skip_to("a3", 18), stop(), target("hitMc", 9, Hit::ZoomShotSingleHit)}},
          {"a2", {set(18), lock(), plays_on()}},
          {"a3", {stop(), unlock(), close_zoom_if_not(213)}},
      });

  // m9: the battery box that powers the tile lock
  zoom_shot(9)
      .long_shot({state("a2", 11)})
      .close_up({
          {"a1", {skip_to("a3", 11), stop(), target("hitMc", 4, Hit::ZoomShotSingleHit)}},
          {"a2", {set(11), lock(), plays_on()}},
          {"a3", {stop(), unlock()}},
      });

  // m10: the ceiling lamp (L1_FRAME1_SUB10_CLICKFUN: the bulb by LongShotSingleHit); it opens
  // zoom shot 5 and, once (guard 2), wires the whole scene again
  scene_clip(10, {
      {"a1", {skip_to("a3", 1), stop(), target("hitMc", 2, Hit::LongShotSingleHit)}},
      {"a2", {lock(), set(1), open_hotspot(5), plays_on()}},
      {"a3", {stop(), unlock(), if_not(2, {wire_scene(), set(2), rewire_hotspots()})}},
  });

  // in_1: the envelope (item 5); its seal opens it and the photo slide comes out
  examine_view(1, {
      {"a1", {skip_to("a3", 13), stop(), click_plays("clickmc", "a2")}},
      {"a2", {lock(), set(13), plays_on()}},
      {"a3", {stop(), unlock(), give("obj6_0")}},
  });
  inner_window_empty_action();

  // The walkthrough page's steps (docs/walkthrough/level1.html), in page order.
  walkthrough_steps({
      all_of({taken(1), taken(2)}),               // the lens and the bulb
      done({1, 3}),                               // the bulb in the lamp, the niche seen
      all_of({done({4, 5, 6, 7, 8, 9}), taken(3)}),  // the crate's planks, the screwdriver
      all_of({done(10), taken(4)}),               // the air vent, the battery
      done(11),                                   // the battery box
      all_of({done(12), taken(5)}),               // the tile lock, the envelope
      all_of({done(13), taken(6)}),               // the envelope's seal, the slide
      done({19, 14, 15}),                         // the projector's picture
      all_of({done(16), taken(7)}),               // the wall safe, the small key
      all_of({done(17), taken(8), taken(9)}),     // the cabinet: the gear and the handle
      done(18),                                   // the door
  });
}

void Level1::LEVEL_START_FUN(ClipPtr levelClip, ClipPtr sceneClip, Globe1& state) {
  game.services.log.write("Level Started");
  LevelScript::LEVEL_START_FUN(std::move(levelClip), std::move(sceneClip), state);
}

std::unique_ptr<LevelScript> makeLevel1(Game& game) { return std::make_unique<Level1>(game); }

// clang-format on

}  // namespace game
