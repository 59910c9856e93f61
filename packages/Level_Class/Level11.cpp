#include "packages/Level_Class/Level11.h"

#include "packages/Game.h"
#include "packages/Globe/Globe1.h"
#include "packages/Main_Game/GameClass.h"

namespace game {

// The level's tables are laid out by hand, one row a label, so the formatter leaves them be.
// clang-format off

using namespace script;

// ---- the level's own steps

Step Level11::L11_TAP_COUNTER_FUN(int F, const std::string& next) {
  Needs n;
  n.parts = {{"clickmc", F}};
  n.labels = {next};
  return run(
      "tap counter to " + std::to_string(F),
      [this, F, next](Scope& s) {
        ClipPtr counter = need(s.clip, "clickmc");
        if (!counter) return;
        counter->gotoAndStop(1);
        counter->buttonMode = true;
        std::weak_ptr<platform::Clip> weakCounter = counter, weakClip = s.clip;
        counter->onTap([this, F, next, weakCounter, weakClip](const Tap&) {
          ClipPtr c = weakCounter.lock(), clip = weakClip.lock();
          if (!c || !clip) return;
          c->gotoAndStop(c->currentFrame() + 1);
          game.shell->playSound("numtext");
          if (c->currentFrame() >= F) {
            c->buttonMode = false;
            c->clearTap();
            clip->gotoAndStop(next);
          }
        });
      },
      n);
}

Step Level11::L11_THREE_WAY_CHECK_FUN() {
  return when(done({187, 188, 189}),
              {if_not(190, {set(190), script::lock(), after(300, {script::unlock(), close_zoom_now()})})});
}

Step Level11::L11_REVEAL_FUN() {
  return run("the reveal: once, m102 is wired again and the hotspots re-wired", [this](Scope&) {
    if (!isDone(190) || globe().LEVEL11_COM) return;
    globe().LEVEL11_COM = true;
    MFUN(102);
    rewireHotspots();
  });
}

Step Level11::L11_M99_SWITCHES_FUN() {
  Needs n;
  n.parts = {{"c1", 2}, {"c2", 2}};
  return run(
      "the switches c1, c2 from 183 and 184",
      [this](Scope& s) {
        m99_1_ = s.clip;
        for (int i = 1; i <= 2; ++i) {
          ClipPtr sw = need(s.clip, "c" + std::to_string(i));
          if (!sw) continue;
          sw->var("num") = i;
          if (isDone(HIT_MC_ARR[size_t(i)])) {
            sw->gotoAndStop(2);
            sw->buttonMode = false;
            sw->clearTap();
          } else {
            sw->gotoAndStop(1);
            sw->buttonMode = true;
            sw->onTap([this](const Tap& e) { M99_NUM_CHANGE_FUN(e); });
          }
        }
      },
      n);
}

void Level11::M99_NUM_CHANGE_FUN(const platform::PointerEvent& tap) {
  platform::Clip* sw = tap.currentTarget;
  ClipPtr panel = m99_1_.lock();
  if (!sw || !panel) return;
  const int i = int(sw->var("num", 0));
  if (i < 1 || i > 2) return;
  globe().HitProcessArr[size_t(HIT_MC_ARR[size_t(i)])] = 1;
  sw->buttonMode = false;
  sw->clearTap();
  sw->gotoAndStop(2);
  if (!isDone(183) || !isDone(184)) return;
  for (int j = 1; j <= 2; ++j)
    if (ClipPtr c = need(panel, "c" + std::to_string(j))) {
      c->buttonMode = false;
      c->clearTap();
    }
  inputLock();
  delay(300, [weak = m99_1_] {
    if (ClipPtr p = weak.lock(); p && p->onStage()) p->gotoAndStop("a3");
  });
}

Step Level11::L11_M99_SWITCH_FRAMES_FUN() {
  Needs n;
  n.parts = {{"c1", 2}, {"c2", 2}};
  return run(
      "switches c1, c2 at frame 2 once on",
      [this](Scope& s) {
        for (int i = 1; i <= 2; ++i)
          if (ClipPtr sw = need(s.clip, "c" + std::to_string(i)))
            sw->gotoAndStop(isDone(HIT_MC_ARR[size_t(i)]) ? 2 : 1);
      },
      n);
}

Step Level11::L11_DRAIN_HIDE_FUN() {
  return run("hide DrainMc of the scene", [this](Scope&) {
    if (ClipPtr water = need(L_CLIP, "DrainMc")) water->setVisible(false);
  });
}

Step Level11::L11_M100_POWER_FUN() {
  Needs n;
  n.parts = {{"pw", 2}};
  return run(
      "the power lamp pw lit once 182",
      [this](Scope& s) {
        if (ClipPtr lamp = need(s.clip, "pw")) lamp->gotoAndStop(isDone(182) ? 2 : 1);
      },
      n);
}

Step Level11::L11_M103_TAPS_THROUGH_FUN() {
  return run("m103 and its children take no pointer input", [](Scope& s) {
    s.clip->mouseEnabled = false;
    s.clip->mouseChildren = false;
  });
}

void Level11::COLLECTING_OBJ_FUN() {
  giveCollectible(L_CLIP, "obj98_0");
  if (!isDone(177)) return;
  for (const char* name : {"obj97_1", "obj97_2", "obj100_0"}) giveCollectible(L_CLIP, name);
}

// ---- the tables
//
// The item stages of m97, m99 and m101 play on to their next label with input unlocked; the
// framework sets each stage's process on the frame after its idle label, so leaving during the
// animation does not strand the item (LevelScript::finishStagesWhenTheirItemGoesIn).

Level11::Level11(Game& g)
    : LevelScript(g, 11),
      M95(*this, {.buttons = 8, .answer = {3, 7, 5, 1}, .guard = 192, .solved = "a2", .sound = true}) {
  // All four lie in the room; COLLECTING_OBJ_FUN gives the last three only once the lights are on.
  scene_collectibles({"obj98_0", "obj97_1", "obj97_2", "obj100_0"});

  // m92: the fuel cabinet; the anchor key opens it, its lever opens the fuel line
  zoom_shot(92)
      .long_shot({script::state("a2", 174)})
      .close_up({
          {"a1", {skip_to("a3", 174), stop(), target("hitMc", 96, Hit::ZoomShotSingleHit)}},
          {"a2", {set(174), script::lock(), plays_on()}},
          {"a3", {skip_to("a5", 175), stop(), script::unlock(), click_plays("clickmc", "a4")}},
          {"a4", {set(175), script::lock(), plays_on()}},
          {"a5", {stop(), script::unlock()}},
      });

  // m93: the generator; the fuel goes in once the fuel line is open, the close-up closes itself
  // with input locked and the generator starts in the room
  zoom_shot(93)
      .long_shot_table("",
                       {
                           {"a1", {skip_to("a3", 176), if_done(178, {play_from("a2")}, {stop()})}},
                           {"a2", {set(176), script::lock(), plays_on()}},
                           {"a3", {stop(), script::unlock(), if_not(191, {set(191), wire(103)})}},
                       })
      .close_up({
          {"a1", {skip_to("a3", 178), stop(), if_done(175, {target("hitMc", 98, Hit::ZoomShotSingleHit)})}},
          {"a2", {set(178), script::lock(), plays_on()}},
          {"a3", {stop(), close_zoom_if_not(176)}},
      });

  // m94: the locker; the small key opens it and shows the keypad's code
  zoom_shot(94)
      .long_shot({script::state("a2", 192)})
      .close_up({
          {"a1", {skip_to("a3", 192), stop(), target("hitMc", 101, Hit::ZoomShotSingleHit)}},
          {"a2", {set(192), script::lock(), plays_on()}},
          {"a3", {stop(), script::unlock()}},
      });

  // m95: the wall safe; keys 3, 7, 5, 1 once the code has been found (192)
  zoom_shot(95)
      .long_shot({script::state("a2", 193, {hide_taken({"obj102_0", "obj103_0", "obj105_0"})})})
      .close_up({
          {"a1", {skip_to("a3", 193), stop(), tap_order(M95)}},
          {"a2", {set(193), script::lock(), plays_on()}},
          {"a3", {stop(), script::unlock(), give({"obj102_0", "obj103_0", "obj105_0"})}},
      });

  // m96: valve 1, four turns once the water has gone
  zoom_shot(96)
      .long_shot({script::state("a2", 188, {L11_REVEAL_FUN()})})
      .close_up({
          {"a1", {skip_to("a2", 185), stop()}},
          {"a2", {skip_to("a3", 188), stop(), L11_TAP_COUNTER_FUN(5, "a3")}},
          {"a3", {stop(), set(188), L11_THREE_WAY_CHECK_FUN()}},
      });

  // m97: valve 2; it needs its handle first, then two turns once the water has gone
  zoom_shot(97)
      .long_shot({script::state("a3", 187, {L11_REVEAL_FUN()}), script::state("a2", 186)})
      .close_up({
          {"a1", {skip_to("a2", 186), stop(), target("hitMc", 99, Hit::ZoomShotSingleHit)}},
          {"a2", {skip_to("a3", 185), stop(), set(186)}},
          {"a3", {skip_to("a4", 187), stop(), set(186), L11_TAP_COUNTER_FUN(3, "a4")}},
          {"a4", {stop(), set(187), L11_THREE_WAY_CHECK_FUN()}},
      });

  // m98: valve 3, six turns once the water has gone
  zoom_shot(98)
      .long_shot({script::state("a2", 189, {L11_REVEAL_FUN()})})
      .close_up({
          {"a1", {skip_to("a2", 185), stop()}},
          {"a2", {skip_to("a3", 189), stop(), L11_TAP_COUNTER_FUN(7, "a3")}},
          {"a3", {stop(), set(189), L11_THREE_WAY_CHECK_FUN()}},
      });

  // m99: the pump panel; two fuses, then its two switches
  zoom_shot(99)
      .long_shot({script::state("a3", 182), script::state("a2", 181, {L11_M99_SWITCH_FRAMES_FUN()}),
                  otherwise({markers(2, 97)})})
      .close_up({
          {"a1", {skip_to("a2", 181), stop(), markers(2, 97), target("hitMc", 97, Hit::ZoomShotSameHit)}},
          // Both switches on but 182 not yet set: the game was left in the 300 ms before "a3",
          // and no switch is left to tap; the panel goes on at once.
          {"a2", {skip_to("a3", 182), skip_to("a3", {183, 184}), stop(), set(181), L11_M99_SWITCHES_FUN()}},
          // Reached by a skip at a start the switches are new ones at frame 1; show them on.
          {"a3", {script::unlock(), set(182), L11_M99_SWITCH_FRAMES_FUN()}},
      });

  // m100: the drain pump; its lever works once the panel gives power, the water goes and the
  // valve handle lies on the grate. The room's water stays away at every later start too.
  zoom_shot(100)
      .long_shot({otherwise({hide_taken({"obj99_0"})})})
      .on_room({if_done(185, {L11_DRAIN_HIDE_FUN()})})
      .close_up({
          {"a1",
           {L11_M100_POWER_FUN(), when(done(185), {L11_DRAIN_HIDE_FUN(), stop_at("a3")},
                                       {stop(), if_done(182, {click_plays("clickmc", "a2")})})}},
          {"a2", {L11_DRAIN_HIDE_FUN(), script::lock(), set(185), plays_on()}},
          {"a3", {stop(), script::unlock(), give("obj99_0")}},
      });

  // m101: the watertight door; the oil, the hand wheel and the lever in turn, then the close-up
  // closes itself with input locked and the door opens in the room
  zoom_shot(101)
      .long_shot_table("",
                       {
                           {"a1", {skip_to("a2", 194), stop()}},
                           {"a2", {skip_to("a3", 195), stop()}},
                           {"a3", {skip_to("a5", 197), if_done(196, {play_from("a4")}, {stop()})}},
                           {"a4", {set(197), script::lock(), plays_on()}},
                           {"a5", {stop(), script::unlock(), give("obj104_0"), check_exit()}},
                       })
      .close_up({
          {"a1", {skip_to("a2", 194), stop(), target("hitMc", 100, Hit::ZoomShotSingleHit)}},
          {"a2", {skip_to("a3", 195), stop(), set(194), target("hitMc1", 105, Hit::ZoomShotSingleHit)}},
          {"a3", {skip_to("a5", 196), stop(), set(195), target("hitMc2", 103, Hit::ZoomShotSingleHit)}},
          {"a4", {set(196), script::lock(), plays_on()}},
          {"a5", {stop(), close_zoom_if_not(197)}},
      });

  // m102: the round wall hatch, blown open once the three valves are open
  scene_clip(102, {
                      {"a1", {skip_to("a2", 190), stop()}},
                      {"a2", {stop(), give("obj101_0")}},
                  });

  // m103: the dark; once the generator runs the lights come on and, once (177), the whole room
  // is wired again and its other eight zoom shots open
  scene_clip(103, {
                      {"a1",
                       {when(done(176),
                             {stop_at("a2"), if_not(177, {set(177), wire_scene(), open_hotspot(94), open_hotspot(95),
                                                          open_hotspot(96), open_hotspot(97), open_hotspot(98),
                                                          open_hotspot(99), open_hotspot(100), open_hotspot(101),
                                                          open_hotspot(102), open_hotspot(103), rewire_hotspots()})},
                             {stop(), L11_M103_TAPS_THROUGH_FUN()})}},
                      {"a2", {stop()}},
                  });

  // The walkthrough page's steps (docs/walkthrough/level11.html), in page order.
  walkthrough_steps({
      taken(98),                                  // the fuel can
      done({174, 175}),                           // the fuel cabinet's line
      done({178, 176}),                           // the generator: the lights
      all_of({piece_taken(97, 1), piece_taken(97, 2), taken(100)}),  // the fuses, the oil can
      done({181, 182}),                           // the pump panel
      all_of({done(185), taken(99)}),             // the drain pump, the valve handle
      all_of({done({186, 187, 188, 189}), taken(101)}),  // the valves, the small key
      done(192),                                  // the locker's note
      all_of({done(193), taken(102), taken(103), taken(105)}),  // the wall safe
      all_of({done({194, 195, 196, 197}), taken(104)}),  // the watertight door, the crowbar
  });
}

std::unique_ptr<LevelScript> makeLevel11(Game& game) { return std::make_unique<Level11>(game); }

// clang-format on

}  // namespace game
