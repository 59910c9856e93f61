#include "packages/Level_Class/Level8.h"

#include <string>

#include "packages/Game.h"
#include "packages/Globe/Globe1.h"
#include "packages/Main_Game/GameClass.h"
#include "platform/display/overlap.h"
#include "platform/display/stage.h"

namespace game {

// The level's tables are laid out by hand, one row a label, so the formatter leaves them be.
// clang-format off

using namespace script;

namespace {

std::string num(const char* prefix, int i) { return prefix + std::to_string(i); }

Needs ballCatcherNeeds() {
  Needs n;
  for (int i = 1; i <= Level8::M70_BALLS; ++i) n.children.push_back(num("c", i));
  for (const char* c : {"container", "container/LeftMc", "container/RightMc", "container/UpMc", "container/DownMc",
                        "MoveMc", "MoveMc/dd", "GreenMc", "RedMc"})
    n.children.push_back(c);
  return n;
}

Needs crateGameNeeds(const std::vector<int>& cells) {
  Needs n;
  n.children = {"BoxMc", "GreenMc", "RedMc", "dark"};
  for (int i = 1; i <= 4; ++i) n.children.push_back(num("m", i));
  for (int i = 1; i <= 3; ++i) n.children.push_back(num("s", i));
  for (size_t k = 1; k < cells.size(); ++k) n.children.push_back(num("g", cells[k]));
  return n;
}

// The picture board's POWER lamp is lit once the power box has its battery.
Step power_lamp() { return if_done(138, {show("lampOn")}, {hide("lampOn")}); }

}  // namespace

Level8::Level8(Game& g)
    : LevelScript(g, 8),
      M74(*this, {.tiles = 20,
                  .startFrames = {5, 2, 3, 4, 1, 2, 4, 1, 5, 3, 4, 3, 5, 1, 2, 1, 5, 2, 3, 4},
                  .answer = {{1}, {2}, {3}, {4}, {5}, {1}, {2}, {3}, {4}, {5},
                             {1}, {2}, {3}, {4}, {5}, {1}, {2}, {3}, {4}, {5}},
                  // a plain number test: m5 and m6 are neighbours too
                  .gridWidth = 5,
                  .guard = 138,
                  .process = 139,
                  .solved = "a3",
                  .blur = 5}),
      M70_speed{0, 3, 2.5, 2, 1.5, 4, 3.5},
      M70_Angle{0, -90, -90, -90, -90, -90, -90},
      M73_ORDER_ARRAY{0, 3, 4, 2, 4, 4, 4, 3, 1, 3, 1, 1, 3, 4, 4, 3, 1, 1, 1},
      M73_CLIP_ARRAY{0, 2, 7, 6, 11, 16, 21, 22, 17, 18, 13, 8, 9, 14, 19, 20, 15, 10, 5},
      M73_STAR_ARRAY{0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0} {
  // The battery on the floor by the arcade.
  scene_collectibles({"obj80_0"});

  // m68: the power box; the star key opens its door, the battery powers the picture board
  zoom_shot(68)
      .long_shot({state("a3", 138), state("a2", 137)})
      .close_up({
          {"a1", {skip_to("a3", 137), stop(), target("hitMc", 73, Hit::ZoomShotSingleHit)}},
          {"a2", {set(137), lock(), plays_on()}},
          {"a3", {skip_to("a5", 138), stop(), unlock(), target("hitMc1", 80, Hit::ZoomShotSingleHit)}},
          {"a4", {set(138), lock(), plays_on()}},
          {"a5", {stop(), unlock()}},
      });

  // m69: the capsule machine; the token goes in, the handle turns out a capsule with the card
  zoom_shot(69)
      .long_shot({state("a3", 141), state("a2", 140)})
      .close_up({
          {"a1", {skip_to("a2", 140), stop(), target("hitMc", 81, Hit::ZoomShotSingleHit)}},
          {"a2", {skip_to("a4", 141), stop(), set(140), click_plays("clickmc", "a3")}},
          {"a3", {set(141), lock(), plays_on()}},
          {"a4", {stop(), unlock(), give("obj82_0")}},
      });

  // m70: the arcade; the card starts the ball catcher, the prize is the crank handle
  zoom_shot(70)
      .long_shot({state("a3", 143, {hide_taken({"obj83_0"})}), state("a2", 142)})
      .close_up({
          {"a1", {skip_to("a2", 142), stop(), target("hitMc", 82, Hit::ZoomShotSingleHit)}},
          {"a2", {skip_to("a4", 143), stop(), set(142),
                  run("start the ball-catching puzzle", [this](Scope& s) { L8_M70_PUZ_START_FUN(s.clip); },
                      ballCatcherNeeds())}},
          {"a3", {set(143), lock(), plays_on()}},
          {"a4", {stop(), unlock(), give("obj83_0")}},
      });

  // m71: the jack-in-the-box; the crank springs the clown, who holds the light bulb
  zoom_shot(71)
      .long_shot({state("a2", 144, {hide_taken({"obj84_0"})})})
      .close_up({
          {"a1", {skip_to("a3", 144), stop(), target("hitMc", 83, Hit::ZoomShotSingleHit)}},
          {"a2", {set(144), lock(), plays_on()}},
          {"a3", {stop(), unlock(), give("obj84_0")}},
      });

  // m72: the slide projector; with its bulb it lights the crate game and shows the crate's way
  zoom_shot(72)
      .long_shot({state("a2", 145)})
      .close_up({
          {"a1", {skip_to("a3", 145), stop(), target("hitMc", 84, Hit::ZoomShotSingleHit)}},
          {"a2", {set(145), lock(), plays_on()}},
          {"a3", {stop(), unlock()}},
      });

  // m73: the crate game; it plays once the projector lights it, and the crate holds the gift box
  zoom_shot(73)
      .long_shot({state("a2", 146, {check_exit()})})
      .close_up({
          {"a1", {skip_to("a2", 146), stop(), hide("GreenMc"), hide("RedMc"),
                  // The dark over the board only says why it is inert.
                  if_done(145,
                          {hide("dark"), run("start the box path puzzle",
                                             [this](Scope& s) {
                                               m73_1_ = s.clip;
                                               PUZZLE_START_FUN();
                                             },
                                             crateGameNeeds(M73_CLIP_ARRAY))},
                          {show("dark")})}},
          {"a2", {give("obj85_0")}},
      });

  // m74: the picture board; the swap counts once the power box has its battery (its lamp says so)
  zoom_shot(74)
      .long_shot({state("a2", 139, {hide_taken({"obj81_0"})})})
      .close_up({
          {"a1", {skip_to("a4", 139), stop(), click_nested("clickmc", "a2"), power_lamp()}},
          {"a2", {skip_to("a4", 139), stop(), swap(M74), power_lamp()}},
          {"a3", {set(139), clear_nested(), plays_on()}},
          {"a4", {stop(), unlock(), give("obj81_0")}},
      });

  // The walkthrough page's steps (docs/walkthrough/level8.html), in page order.
  walkthrough_steps({
      taken(80),                                  // the battery
      done({137, 138}),                           // the power box
      all_of({done(139), taken(81)}),             // the picture board, the token
      all_of({done({140, 141}), taken(82)}),      // the capsule machine, the game card
      all_of({done({142, 143}), taken(83)}),      // the ball catcher, the crank handle
      all_of({done(144), taken(84)}),             // the jack-in-the-box, the bulb
      done(145),                                  // the projector
      all_of({done(146), taken(85)}),             // the crate game, the gift box
  });
}

Level8::~Level8() { detachBallStep(); }

// ---------------------------------------------------------------- the ball catcher

Level8::ClipPtr Level8::inM70(const std::string& path) const {
  ClipPtr closeUp = m70_1_.lock();
  return closeUp ? need(closeUp, path) : nullptr;
}

Level8::ClipPtr Level8::ball(int i) const { return inM70(num("c", i)); }

void Level8::L8_M70_PUZ_START_FUN(const ClipPtr& closeUp) {
  detachBallStep();  // a game left running by an earlier start
  m70_1_ = closeUp;
  M70_CLIP = game.shell->GAMEMC;
  if (ClipPtr catcher = inM70("MoveMc")) {
    catcher->var("RightProcess") = 0;
    catcher->var("LeftProcess") = 0;
  }
  M70_HitCount = 0;
  showCatches();
  for (int i = 1; i <= M70_BALLS; ++i)
    if (ClipPtr b = ball(i)) {
      b->var("curx") = 0;
      b->var("cury") = 0;
      b->var("hitted") = 0;
      b->var("M70_directionX") = 1;
      b->var("M70_directionY") = 1;
      // Balls and the catcher never take a tap meant for the buttons.
      b->mouseEnabled = false;
    }
  if (ClipPtr green = inM70("GreenMc")) {
    green->buttonMode = true;
    green->onTap([this](const Tap& tap) { GreenMcFun(tap); });
  }
  if (ClipPtr red = inM70("RedMc")) {
    red->buttonMode = true;
    red->onTap([this](const Tap& tap) { RedMcFun(tap); });
  }
  // The main clip's frames are the app's displayed frames.
  frameListener_ = game.stage.addEnterFrame([this] { ballmoveFun(); });
}

void Level8::ballmoveFun() {
  ClipPtr closeUp = m70_1_.lock();
  if (!closeUp || !closeUp->onStage()) {
    // The arcade is no longer shown (the game page was left): nothing moves on a gone scene.
    detachBallStep();
    return;
  }
  ClipPtr catcher = inM70("MoveMc");
  ClipPtr container = inM70("container");
  if (!catcher || !container) return;
  moveCatcher(*catcher);
  // The box and its walls stand still while the balls move: each is taken once a tick.
  const BallBox box{*container};
  for (int i = 1; i <= M70_BALLS; ++i) {
    ClipPtr b = ball(i);
    if (b && b->var("hitted", 0) == 0) moveBall(i, *b, box);
  }
}

Level8::BallBox::BallBox(const platform::Clip& container) : floor(container) {
  const char* names[] = {"LeftMc", "RightMc", "UpMc", "DownMc"};
  for (size_t k = 0; k < walls.size(); ++k)
    if (ClipPtr w = container.child(names[k])) walls[k].emplace(*w);
}

void Level8::moveCatcher(platform::Clip& c) {
  // It turns only at exactly -210 and 210: placed anywhere else it stands still.
  const bool right = c.var("RightProcess", 0) != 0, left = c.var("LeftProcess", 0) != 0;
  if (!right && c.x() == -M70_SWEEP) {
    c.var("RightProcess") = 1;
    c.var("LeftProcess") = 0;
    c.setX(c.x() + 1);
  } else if (right && c.x() != M70_SWEEP) {
    c.setX(c.x() + 1);
  } else if (!left && c.x() == M70_SWEEP) {
    c.var("RightProcess") = 0;
    c.var("LeftProcess") = 1;
    c.setX(c.x() - 1);
  } else if (left) {
    c.setX(c.x() - 1);
  }
}

void Level8::moveBall(int i, platform::Clip& b, const BallBox& box) {
  const double speed = M70_speed[size_t(i)];
  const double angle = M70_Angle[size_t(i)];
  // The ball as it stands before this step moves it.
  const platform::DrawnShapes ballShapes(b);
  auto wall = [&](BallBox::Wall k) {
    const auto& w = box.walls[k];
    return w && platform::overlapsShapes(ballShapes, *w);
  };
  auto free = [&] {
    b.setX(b.x() - b.var("M70_directionX", 1) * speed);
    b.setY(b.y() - b.var("M70_directionY", 1) * speed);
  };
  // Rotation for a heading: by the other axis' last wall, or the ball's own angle before that.
  auto turn = [&](double ifMinus, double ifPlus, const char* other) {
    const double o = b.var(other, 0);
    b.setRotation(o == -1 ? ifMinus : o == 1 ? ifPlus : angle);
  };
  if (!platform::overlapsShapes(ballShapes, box.floor)) {
    free();
  } else if (wall(BallBox::Left)) {
    b.var("curx") = -1;
    b.var("M70_directionX") = -1;
    turn(180, 90, "cury");
    b.setX(b.x() + speed);
  } else if (wall(BallBox::Right)) {
    b.var("curx") = 1;
    turn(-90, 0, "cury");
    b.var("M70_directionX") = 1;
    b.setX(b.x() - speed);
  } else if (wall(BallBox::Up)) {
    b.var("cury") = -1;
    turn(180, -90, "curx");
    b.var("M70_directionY") = -1;
    b.setY(b.y() + speed);
  } else if (wall(BallBox::Down)) {
    b.var("cury") = 1;
    turn(90, 0, "curx");
    b.var("M70_directionY") = 1;
    b.setY(b.y() - speed);
  } else {
    free();
  }
}

void Level8::GreenMcFun(const Tap&) { catchFrom(1, 3); }
void Level8::RedMcFun(const Tap&) { catchFrom(4, 6); }

void Level8::catchFrom(int first, int last) {
  ClipPtr dd = inM70("MoveMc/dd");
  if (!dd) return;
  for (int i = first; i <= last; ++i) {
    ClipPtr b = ball(i);
    if (!b || b->var("hitted", 0) != 0 || !platform::overlapsBounds(*b, *dd)) continue;
    M70_HitCount += 1;
    b->var("hitted") = 1;
    b->setVisible(false);
    showCatches();
    break;  // one ball a tap
  }
  if (M70_HitCount != M70_BALLS) return;
  RemoveFun();
  inputLock();
  std::weak_ptr<platform::Clip> weak = m70_1_;
  delay(300, [weak] {
    if (ClipPtr c = weak.lock(); c && c->onStage()) c->gotoAndPlay("a3");
  });
}

// The count of catches is only shown: the game's rules read M70_HitCount.
void Level8::showCatches() {
  if (ClipPtr closeUp = m70_1_.lock())
    if (ClipPtr text = closeUp->find("CatchTxt"))
      text->setText("Caught " + std::to_string(M70_HitCount) + " of " + std::to_string(M70_BALLS));
}

void Level8::beforeCloseUpCloses(const ClipPtr& closeUp) {
  if (closeUp->name() != "m70" || closeUp->currentFrame() != 2) return;
  if (ClipPtr inner = closeUp->child("m70_1"); inner && inner->currentLabel() == "a2") RemoveFun();
}

void Level8::RemoveFun() {
  for (const char* name : {"GreenMc", "RedMc"})
    if (ClipPtr closeUp = m70_1_.lock())
      if (ClipPtr button = closeUp->find(name)) {
        button->buttonMode = false;
        button->clearTap();
      }
  detachBallStep();
}

void Level8::detachBallStep() {
  if (frameListener_) game.stage.removeEnterFrame(frameListener_);
  frameListener_ = 0;
  M70_CLIP = nullptr;
}

// ---------------------------------------------------------------- the crate game

Level8::ClipPtr Level8::inM73(const std::string& path) const {
  ClipPtr closeUp = m73_1_.lock();
  return closeUp ? need(closeUp, path) : nullptr;
}

void Level8::PUZZLE_START_FUN() {
  for (const char* name : {"GreenMc", "RedMc"})
    if (ClipPtr c = inM73(name)) c->setVisible(false);
  M73_COUNT = 0;
  M73_ORDERCOUNT = 0;
  M73_BOX_PRESSED = false;
  if (ClipPtr box = inM73("BoxMc")) {
    game.stage.tweens().killTweensOf(box.get());
    // Its place now is its home; a start that comes again on the same view (a level start
    // while it is open) puts it back there first.
    if (!box->hasVar("dx")) {
      box->var("dx") = box->x();
      box->var("dy") = box->y();
    }
    box->setPosition(box->var("dx", 0), box->var("dy", 0));
    box->glow.reset();
    box->buttonMode = true;
    box->onTap([this](const Tap& tap) { BoxMcFun(tap); });
  }
  for (int i = 1; i <= 4; ++i)
    if (ClipPtr b = inM73(num("m", i))) b->buttonMode = true;
  for (int i = 1; i <= 3; ++i)
    if (ClipPtr s = inM73(num("s", i))) s->setVisible(true);
}

void Level8::BoxMcFun(const Tap&) {
  for (int i = 1; i <= 4; ++i)
    if (ClipPtr b = inM73(num("m", i))) {
      b->var("num") = i;
      b->onTap([this](const Tap& tap) { ButtonAddFun(tap); });
    }
  M73_BOX_PRESSED = true;
  if (ClipPtr box = inM73("BoxMc")) {
    box->glow = glow;
    box->buttonMode = false;
    box->clearTap();
  }
}

void Level8::ButtonAddFun(const Tap& tap) {
  if (!M73_BOX_PRESSED || !tap.currentTarget) return;
  ClipPtr box = inM73("BoxMc");
  if (!box) return;
  M73_COUNT += 1;
  for (const char* name : {"GreenMc", "RedMc"})
    if (ClipPtr c = inM73(name)) c->setVisible(false);
  const int pressed = int(tap.currentTarget->var("num", 0));
  if (M73_COUNT <= M73_STEPS && pressed == M73_ORDER_ARRAY[size_t(M73_COUNT)]) {
    if (ClipPtr green = inM73("GreenMc")) green->setVisible(true);
    M73_ORDERCOUNT += 1;
    inputLock();
    ClipPtr cell = inM73(num("g", M73_CLIP_ARRAY[size_t(M73_ORDERCOUNT)]));
    platform::TweenOptions move;
    move.seconds = M73_MOVE_SECONDS;
    move.x = cell ? cell->x() : box->x();
    move.y = cell ? cell->y() : box->y();
    move.onComplete = [this] { M73_CHECK_FUN(); };
    game.stage.tweens().to(box, move);
    return;
  }
  if (ClipPtr red = inM73("RedMc")) red->setVisible(true);
  M73_BOX_PRESSED = false;
  box->glow.reset();
  box->setPosition(box->var("dx", 0), box->var("dy", 0));
  M73_COUNT = 0;
  M73_ORDERCOUNT = 0;
  inputLock();
  delay(300, [this] {
    inputUnlock();
    PUZZLE_START_FUN();
  });
}

void Level8::M73_CHECK_FUN() {
  inputUnlock();
  if (M73_ORDERCOUNT < 1 || M73_ORDERCOUNT > M73_STEPS) return;
  if (int k = M73_STAR_ARRAY[size_t(M73_ORDERCOUNT)]; k > 0)
    if (ClipPtr s = inM73(num("s", k))) s->setVisible(false);
  if (M73_COUNT != M73_STEPS || M73_ORDERCOUNT != M73_STEPS) return;
  if (ClipPtr box = inM73("BoxMc")) box->glow.reset();
  for (int i = 1; i <= 4; ++i)
    if (ClipPtr b = inM73(num("m", i))) {
      b->buttonMode = false;
      b->clearTap();
    }
  inputUnlock();
  globe().HitProcessArr[146] = 1;
  std::weak_ptr<platform::Clip> weak = m73_1_;
  delay(300, [weak] {
    if (ClipPtr c = weak.lock(); c && c->onStage()) c->gotoAndStop("a2");
  });
}

std::unique_ptr<LevelScript> makeLevel8(Game& game) { return std::make_unique<Level8>(game); }

// clang-format on

}  // namespace game
