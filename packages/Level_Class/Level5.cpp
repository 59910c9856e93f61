#include "packages/Level_Class/Level5.h"

#include "packages/Game.h"

namespace game {

// The level's tables are laid out by hand, one row a label, so the formatter leaves them be.
// clang-format off

using namespace script;

namespace {
// The 42 tiles show the plain face 5, except the four picture tiles: where they start, and
// where the tea towel shows them.
std::vector<int> startFaces() {
  std::vector<int> f(42, 5);
  f[3 - 1] = 1;
  f[21 - 1] = 2;
  f[29 - 1] = 4;
  f[32 - 1] = 3;
  return f;
}
std::vector<std::vector<int>> answerFaces() {
  std::vector<std::vector<int>> f(42, std::vector<int>{5});
  f[3 - 1] = {3};
  f[21 - 1] = {1};
  f[29 - 1] = {2};
  f[32 - 1] = {4};
  return f;
}
}  // namespace

Steps Level5::M39_MARKERS_FUN() const {
  Steps steps{markers(M39_LIST, true)};
  for (size_t i = 0; i < M39_LIST.items.size(); ++i) {
    const int item = M39_LIST.items[i];
    steps.push_back(if_not(M39_LIST.processes[i],
                           {target("s_" + std::to_string(item), M39_LIST, Hit::ZoomShotMultipleHitMultipleMc, item)}));
  }
  return steps;
}

Level5::Level5(Game& g)
    : LevelScript(g, 5),
      M40(*this, {.tiles = 42,
                  .startFrames = startFaces(),
                  .answer = answerFaces(),
                  .gridWidth = 7,
                  .guard = 0,
                  .process = 80,
                  .solved = "a3",
                  .blur = 5}),
      M39_LIST{{84, 85, 86, 87}, {47, 48, 49, 50}} {
  // The rolling pin lies on the floor.
  scene_collectibles({"obj50_0"});

  // m39: the utensil rack; each utensil on its own painted outline opens the niche behind it
  Steps rackA1{skip_to("a3", 88), stop()};
  for (Step& s : M39_MARKERS_FUN()) rackA1.push_back(std::move(s));
  zoom_shot(39)
      .long_shot({script::state("a2", 88, {hide_taken({"obj56_0"})}), otherwise({markers(M39_LIST)})})
      .close_up({
          {"a1", rackA1},
          {"a2", {set(88), script::lock(), plays_on()}},
          {"a3", {stop(), script::unlock(), give("obj56_0")}},
      });

  // m40: the tiled wall; the four picture tiles swapped into their places, behind a nested view
  zoom_shot(40)
      .long_shot({script::state("a2", 80, {hide_taken({"obj53_0", "obj52_0"})})})
      .close_up({
          {"a1", {skip_to("a4", 80), stop(), click_nested("clickmc", "a2")}},
          {"a2", {skip_to("a4", 80), stop(), swap(M40)}},
          {"a3", {set(80), clear_nested(), plays_on()}},
          {"a4", {stop(), script::unlock(), give({"obj53_0", "obj52_0"})}},
      });

  // m41: the cat; the sardines wake it, and the scissors lie in its basket
  zoom_shot(41)
      .long_shot({script::state("a2", 89, {hide_taken({"obj51_0"})})})
      .close_up({
          {"a1", {skip_to("a3", 89), stop(), target("hitMc", 56, Hit::ZoomShotSingleHit)}},
          {"a2", {set(89), script::lock(), plays_on()}},
          {"a3", {stop(), script::unlock(), give("obj51_0")}},
      });

  // m42: the oven; its handle opens it on the frying pan
  zoom_shot(42)
      .long_shot({script::state("a2", 82, {hide_taken({"obj48_0"})})})
      .close_up({
          {"a1", {skip_to("a3", 82), stop(), target("hitMc", 52, Hit::ZoomShotSingleHit)}},
          {"a2", {set(82), script::lock(), plays_on()}},
          {"a3", {stop(), script::unlock(), give("obj48_0")}},
      });

  // m43: the dresser; the knob pulls its drawer out on the whisk
  zoom_shot(43)
      .long_shot({script::state("a2", 83, {hide_taken({"obj49_0"})})})
      .close_up({
          {"a1", {skip_to("a3", 83), stop(), target("hitMc", 53, Hit::ZoomShotSingleHit)}},
          {"a2", {set(83), script::lock(), plays_on()}},
          {"a3", {stop(), script::unlock(), give("obj49_0")}},
      });

  // m44: the pantry; the golden key from the study opens it on the ladle
  zoom_shot(44)
      .long_shot({script::state("a2", 81, {hide_taken({"obj47_0"})})})
      .close_up({
          {"a1", {skip_to("a3", 81), stop(), target("hitMc", 46, Hit::ZoomShotSingleHit)}},
          {"a2", {set(81), script::lock(), plays_on()}},
          {"a3", {stop(), script::unlock(), give("obj47_0")}},
      });

  // m45: the broom cupboard; the scissors cut its string, the step stool is inside
  zoom_shot(45)
      .long_shot({script::state("a2", 90, {hide_taken({"obj54_0"})})})
      .close_up({
          {"a1", {skip_to("a3", 90), stop(), target("hitMc", 51, Hit::ZoomShotSingleHit)}},
          {"a2", {set(90), script::lock(), plays_on()}},
          {"a3", {stop(), script::unlock(), give("obj54_0")}},
      });

  // m46: the high cupboard, reached from the step stool; the photograph inside ends the room
  scene_clip(46, {
      {"a1", {skip_to("a2", 91), stop(), target("hitMc", 54, Hit::LongShotSingleHit)}},
      {"a2", {skip_to("a4", 92), stop(), set(91), click_plays("clickmc", "a3")}},
      {"a3", {set(92), script::lock(), plays_on()}},
      {"a4", {stop(), script::unlock(), give("obj55_0"), check_exit()}},
  });

  // The walkthrough page's steps (docs/walkthrough/level5.html), in page order.
  walkthrough_steps({
      taken(50),                                  // the rolling pin
      all_of({done(80), taken(53), taken(52)}),   // the tiled wall: the knob and the handle
      all_of({done(82), taken(48)}),              // the oven, the frying pan
      all_of({done(83), taken(49)}),              // the dresser, the whisk
      all_of({done(81), taken(47)}),              // the pantry, the ladle
      all_of({done(88), taken(56)}),              // the utensil rack, the sardines
      all_of({done(89), taken(51)}),              // the cat, the scissors
      all_of({done(90), taken(54)}),              // the broom cupboard, the step stool
      all_of({done({91, 92}), taken(55)}),        // the high cupboard, the photograph
  });
}

std::unique_ptr<LevelScript> makeLevel5(Game& game) { return std::make_unique<Level5>(game); }

// clang-format on

}  // namespace game
