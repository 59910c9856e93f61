#include "packages/Level_Class/Level9.h"

namespace game {

// The level's tables are laid out by hand, one row a label, so the formatter leaves them be.
// clang-format off

using namespace script;

Level9::Level9(Game& g)
    : LevelScript(g, 9),
      M76(*this, {.dials = 8, .wrap = 11, .answer = {3, 5, 8, 7, 6, 1, 2, 4}, .guard = 151, .solved = "a3"}),
      M79(*this, {.tiles = 11,
                  .startFrames = {1, 2, 3, 1, 4, 1, 5, 6, 4, 2, 7},
                  .answer = {{2}, {4}, {1}, {6}, {3}, {1}, {5}, {1}, {4}, {2}, {7}},
                  // M79_POSARRAY, looked up by the first flag chosen. It is one-sided at m1:
                  // m1 lists m3 but not m2, and m3 does not list m1, so which of the two is
                  // chosen first decides whether they swap.
                  .neighbours = {{3}, {1, 3}, {2, 4}, {3, 5}, {4, 6, 11}, {5, 7}, {6, 8}, {7, 9}, {8, 10}, {9}, {5}},
                  .guard = 157,
                  .process = 158,
                  .solved = "a3",
                  .blur = 8}) {
  // The pliers on the floor by the window.
  scene_collectibles({"obj88_0"});

  // m75: the keeper's desk; the small key opens its drawer, the magnifying glass is inside
  zoom_shot(75)
      .long_shot({state("a2", 150, {hide_taken({"obj86_0"})})})
      .close_up({
          {"a1", {skip_to("a3", 150), stop(), target("hitMc", 87, Hit::ZoomShotSingleHit)}},
          {"a2", {set(150), lock(), plays_on()}},
          {"a3", {stop(), unlock(), give("obj86_0")}},
      });

  // m76: the wall safe; eight number wheels behind a nested view, the fuse inside
  zoom_shot(76)
      .long_shot({state("a2", 152, {hide_taken({"obj89_0"})})})
      .close_up({
          {"a1", {skip_to("a4", 152), stop(), click_nested("clickmc", "a2")}},
          {"a2", {skip_to("a4", 152), stop(), dials(M76)}},
          {"a3", {set(152), clear_nested(), plays_on()}},
          {"a4", {stop(), unlock(), give("obj89_0")}},
      });

  // m77: the brass plate in the crate; the magnifying glass makes its tiny numbers readable
  zoom_shot(77)
      .long_shot({state("a3", 151), state("a2", 149)})
      .close_up({
          {"a1", {skip_to("a3", 151), stop(), target("hitMc", 86, Hit::ZoomShotSingleHit)}},
          {"a2", {set(151), lock(), plays_on()}},
          {"a3", {stop(), unlock()}},
      });

  // m78: the flag cabinet behind the glass door; looking at its lit board is the step
  zoom_shot(78)
      .long_shot({state("a2", 153)})
      .close_up({
          {"a1", {stop(), set(157)}},
      });

  // m79: the flag locker; eleven flags swapped along their cords, the mail capsule behind
  zoom_shot(79)
      .long_shot({state("a2", 158, {hide_taken({"obj90_0"})})})
      .close_up({
          {"a1", {skip_to("a4", 158), stop(), click_nested("clickmc", "a2")}},
          {"a2", {skip_to("a4", 158), stop(), swap(M79)}},
          {"a3", {set(158), clear_nested(), plays_on()}},
          {"a4", {stop(), unlock(), give("obj90_0")}},
      });

  // m80: the mail tube; the capsule goes up, the zoom shot closes by itself, and the room is
  // finished from the long shot, at every arrival once the capsule has gone
  zoom_shot(80)
      .long_shot({state("a2", 159, {if_not(226, {set(226)}), check_exit()})})
      .close_up({
          {"a1", {skip_to("a3", 159), stop(), target("hitMc", 90, Hit::ZoomShotSingleHit)}},
          {"a2", {set(159), lock(), plays_on()}},
          {"a3", {stop(), unlock(), close_zoom_if_not(226)}},
      });

  // m81: the fuse board; the fuse brings the power, which lights the flag cabinet and the
  // glass door's push button
  scene_clip(81, {
      {"a1", {skip_to("a3", 153), stop(), target("hitMc", 89, Hit::LongShotSingleHit)}},
      {"a2", {set(153), lock(), plays_on()}},
      {"a3", {stop(), unlock(), if_not(154, {set(154), wire(78), wire(83)})}},
  });

  // m82: the crate bound with wire; the pliers cut it and its front falls away from m77
  scene_clip(82, {
      {"a1", {skip_to("a3", 148), stop(), target("hitMc", 88, Hit::LongShotSingleHit)}},
      {"a2", {set(148), lock(), plays_on()}},
      {"a3", {stop(), unlock(), if_not(149, {open_hotspot(77), set(149), wire(77), rewire_hotspots()})}},
  });

  // m83: the glass door of the flag cabinet; its push button works once the power is on
  scene_clip(83, {
      {"a1", {skip_to("a3", 155), stop(), if_done(154, {click_plays("clickmc", "a2")})}},
      {"a2", {set(155), lock(), plays_on()}},
      {"a3", {stop(), unlock(), if_not(156, {open_hotspot(78), set(156), wire(78), rewire_hotspots()})}},
  });

  // in_13: the gift box from room 8 (item 85); a tap opens it, the small key lies inside
  examine_view(13, {
      {"a1", {skip_to("a2", 147), stop(), click("clickmc", {set(147), stop_at("a2")})}},
      {"a2", {stop(), give("obj87_0")}},
  });

  // The walkthrough page's steps (docs/walkthrough/level9.html), in page order.
  walkthrough_steps({
      all_of({taken(88), done(148)}),             // the pliers on the crate's wire
      all_of({done(147), taken(87)}),             // the gift box, the small key
      all_of({done(150), taken(86)}),             // the desk, the magnifying glass
      done(151),                                  // the brass plate
      all_of({done(152), taken(89)}),             // the wall safe, the fuse
      done(153),                                  // the fuse board
      done({155, 157}),                           // the flag cabinet's board
      all_of({done(158), taken(90)}),             // the flag locker, the mail capsule
      done(159),                                  // the mail tube
  });
}

std::unique_ptr<LevelScript> makeLevel9(Game& game) { return std::make_unique<Level9>(game); }

// clang-format on

}  // namespace game
