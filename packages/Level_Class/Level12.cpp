#include "packages/Level_Class/Level12.h"

namespace game {

// The level's tables are laid out by hand, one row a label, so the formatter leaves them be.
// clang-format off

using namespace script;

// ---- the tables
//
// The sea chest's second stage (the screwdriver) is done, in the design, only on arrival at the
// next idle label "a4", and its animation runs with input unlocked; its process 199 is therefore
// set already on the frame after its idle label ("a3_done"), where the screwdriver's use plays
// the close-up on: leaving the chest during that animation would otherwise leave the
// screwdriver used up and the hasp asking for it again, with no way on.

Level12::Level12(Game& g)
    : LevelScript(g, 12),
      M105(*this, {.buttons = 8,
                   .answer = {7, 2, 8, 1, 3, 1, 4, 2, 5, 2, 6, 1},
                   .guard = 206,
                   .solved = "a2",
                   .sound = true,
                   .firstWrongResets = true,
                   .handCursor = false}) {
  // the screwdriver on the boards of the floor
  scene_collectibles({"obj106_0"});

  // m104: the sea chest; the crowbar takes off its boards, the screwdriver its hasp, then the
  // lid lifts: the cash box
  zoom_shot(104)
      .long_shot({state("a4", 200, {hide_taken({"obj107_0"})}), state("a3", 199), state("a2", 198)})
      .close_up({
          {"a1", {skip_to("a3", 198), stop(), target("hitMc", 104, Hit::ZoomShotSingleHit)}},
          {"a2", {set(198), lock(), plays_on()}},
          {"a3", {skip_to("a4", 199), stop(), unlock(), target("hitMc1", 106, Hit::ZoomShotSingleHit)}},
          {"a3_done", {set(199), plays_on()}},
          {"a4", {skip_to("a6", 200), stop(), set(199), click_plays("clickmc", "a5")}},
          {"a5", {set(200), lock(), plays_on()}},
          {"a6", {stop(), unlock(), give("obj107_0")}},
      });

  // m105: the harbour master's safe; twelve presses on its eight keys, once it has power (206)
  zoom_shot(105)
      .long_shot({state("a2", 207, {hide_taken({"obj112_0"})})})
      .close_up({
          {"a1",
           {skip_to("a3", 207), stop(), if_done(206, {show("powerOn"), hide("powerOff")}, {show("powerOff"), hide("powerOn")}),
            tap_order(M105)}},
          {"a2", {set(207), lock(), plays_on()}},
          {"a3", {stop(), unlock(), give("obj112_0")}},
      });

  // m106: the workbench drawer; pulled open, the matchbox
  zoom_shot(106).close_up({
      {"a1", {skip_to("a3", 201), stop(), click_plays("clickmc", "a2")}},
      {"a2", {set(201), lock(), plays_on()}},
      {"a3", {stop(), unlock(), give("obj108_0")}},
  });

  // m107: the battery locker; the padlock key opens it: the battery
  zoom_shot(107)
      .long_shot({state("a2", 205, {hide_taken({"obj111_0"})})})
      .close_up({
          {"a1", {skip_to("a3", 205), stop(), target("hitMc", 110, Hit::ZoomShotSingleHit)}},
          {"a2", {set(205), lock(), plays_on()}},
          {"a3", {stop(), unlock(), give("obj111_0")}},
      });

  // m108: the power box; the battery goes into its empty tray and the safe has power
  zoom_shot(108)
      .long_shot({state("a2", 206)})
      .close_up({
          {"a1", {skip_to("a3", 206), stop(), target("hitMc", 111, Hit::ZoomShotSingleHit)}},
          {"a2", {set(206), lock(), plays_on()}},
          {"a3", {stop(), unlock()}},
      });

  // m109: the motorboat; the spark plug, the fuel tap, the boat key. The close-up then closes by
  // itself with input locked; the room shows the empty berth and, once (211), wires the sea
  // doors, which play the departure
  zoom_shot(109)
      .long_shot({state("a3", 210, {if_not(211, {set(211), wire(110)})}), state("a2", 208)})
      .close_up({
          {"a1", {skip_to("a3", 208), stop(), target("hitMc", 112, Hit::ZoomShotSingleHit)}},
          {"a2", {set(208), lock(), plays_on()}},
          {"a3", {skip_to("a4", 209), stop(), unlock(), click("clickmc", {stop_at("a4")})}},
          {"a4", {skip_to("a6", 210), stop(), set(209), target("hitMc1", 102, Hit::ZoomShotSingleHit)}},
          {"a5", {set(210), lock(), plays_on()}},
          {"a6", {stop(), close_zoom_if_not(211)}},
      });

  // m110: the sea doors; they open and the boat leaves, and the game ends
  scene_clip(110, {
                      {"a1", {skip_to("a3", 212), if_done(211, {play_from("a2")}, {stop()})}},
                      {"a2", {lock(), set(212), plays_on()}},
                      {"a3", {stop(), unlock(), check_exit()}},
                  });

  // in_14: the matchbox (item 108); its tray slides out: the small key
  examine_view(14, {
                       {"a1", {skip_to("a2", 202), stop(), click("clickmc", {set(202), stop_at("a2")})}},
                       {"a2", {stop(), give("obj109_0")}},
                   });

  // in_15: the cash box (item 107); its cover plate slides off the keyhole, the small key opens
  // it: the padlock key
  examine_view(15, {
                       {"a1", {skip_to("a3", 203), stop(), click_plays("clickmc", "a2", {set(203)})}},
                       {"a2", {lock(), plays_on()}},
                       {"a3", {skip_to("a5", 204), stop(), unlock(), target("hitMc", 109, Hit::ZoomShotSingleHit)}},
                       {"a4", {lock(), set(204), plays_on()}},
                       {"a5", {stop(), unlock(), give("obj110_0")}},
                   });

  // The walkthrough page's steps (docs/walkthrough/level12.html), in page order.
  walkthrough_steps({
      taken(106),                                 // the screwdriver
      all_of({done({198, 199, 200}), taken(107)}),  // the sea chest, the cash box
      all_of({done(201), taken(108)}),            // the workbench drawer, the matchbox
      all_of({done(202), taken(109)}),            // the matchbox, the small key
      all_of({done({203, 204}), taken(110)}),     // the cash box, the padlock key
      all_of({done(205), taken(111)}),            // the battery locker, the battery
      done(206),                                  // the power box
      all_of({done(207), taken(112)}),            // the safe, the spark plug
      done({208, 209, 210}),                      // the boat
  });
}

std::unique_ptr<LevelScript> makeLevel12(Game& game) { return std::make_unique<Level12>(game); }

// clang-format on

}  // namespace game
