#include "packages/Level_Class/Level6.h"

#include <algorithm>

#include "packages/Game.h"
#include "packages/Game_Process/InventoryClass.h"
#include "packages/Game_Process/ScrollClass.h"
#include "packages/Globe/Globe1.h"
#include "packages/Hit_Process/HitHandlers.h"
#include "packages/Main_Game/GameClass.h"

namespace game {

// The level's tables are laid out by hand, one row a label, so the formatter leaves them be.
// clang-format off

using namespace script;

Step Level6::M56_LIST(std::vector<int> processes) {
  std::string words = "list";
  for (int p : processes) words += " " + std::to_string(p);
  return run(words, [processes](Scope& s) { s.level.game.hits->longShotSameAnimHit.HITARR[6] = processes; });
}

Step Level6::RETURN60(int guard) {
  return run("return of item 60 with guard " + std::to_string(guard), [guard](Scope& s) {
    Globe1& g = s.level.globe();
    const bool oneUseLeft = g.HitProcessArr[97] == 0 || g.HitProcessArr[98] == 0;
    if (!oneUseLeft || g.HitProcessArr[size_t(guard)] != 0 || g.ObjectTakeArr[60] != 1) return;
    g.HitProcessArr[size_t(guard)] = 1;
    // Its entry in ObjectTakeArr stays 1, so the safe's long shot keeps hiding its picture.
    if (std::find(g.array.begin(), g.array.end(), 60) == g.array.end()) g.array.insert(g.array.begin(), 60);
    // The panel shows the handle again (as a pickup's funloop lays it out).
    Game& running = s.level.game;
    running.inventory->layOutPanel(running.scroll->ContentClip, g);
  });
}

Step Level6::FLY_NO_INPUT() {
  Needs n;
  n.children = {"fly"};
  return run("the child fly takes no pointer input, nor do its children", [](Scope& s) {
    if (ClipPtr fly = s.level.need(s.clip, "fly")) {
      fly->mouseEnabled = false;
      fly->mouseChildren = false;
    }
  }, n);
}

Level6::Level6(Game& g)
    : LevelScript(g, 6),
      // each lock counts as open as its clue item is used up, before the 300 ms delay, so that no
      // save holds the one without the other
      M47(*this, {.dials = 4, .wrap = 12, .answer = {8, 9, 3, 7}, .guard = 95, .solved = "a3",
                  .sound = "numtext", .onSolve = {splice(55), set(96)}}),
      M49(*this, {.dials = 4, .wrap = 5, .answer = {3, 1, 2, 4}, .guard = 97, .solved = "a3",
                  .sound = "numtext", .onSolve = {splice(22), set(101)}}) {
  // Three organ pipes, the stop knob, the door key and the brass star knob lie in the room.
  scene_collectibles({"obj58_1", "obj58_2", "obj58_3", "obj59_0", "obj66_0", "obj68_0"});

  // m47: the safe behind the organ's front panel; four number dials behind a nested view
  zoom_shot(47)
      .long_shot({state("a2", 96, {hide_taken({"obj60_0"})})})
      .close_up({
          {"a1", {skip_to("a4", 96), stop(), click_nested("clickmc", "a2")}},
          {"a2", {skip_to("a4", 96), stop(), dials(M47)}},
          {"a3", {set(96), clear_nested(), plays_on()}},
          {"a4", {stop(), unlock(), give("obj60_0")}},
      });

  // m48: the drum; the drum key loosens its skin, the tiny key lies inside
  zoom_shot(48)
      .long_shot({state("a2", 102, {hide_taken({"obj62_0"})})})
      .close_up({
          {"a1", {skip_to("a3", 102), stop(), target("hitMc", 65, Hit::ZoomShotSingleHit)}},
          {"a2", {set(102), lock(), plays_on()}},
          {"a3", {stop(), unlock(), give("obj62_0")}},
      });

  // m49: the sheet-music chest; four symbol dials behind a nested view
  zoom_shot(49)
      .long_shot({state("a2", 101, {hide_taken({"obj65_0"})})})
      .close_up({
          {"a1", {skip_to("a4", 101), stop(), click_nested("clickmc", "a2")}},
          {"a2", {skip_to("a4", 101), stop(), dials(M49)}},
          {"a3", {set(101), clear_nested(), plays_on()}},
          {"a4", {stop(), unlock(), give("obj65_0")}},
      });

  // m50: the music box; cranked, its lid opens on the chest's symbols
  zoom_shot(50)
      .long_shot({state("a2", 97)})
      .close_up({
          {"a1", {skip_to("a3", 97), stop(), target("hitMc", 60, Hit::ZoomShotSingleHit)}},
          {"a2", {set(97), lock(), plays_on()}},
          {"a3", {stop(), unlock(), RETURN60(99)}},
      });

  // m51: the gramophone; wound up, it plays, the zoom shot closes once and the bird wakes
  zoom_shot(51)
      .long_shot({state("a2", 105, {if_not(106, {set(106), wire(55)})})})
      .close_up({
          {"a1", {skip_to("a3", 105), stop(), target("hitMc", 64, Hit::ZoomShotSingleHit)}},
          {"a2", {set(105), lock(), plays_on()}},
          {"a3", {stop(), unlock(), close_zoom_if_not(106)}},
      });

  // m52: the cuckoo clock; its missing cog makes it strike, the cuckoo brings the winding key
  zoom_shot(52)
      .long_shot({state("a2", 104, {hide_taken({"obj64_0"})})})
      .close_up({
          {"a1", {skip_to("a3", 104), stop(), target("hitMc", 63, Hit::ZoomShotSingleHit)}},
          {"a2", {set(104), lock(), plays_on()}},
          {"a3", {stop(), unlock(), give("obj64_0")}},
      });

  // m53: the dumbwaiter; cranked, it brings up the tin box
  zoom_shot(53)
      .long_shot({state("a2", 98, {hide_taken({"obj61_0"})})})
      .close_up({
          {"a1", {skip_to("a3", 98), stop(), target("hitMc", 60, Hit::ZoomShotSingleHit)}},
          {"a2", {set(98), lock(), plays_on()}},
          {"a3", {stop(), unlock(), RETURN60(100), give("obj61_0")}},
      });

  // m54: the birdseed tin on the wall shelf; a tap lifts its lid
  scene_clip(54, {
      {"a1", {skip_to("a3", 94), stop(), click_plays("clickmc", "a2")}},
      {"a2", {set(94), lock(), plays_on()}},
      {"a3", {stop(), unlock(), give("obj67_0")}},
  });

  // m55: the birdcage; the bird wakes to the gramophone, the birdseed sends it to the door
  scene_clip(55, {
      {"a1", {skip_to("a2", 106), stop()}},
      {"a2", {skip_to("a4", 118), stop(), FLY_NO_INPUT(), target("hitMc", 67, Hit::ZoomShotSingleHit)}},
      {"a3", {set(118), lock(), plays_on()}},
      {"a4", {stop(), unlock(), if_not(119, {set(119), run("M58FUN", [this](Scope&) { M58FUN(); })})}},
  });

  // m56: the pipe organ; three pipes, six keys, then the stop knob plays it and its front panel
  // slides away from the safe (zoom shot 47 opens)
  const std::vector<int> pipes{107, 108, 109}, keys{110, 111, 112, 113, 114, 115};
  scene_clip(56, {
      {"a1", {skip_to("a3", 107), stop(), M56_LIST(pipes), target("hitMc", 58, Hit::LongShotSameAnimHit)}},
      {"a2", {lock(), plays_on()}},
      {"a3", {skip_to("a5", 108), stop(), unlock(), M56_LIST(pipes), target("hitMc1", 58, Hit::LongShotSameAnimHit)}},
      {"a4", {lock(), plays_on()}},
      {"a5", {skip_to("a7", 109), stop(), unlock(), M56_LIST(pipes), target("hitMc2", 58, Hit::LongShotSameAnimHit)}},
      {"a6", {lock(), plays_on()}},
      {"a7", {skip_to("a8", 110), stop(), M56_LIST(keys), unlock(), target("hitMc3", 57, Hit::LongShotSameAnimHit)}},
      {"a8", {skip_to("a9", 111), stop(), M56_LIST(keys), unlock(), target("hitMc4", 57, Hit::LongShotSameAnimHit)}},
      {"a9", {skip_to("a10", 112), stop(), M56_LIST(keys), unlock(), target("hitMc5", 57, Hit::LongShotSameAnimHit)}},
      {"a10", {skip_to("a11", 113), stop(), M56_LIST(keys), unlock(), target("hitMc6", 57, Hit::LongShotSameAnimHit)}},
      {"a11", {skip_to("a12", 114), stop(), M56_LIST(keys), unlock(), target("hitMc7", 57, Hit::LongShotSameAnimHit)}},
      {"a12", {skip_to("a13", 115), stop(), M56_LIST(keys), unlock(), target("hitMc8", 57, Hit::LongShotSameAnimHit)}},
      {"a13", {skip_to("a15", 116), stop(), unlock(), target("hitMc9", 59, Hit::ZoomShotSingleHit)}},
      {"a14", {lock(), set(116), open_hotspot(47), plays_on()}},
      {"a15", {stop(), unlock(), if_not(117, {set(117), rewire_hotspots()})}},
  });

  // m57: the organ stool; a tap lifts its seat on six spare organ keys
  scene_clip(57, {
      {"a1", {skip_to("a3", 93), stop(), click_plays("clickmc", "a2")}},
      {"a2", {set(93), lock(), plays_on()}},
      {"a3", {stop(), unlock(), give({"obj57_1", "obj57_2", "obj57_3", "obj57_4", "obj57_5", "obj57_6"})}},
  });

  // m58: the door; once the bird has pulled the tassel off its keyhole, the door key opens it
  scene_clip(58, {
      {"a1", {skip_to("a2", 119), stop()}},
      {"a2", {skip_to("a4", 120), stop(), target("hitMc", 66, Hit::ZoomShotSingleHit)}},
      {"a3", {set(120), lock(), plays_on()}},
      {"a4", {stop(), unlock(), check_exit()}},
  });

  // in_8: the old photograph (item 55); its back bears the safe's number
  examine_view(8, {
      {"a1", {stop(), set(95)}},
  });

  // in_9: the tin box (item 61); the tiny key opens it on the cog
  examine_view(9, {
      {"a1", {skip_to("a3", 103), stop(), target("hitMc", 62, Hit::ZoomShotSingleHit)}},
      {"a2", {lock(), set(103), plays_on()}},
      {"a3", {stop(), unlock(), give("obj63_0")}},
  });

  // The walkthrough page's steps (docs/walkthrough/level6.html), in page order.
  walkthrough_steps({
      all_of({piece_taken(58, 1), piece_taken(58, 2), piece_taken(58, 3), taken(59), taken(66), taken(68)}),
      all_of({done(93), piece_taken(57, 1), piece_taken(57, 2), piece_taken(57, 3), piece_taken(57, 4),
              piece_taken(57, 5), piece_taken(57, 6), done(94), taken(67)}),  // the bench and the tin
      done({107, 108, 109, 110, 111, 112, 113, 114, 115, 116}),  // the organ
      done(95),                                   // the photograph's border
      all_of({done(96), taken(60)}),              // the organ's safe, the crank handle
      done(97),                                   // the music box's lid
      all_of({done(98), taken(61)}),              // the dumbwaiter, the tin box
      all_of({done(101), taken(65)}),             // the sheet-music chest, the drum key
      all_of({done(102), taken(62)}),             // the drum, the tiny key
      all_of({done(103), taken(63)}),             // the tin box, the cog
      all_of({done(104), taken(64)}),             // the cuckoo clock, the needle
      done(105),                                  // the gramophone
      done(118),                                  // the canary and the curtain
      done(120),                                  // the door
  });
}

std::unique_ptr<LevelScript> makeLevel6(Game& game) { return std::make_unique<Level6>(game); }

// clang-format on

}  // namespace game
