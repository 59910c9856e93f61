#pragma once
// Ending the app at once (the no-connection panel's only way out).
namespace platform {

class AppExit {
 public:
  virtual ~AppExit() = default;
  virtual void exitNow() = 0;
};

// Ends nothing: the driver reads exited() and stops running the game.
class HeadlessAppExit final : public AppExit {
 public:
  void exitNow() override { ++requests_; }
  bool exited() const { return requests_ > 0; }
  int requests() const { return requests_; }

 private:
  int requests_ = 0;
};

}  // namespace platform
