#include "packages/Level_Class/Level10.h"

#include "packages/Game.h"

namespace game {

// The level's tables are laid out by hand, one row a label, so the formatter leaves them be.
// clang-format off

using namespace script;

Step Level10::L10_FRAME10_SUB86_WIRE_m86c() {
  Needs n;
  n.children = {"m86c", "m86c/obj94_1", "m86c/obj94_2"};
  return run(
      "wire the grandchild m86c",
      [this](Scope& s) {
        if (ClipPtr m86c = need(s.clip, "m86c")) registerTable(m86c, L10_FRAME10_SUB86_m86c, Place::LongShot, 86);
      },
      n);
}

void Level10::MFUN(int K) {
  if (K == 90 && L_CLIP)
    if (ClipPtr m90 = need(L_CLIP, "m90")) m90->gotoAndStop("a1");
  LevelScript::MFUN(K);
}

Level10::Level10(Game& g)
    : LevelScript(g, 10),
      M88(*this, {.dials = 4, .wrap = 5, .answer = {2, 4, 1, 3}, .guard = 165, .solved = "a3", .sound = "numtext"}) {
  // m84: the sea chest; the brass key opens its padlock
  zoom_shot(84)
      .long_shot({script::state("a2", 161, {hide_taken({"obj92_0"})})})
      .close_up({
          {"a1", {skip_to("a3", 161), stop(), target("hitMc", 91, Hit::ZoomShotSingleHit)}},
          {"a2", {set(161), script::lock(), plays_on()}},
          {"a3", {stop(), script::unlock(), give("obj92_0")}},
      });

  // m85: the shutter cabinet; the crank rolls its shutter up
  zoom_shot(85)
      .long_shot({script::state("a2", 162, {hide_taken({"obj93_0"})})})
      .close_up({
          {"a1", {skip_to("a3", 162), stop(), target("hitMc", 92, Hit::ZoomShotSingleHit)}},
          {"a2", {set(162), script::lock(), plays_on()}},
          {"a3", {stop(), script::unlock(), give("obj93_0")}},
      });

  // m86: the great lamp; the bulb lights it, the close-up closes itself with input locked and
  // the lit long shot's pedestal takes over
  zoom_shot(86)
      .long_shot({script::state("a2", 163, {L10_FRAME10_SUB86_WIRE_m86c()})})
      .close_up({
          {"a1", {skip_to("a3", 163), stop(), target("hitMc", 93, Hit::ZoomShotSingleHit)}},
          {"a2", {set(163), script::lock(), plays_on()}},
          {"a3", {stop(), close_zoom_if_not(164)}},
      });

  // m86c: the lit lamp's pedestal opens the chart m89, then slides out its two lens drawers.
  // At its end the chart is wired once more, so that its long shot shows it lit now that 164
  // is set (the wiring at "a1" runs before the animation sets it).
  L10_FRAME10_SUB86_m86c = {
      {"a1",
       {skip_to("a3", 164),
        if_done(163, {stop(), open_hotspot(89), wire(89), rewire_hotspots(), play_from("a2")}, {stop()})}},
      {"a2", {set(164), script::lock(), plays_on()}},
      {"a3", {stop(), script::unlock(), give({"obj94_1", "obj94_2"}), wire(89)}},
  };

  // m87: the lift winch; the cog makes it turn, the close-up closes itself and the room's view
  // sets the lift going once (guard 172)
  zoom_shot(87)
      .on_room({if_done(171, {if_not(172, {set(172), wire(90)})})})
      .close_up({
          {"a1", {skip_to("a3", 171), stop(), target("hitMc", 95, Hit::ZoomShotSingleHit)}},
          {"a2", {set(171), script::lock(), plays_on()}},
          {"a3", {stop(), script::unlock(), close_zoom_if_not(172)}},
      });

  // m88: the signal box; two lenses, then the dials A..D; it closes itself once (guard 168)
  // and the cog is then taken from the room's view. Its first stage is done (by the framework)
  // on the frame after "a1", as soon as the second lens goes in.
  zoom_shot(88)
      .long_shot({script::state("a3", 168, {give("obj95_0")}), script::state("a2", 167), otherwise({markers(2, 94)})})
      .close_up({
          {"a1", {skip_to("a2", 166), stop(), markers(2, 94), target("hitMc", 94, Hit::ZoomShotSameHit)}},
          {"a2", {skip_to("a4", 167), stop(), set(166), dials(M88)}},
          {"a3", {script::lock(), set(167), plays_on()}},
          {"a4", {stop(), script::unlock(), if_not(168, {set(168), close_zoom_now()})}},
      });

  // m89: the harbour chart, dark until the lamp is lit; reading it is the dials' guard
  zoom_shot(89).long_shot({script::state("a2", 164)}).close_up({{"a1", {stop(), set(165)}}});

  // m90: the lift; it comes down with the anchor key once the winch has turned
  scene_clip(90, {
                     {"a1", {skip_to("a3", 173), if_done(172, {play_from("a2")}, {stop()})}},
                     {"a2", {set(173), script::lock(), plays_on()}},
                     {"a3", {stop(), script::unlock(), give("obj96_0"), check_exit()}},
                 });

  // m91: the mail tube; the capsule sent up from the room below arrives as the level starts
  scene_clip(91, {
                     {"a1", {skip_to("a3", 160), if_done(159, {play_from("a2")}, {stop()})}},
                     {"a2", {set(160), script::lock(), plays_on()}},
                     {"a3", {stop(), script::unlock(), give("obj91_0")}},
                 });

  // The walkthrough page's steps (docs/walkthrough/level10.html), in page order.
  walkthrough_steps({
      all_of({done(160), taken(91)}),             // the mail tube, the brass key
      all_of({done(161), taken(92)}),             // the sea chest, the crank handle
      all_of({done(162), taken(93)}),             // the shutter cabinet, the bulb
      all_of({done({163, 164}), piece_taken(94, 1), piece_taken(94, 2)}),  // the great lamp, the lenses
      done(165),                                  // the harbour chart
      all_of({done({166, 167}), taken(95)}),      // the signal box, the cog
      all_of({done({171, 173}), taken(96)}),      // the lift, the anchor key
  });
}

std::unique_ptr<LevelScript> makeLevel10(Game& game) { return std::make_unique<Level10>(game); }

// clang-format on

}  // namespace game
