#pragma once
// A small scene built in code for the replay driver's tests, and a host that plays scripts on it.
//
//   Main (frames s1, s2; stopped)
//     button   60 x 60 at (100, 100), tapping counts in `taps`
//     under    60 x 60 at (400, 100), with a tap handler, covered by
//     cover    200 x 200 at (380, 80), no handler
//     left/twin, right/twin   two clips of one name
//     counter  frames c1..c10, stopped; `tap button` does not touch it
//     anim     30 frames, a1 at 1 and a2 at 15, playing
//     knob     60 x 60 at (50, 400)
//     caption  a text field
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/display/stage.h"
#include "platform/replay/host.h"
#include "platform/replay/parser.h"
#include "platform/replay/runner.h"
#include "platform/services/services.h"
#include "tests/unit/support/symbols.h"

namespace replay_test {

inline platform::Library sceneLibrary() {
  using namespace testing_support;
  platform::Library lib;
  lib.root = "Main";
  platform::Symbol btn = symbol("Btn", 1);
  rect(btn, 0, 0, 60, 60);
  platform::Symbol cover = symbol("Cover", 1);
  rect(cover, 0, 0, 200, 200);
  platform::Symbol holder = symbol("Holder", 1);
  place(holder, "Btn", "twin", 1, 1);
  platform::Symbol counter = symbol("Counter", 10, {{1, "c1"}, {5, "c5"}});
  rect(counter, 0, 0, 40, 40);
  platform::Symbol anim = symbol("Anim", 30, {{1, "a1"}, {15, "a2"}});
  rect(anim, 0, 0, 40, 40);
  platform::Symbol main = symbol("Main", 2, {{1, "s1"}, {2, "s2"}});
  place(main, "Btn", "button", 1, 2, 100, 100);
  place(main, "Btn", "under", 1, 2, 400, 100);
  place(main, "Cover", "cover", 1, 2, 380, 80);
  place(main, "Holder", "left", 1, 2, 100, 300);
  place(main, "Holder", "right", 1, 2, 300, 300);
  place(main, "Counter", "counter", 1, 2, 600, 300);
  place(main, "Anim", "anim", 1, 2, 700, 0);
  place(main, "Btn", "knob", 1, 2, 50, 400);
  platform::Item caption;
  caption.first = 1;
  caption.last = 2;
  caption.name = "caption";
  platform::TextDef text;
  text.text = "hello there";
  text.width = 200;
  caption.textField = text;
  caption.keys.push_back({1, {500, 450}, false});
  main.items.push_back(caption);
  for (auto* s : {&btn, &cover, &holder, &counter, &anim, &main}) lib.add(*s);
  return lib;
}

class SceneHost : public platform::replay::Host {
 public:
  explicit SceneHost(platform::Library library = sceneLibrary()) : library_(std::move(library)) { build(); }

  platform::Stage& stage() override { return *stage_; }
  platform::HeadlessServices& services() override { return services_; }
  void restart() override {
    ++restarts;
    build();
  }
  platform::replay::Vocabulary vocabulary() const override { return words; }
  platform::replay::StepResult command(const platform::replay::Command& c, platform::replay::Actions& a) override {
    return onCommand ? onCommand(c, a) : Host::command(c, a);
  }
  platform::replay::QueryResult query(const std::string& name, const std::vector<std::string>& args) override {
    return onQuery ? onQuery(name, args) : Host::query(name, args);
  }

  platform::ClipPtr main() { return platform::replay::mainClip(*stage_); }
  platform::ClipPtr clip(const std::string& path) { return main()->find(path); }

  // Runs at every build (the first and each restart), after the scene is on the stage.
  std::function<void(SceneHost&)> wire;
  platform::replay::Vocabulary words;
  std::function<platform::replay::StepResult(const platform::replay::Command&, platform::replay::Actions&)> onCommand;
  std::function<platform::replay::QueryResult(const std::string&, const std::vector<std::string>&)> onQuery;
  int taps = 0;
  int restarts = 0;

  // Parses (the test fails on a parse error) and plays a script on the scene.
  platform::replay::RunResult play(const std::string& text, platform::replay::RunnerOptions options = {}) {
    platform::replay::Vocabulary v = platform::replay::driverVocabulary();
    v.add(words);
    platform::replay::ParseResult parsed = platform::replay::parseReplay(text, "t.replay", v);
    EXPECT_TRUE(parsed.ok()) << (parsed.errors.empty() ? "" : parsed.errors.front());
    if (!parsed.ok()) {
      platform::replay::RunResult failed;
      failed.ok = false;
      failed.message = "parse error";
      return failed;
    }
    platform::replay::Runner runner(*this, options);
    return runner.run(*parsed.script);
  }

  void rewire() {
    for (const char* name : {"button", "under"})
      if (auto c = clip(name)) c->onTap([this](const platform::PointerEvent&) { ++taps; });
    if (wire) wire(*this);
  }

 private:
  void build() {
    stage_.reset();
    stage_ = std::make_unique<platform::Stage>(library_);
    stage_->showMain();
    main()->stop();
    if (auto c = clip("counter")) c->stop();
    rewire();
  }

  platform::Library library_;
  platform::HeadlessServices services_;
  std::unique_ptr<platform::Stage> stage_;
};

}  // namespace replay_test
