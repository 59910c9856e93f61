#include "packages/Level_Class/Level4.h"

#include "packages/Game.h"
#include "packages/Game_Process/ZoomShots.h"
#include "packages/Globe/Globe1.h"

namespace game {

// The level's tables are laid out by hand, one row a label, so the formatter leaves them be.
// clang-format off

using namespace script;

namespace {
// m38_1 opens the door once: after the clock has struck (78) and before it has opened (79).
Cond struckNotOpened() {
  return Cond("78 is done and 79 is 0", [](const Globe1& g) { return g.HitProcessArr[78] == 1 && g.HitProcessArr[79] == 0; });
}
}  // namespace

Step Level4::M34_OBJFUN() {
  return run(
      "M34_OBJFUN (objt stops at \"a1\", which gives obj46_0)",
      [this](Scope& s) {
        if (ClipPtr objt = need(s.clip, "objt")) {
          objt->gotoAndStop("a1");
          registerTable(objt, OBJT_TABLE, Place::CloseUp, 34);
        }
      },
      Needs{{}, {"objt", "objt/obj46_0"}, {}});
}

Step Level4::L4_FRAME4_SUB34_m34_1_CLICKFUN() {
  return run(
      "clickmc1: with object 46 taken, set 77 and stop at \"a5\"",
      [this](Scope& s) {
        ClipPtr area = need(s.clip, "clickmc1");
        if (!area) return;
        std::weak_ptr<platform::Clip> clip = s.clip, weakArea = area;
        area->buttonMode = true;
        area->onTap([this, clip, weakArea](const Tap&) {
          // While the key still hangs on its hook the chain does nothing and stays clickable.
          if (game.globe->ObjectTakeArr[46] != 1) return;
          game.globe->HitProcessArr[77] = 1;
          if (ClipPtr a = weakArea.lock()) {
            a->buttonMode = false;
            a->clearTap();
          }
          if (ClipPtr c = clip.lock()) c->gotoAndStop("a5");
        });
      },
      Needs{{"a5"}, {"clickmc1"}, {}});
}

Step Level4::M38_1_WIRE_FUN() {
  return run(
      "read the labels of m38_1 and register its actions",
      [this](Scope& s) {
        if (ClipPtr door = need(s.clip, "m38_1")) registerTable(door, M38_1_TABLE, Place::SceneClip, 38);
      },
      Needs{{}, {"m38_1"}, {}});
}

Level4::Level4(Game& g)
    : LevelScript(g, 4),
      M30(*this, {.buttons = 9, .answer = {5, 6, 7, 8, 9}, .guard = 74, .solved = "a5", .sound = false}),
      M33(*this, {.dials = 3, .wrap = 8, .answer = {1, 5, 4}, .guard = 72, .solved = "a3", .sound = "numtext"}),
      IN6(*this, {.dials = 4, .wrap = 6, .answer = {2, 4, 4, 2}, .guard = 64, .solved = "a3", .sound = ""}),
      OBJT_TABLE({{"a1", {give("obj46_0")}}}),
      // m38_1: the door swings open once the clock has struck
      M38_1_TABLE({
          {"a1", {stop(), when(struckNotOpened(), {play_from("a2")}, {if_done(79, {stop_at("a3")})})}},
          {"a2", {script::lock(), set(79), plays_on()}},
          {"a3", {stop(), script::unlock()}},
      }) {
  // The crank handle lies on the floor.
  scene_collectibles({"obj38_0"});

  // m29: the picture frame; one piece of item 32 in each empty square (the handler sets 61..64)
  zoom_shot(29)
      .long_shot({script::state("a5", 64), script::state("a4", 63), script::state("a3", 62), script::state("a2", 61)})
      .close_up({
          {"a1", {skip_to("a2", 61), stop(), target("hitMc", 32, Hit::ZoomShotSameAnimHit)}},
          {"a2", {skip_to("a3", 62), stop(), target("hitMc1", 32, Hit::ZoomShotSameAnimHit)}},
          {"a3", {skip_to("a4", 63), stop(), target("hitMc2", 32, Hit::ZoomShotSameAnimHit)}},
          {"a4", {skip_to("a6", 64), stop(), target("hitMc3", 32, Hit::ZoomShotSameAnimHit)}},
          {"a5", {script::lock(), plays_on()}},
          {"a6", {stop(), script::unlock()}},
      });

  // m30: the wall cupboard; the brass key opens it, the watch lies inside; then the safe's
  // buttons in order once the bureau is open (74)
  zoom_shot(30)
      .long_shot({script::state("a3", 70, {hide_taken({"obj41_0"})}), script::state("a2", 69, {hide_taken({"obj42_0"})})})
      .close_up({
          {"a1", {skip_to("a3", 69), stop(), target("hitMc", 44, Hit::ZoomShotSingleHit)}},
          {"a2", {set(69), script::lock(), plays_on()}},
          {"a3", {skip_to("a4", taken(42)), stop(), script::unlock(), give("obj42_0")}},
          {"a4", {skip_to("a6", 70), stop(), tap_order(M30)}},
          {"a5", {set(70), script::lock(), plays_on()}},
          {"a6", {stop(), script::unlock(), give("obj41_0")}},
      });

  // m31: the narrow cabinet; the coin takes the panel off, the crank opens the drawer
  zoom_shot(31)
      .long_shot({script::state("a3", 66, {hide_taken({"obj39_0"})}), script::state("a2", 65)})
      .close_up({
          {"a1", {skip_to("a2", 65), stop(), target("hitMc", 37, Hit::ZoomShotSingleHit)}},
          {"a2", {skip_to("a4", 66), stop(), set(65), target("hitMc1", 38, Hit::ZoomShotSingleHit)}},
          {"a3", {set(66), script::lock(), plays_on()}},
          {"a4", {stop(), script::unlock(), give("obj39_0")}},
      });

  // m32: the microscope; the glass slide shows the watch case's code
  zoom_shot(32)
      .long_shot({script::state("a2", 72)})
      .close_up({
          {"a1", {skip_to("a3", 72), stop(), target("hitMc", 43, Hit::ZoomShotSingleHit)}},
          {"a2", {set(72), script::lock(), plays_on()}},
          {"a3", {stop(), script::unlock()}},
      });

  // m33: the watch case; three dials behind its lock plate
  zoom_shot(33)
      .long_shot({script::state("a2", 73, {hide_taken({"obj45_0"})})})
      .close_up({
          {"a1", {skip_to("a4", 73), stop(), click_nested("clickmc", "a2")}},
          {"a2", {skip_to("a4", 73), stop(), dials(M33)}},
          {"a3", {set(73), clear_nested(), plays_on()}},
          {"a4", {stop(), script::unlock(), give("obj45_0")}},
      });

  // m34: the grandfather clock; the gear, its door, the golden key and the chime chain. The
  // chain's stroke closes the zoom shot once (guard 78) and opens the door m38.
  zoom_shot(34)
      .long_shot({script::state("a4", 77, {check_exit()}), script::state("a3", 76, {hide_taken({"obj46_0"})}), script::state("a2", 75)})
      .close_up({
          {"a1", {skip_to("a2", 75), stop(), target("hitMc", 41, Hit::ZoomShotSingleHit)}},
          {"a2", {skip_to("a4", 76), stop(), set(75), click_plays("clickmc", "a3")}},
          {"a3", {set(76), script::lock(), plays_on()}},
          {"a4", {skip_to("a5", 77), stop(), script::unlock(), M34_OBJFUN(), L4_FRAME4_SUB34_m34_1_CLICKFUN()}},
          {"a5",
           {stop(), if_not(78, {set(78), script::lock(), script::after(300, {wire(38), script::close_zoom_now()})})}},
      });

  // m35: the birdcage; the oil frees its door, the casket is inside
  zoom_shot(35)
      .long_shot({script::state("a2", 67, {hide_taken({"obj40_0"})})})
      .close_up({
          {"a1", {skip_to("a3", 67), stop(), target("hitMc", 39, Hit::ZoomShotSingleHit)}},
          {"a2", {set(67), script::lock(), plays_on()}},
          {"a3", {stop(), script::unlock(), give("obj40_0")}},
      });

  // m36: the roll-top bureau; the bureau key opens it on the note with the safe's order
  zoom_shot(36)
      .long_shot({script::state("a2", 74)})
      .close_up({
          {"a1", {skip_to("a3", 74), stop(), target("hitMc", 45, Hit::ZoomShotSingleHit)}},
          {"a2", {set(74), script::lock(), plays_on()}},
          {"a3", {stop(), script::unlock()}},
      });

  // m37: the bookshelf; the red book falls open on the coin
  scene_clip(37, {
      {"a1", {skip_to("a3", 60), stop(), click_plays("clickmc", "a2", {set(60)})}},
      {"a2", {script::lock(), plays_on()}},
      {"a3", {stop(), script::unlock(), give("obj37_0")}},
  });

  // m38: the way out; once the clock has struck it holds the door m38_1
  scene_clip(38, {
      {"a1", {skip_to("a2", 78), stop()}},
      {"a2", {stop(), M38_1_WIRE_FUN()}},
  });

  // in_6: the casket (item 40); its four dials behind the lock plate, the close button backs out
  examine_view(6, {
      {"a1", {skip_to("a4", 68), stop(), click_nested("clickmc", "a2")}},
      {"a2", {skip_to("a4", 68), stop(), dials(IN6)}},
      {"a3", {set(68), clear_nested(), plays_on()}},
      {"a4", {stop(), script::unlock(), give("obj44_0")}},
  });

  // in_7: the pocket watch (item 42); its crown springs the back open on the glass slide
  examine_view(7, {
      {"a1", {skip_to("a2", 71), stop(), click("clickmc", {set(71), stop_at("a2")})}},
      {"a2", {give("obj43_0")}},
  });

  // The walkthrough page's steps (docs/walkthrough/level4.html), in page order.
  walkthrough_steps({
      all_of({taken(38), done(60), taken(37)}),   // the crank handle, the red book's coin
      all_of({done({65, 66}), taken(39)}),        // the narrow cabinet, the oil can
      all_of({done(67), taken(40)}),              // the birdcage, the casket
      done({61, 62, 63, 64}),                     // the picture frame
      all_of({done(68), taken(44)}),              // the casket's dials, the brass key
      all_of({done(69), taken(42)}),              // the wall cupboard, the pocket watch
      all_of({done(71), taken(43)}),              // the watch's back, the glass slide
      done(72),                                   // the microscope
      all_of({done(73), taken(45)}),              // the watch case, the bureau key
      done(74),                                   // the bureau's note
      all_of({done(70), taken(41)}),              // the cupboard's safe, the clock gear
      all_of({done({75, 76}), taken(46)}),        // the grandfather clock, the golden key
      done(78),                                   // the chime chain: the door opens
  });
}

std::unique_ptr<LevelScript> makeLevel4(Game& game) { return std::make_unique<Level4>(game); }

// clang-format on

}  // namespace game
