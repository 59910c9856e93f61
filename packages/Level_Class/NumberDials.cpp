/*
 * Runs a puzzle of tappable dials. setup wires the dials and keeps the scope's fields; each tap
 * then advances one dial and compares all of them with the answer. A solve disarms the dials,
 * locks input, runs the extra steps and plays the solved label after a delay. setup has to come
 * first, since the held clip is empty until then.
 */
#include "packages/Level_Class/NumberDials.h"

#include "packages/Game.h"
#include "packages/Level_Class/LevelScript.h"
#include "packages/Main_Game/GameClass.h"

namespace game {

NumberDials::NumberDials(LevelScript& level, Table table) : level_(level), table_(std::move(table)) {
  // Fills index 0, so that dial i is compared with FIN_ARRAY[i]: an answer {3, 7} becomes {0, 3,
  // 7}.
  FIN_ARRAY.push_back(0);
  FIN_ARRAY.insert(FIN_ARRAY.end(), table_.answer.begin(), table_.answer.end());
}

platform::ClipPtr NumberDials::dial(int i) const {
  platform::ClipPtr clip = clip_.lock();
  return clip ? level_.need(clip, "c" + std::to_string(i)) : nullptr;
}

void NumberDials::setup(const script::Scope& scope) {
  clip_ = scope.clip;
  label_ = scope.label;
  place_ = scope.place;
  number_ = scope.number;
  for (int i = 1; i <= table_.dials; ++i) {
    platform::ClipPtr d = dial(i);
    if (!d) continue;
    d->var("num") = i;
    d->gotoAndStop(1);
    d->buttonMode = true;
    d->onTap([this](const platform::PointerEvent& e) { NUM_CHANGE_FUN(e); });
  }
}

void NumberDials::NUM_CHANGE_FUN(const platform::PointerEvent& tap) {
  platform::Clip* d = tap.currentTarget;
  if (!d) return;
  const int next = d->currentFrame() + 1;
  // With wrap 10, a dial on frame 9 gets next = 10 and returns to 1.
  d->gotoAndStop(next >= table_.wrap ? 1 : next);  // faces 1..W-1 in a cycle
  if (!table_.sound.empty()) level_.game.shell->playSound(table_.sound);

  int matching = 0;
  for (int i = 1; i <= table_.dials; ++i)
    if (platform::ClipPtr c = dial(i); c && size_t(i) < FIN_ARRAY.size() && c->currentFrame() == FIN_ARRAY[size_t(i)])
      ++matching;
  // While the guard step is open the dials stay live, and a right setting is looked at again only
  // on the next tap.
  const bool guardDone = table_.guard == 0 || level_.isDone(table_.guard);
  if (matching != table_.dials || !guardDone) return;
  for (int i = 1; i <= table_.dials; ++i)
    if (platform::ClipPtr c = dial(i)) {
      c->buttonMode = false;
      c->clearTap();
    }
  // Nothing in this class unlocks input again; that is left to the rows that follow, such as an
  // unlock() at the solved label.
  level_.inputLock();
  platform::ClipPtr clip = clip_.lock();
  if (clip) {
    script::Scope scope{level_, clip, label_, place_, number_};
    level_.runSteps(scope, table_.onSolve);
  }
  std::weak_ptr<platform::Clip> weak = clip_;
  level_.delay(300, [weak, label = table_.solved] {
    if (platform::ClipPtr c = weak.lock(); c && c->onStage()) c->gotoAndPlay(label);
  });
}

script::Needs NumberDials::needs() const {
  script::Needs n;
  n.labels.push_back(table_.solved);
  for (int i = 1; i <= table_.dials; ++i) n.parts.push_back({"c" + std::to_string(i), table_.wrap - 1});
  for (const script::Step& s : table_.onSolve) n.add(s.needs);
  return n;
}

}  // namespace game
