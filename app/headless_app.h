#pragma once
// The app as a replay script drives it: one device (the service stand-ins), one storage, and a
// session that `restart` throws away and builds anew on the same record.
#include <functional>
#include <memory>

#include "app/session.h"
#include "platform/replay/host.h"
#include "platform/services/storage.h"

namespace app {

// Takes a picture of the stage into a PNG file; empty when this build has no renderer.
using ScreenshotHook = std::function<platform::replay::StepResult(platform::Stage&, const std::string& file)>;

class HeadlessApp final : public platform::replay::Host {
 public:
  HeadlessApp(const platform::Library& library, platform::Storage& storage, SessionSettings settings,
              ScreenshotHook screenshot = {});
  ~HeadlessApp() override;

  platform::Stage& stage() override { return session_->stage(); }
  platform::HeadlessServices& services() override { return device_; }
  void restart() override;
  platform::replay::Vocabulary vocabulary() const override;
  platform::replay::StepResult command(const platform::replay::Command& command,
                                       platform::replay::Actions& actions) override;
  platform::replay::QueryResult query(const std::string& name, const std::vector<std::string>& args) override;
  platform::replay::StepResult screenshot(const std::string& file) override;

  Session& session() { return *session_; }

 private:
  const platform::Library& library_;
  platform::Storage& storage_;
  SessionSettings settings_;
  ScreenshotHook screenshot_;
  platform::HeadlessServices device_;
  std::unique_ptr<Session> session_;
};

}  // namespace app
