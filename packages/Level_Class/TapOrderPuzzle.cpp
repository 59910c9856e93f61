/*
 * Checks that buttons are pressed in a set order, using frame 1 for released and frame 2 for
 * pressed. Setup wires the buttons through RESET_FUN; each tap then advances the position in the
 * answer and counts the presses that match it. A full match with the guard step done goes to
 * solve, which unhooks the taps and plays the solved label after a delay.
 */
#include "packages/Level_Class/TapOrderPuzzle.h"

#include "packages/Game.h"
#include "packages/Level_Class/LevelScript.h"
#include "packages/Main_Game/GameClass.h"

namespace game {

TapOrderPuzzle::TapOrderPuzzle(LevelScript& level, Table table) : level_(level), table_(std::move(table)) {
  ORDER_ARRAY.push_back(0);
  ORDER_ARRAY.insert(ORDER_ARRAY.end(), table_.answer.begin(), table_.answer.end());
}

platform::ClipPtr TapOrderPuzzle::button(int i) const {
  platform::ClipPtr clip = clip_.lock();
  return clip ? level_.need(clip, "c" + std::to_string(i)) : nullptr;
}

void TapOrderPuzzle::wireButton(const platform::ClipPtr& b, int i) {
  b->var("num") = i;
  b->gotoAndStop(1);
  b->buttonMode = table_.handCursor;
  b->onTap([this](const platform::PointerEvent& e) { ORDER_PUZ_FUN(e); });
}

void TapOrderPuzzle::setup(const script::Scope& scope) {
  clip_ = scope.clip;
  RESET_FUN();
}

void TapOrderPuzzle::RESET_FUN() {
  ORDER_COUNT = 0;
  CORRECT_COUNT = 0;
  for (int i = 1; i <= table_.buttons; ++i)
    if (platform::ClipPtr b = button(i)) wireButton(b, i);
}

void TapOrderPuzzle::solve() {
  ORDER_COUNT = 0;
  CORRECT_COUNT = 0;
  for (int i = 1; i <= table_.buttons; ++i)
    if (platform::ClipPtr c = button(i)) {
      c->buttonMode = false;
      c->clearTap();
    }
  level_.inputLock();
  std::weak_ptr<platform::Clip> weak = clip_;
  level_.delay(300, [weak, label = table_.solved] {
    if (platform::ClipPtr clip = weak.lock(); clip && clip->onStage()) clip->gotoAndPlay(label);
  });
}

void TapOrderPuzzle::ORDER_PUZ_FUN(const platform::PointerEvent& tap) {
  platform::Clip* b = tap.currentTarget;
  if (!b) return;
  const int L = int(ORDER_ARRAY.size()) - 1;
  const bool guardDone = table_.guard == 0 || level_.isDone(table_.guard);
  if (table_.firstWrongResets) {
    ++ORDER_COUNT;
    if (table_.sound) level_.game.shell->playSound("numtext");
    b->gotoAndStop(2);
    // The length test comes first, so the answer is not read past its end.
    if (ORDER_COUNT <= L && ORDER_ARRAY[size_t(ORDER_COUNT)] == int(b->var("num", 0)) && guardDone) {
      ++CORRECT_COUNT;
    } else {
      RESET_FUN();  // the wrong press itself starts no new attempt
      return;
    }
    if (ORDER_COUNT == L && CORRECT_COUNT == L) solve();
    return;
  }
  // A button already on frame 2 is ignored here, so a repeated press uses up no position.
  if (b->currentFrame() == 1) {
    ++ORDER_COUNT;
    b->gotoAndStop(2);
    // With answer 3, 1, 2, pressing 3, 2, 1 matches just the first position; the third press then
    // clears the attempt.
    if (ORDER_COUNT <= L && ORDER_ARRAY[size_t(ORDER_COUNT)] == int(b->var("num", 0))) ++CORRECT_COUNT;
    if (table_.sound) level_.game.shell->playSound("numtext");
  }
  if (ORDER_COUNT == L && CORRECT_COUNT == L && guardDone) {
    solve();
  } else if (ORDER_COUNT >= L) {
    // A correct order also ends here while the guard step is undone, and must be entered again.
    // The tap handlers were not removed, so resetting the frames is enough.
    ORDER_COUNT = 0;
    CORRECT_COUNT = 0;
    for (int i = 1; i <= table_.buttons; ++i)
      if (platform::ClipPtr c = button(i)) c->gotoAndStop(1);
  }
}

script::Needs TapOrderPuzzle::needs() const {
  script::Needs n;
  n.labels.push_back(table_.solved);
  for (int i = 1; i <= table_.buttons; ++i) n.parts.push_back({"c" + std::to_string(i), 2});
  return n;
}

}  // namespace game
