#pragma once
// Sound: the artwork's sounds, looked up by name, started once or looped, and
// one switch that silences everything at once.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Names one started sound; 0 means nothing was started.
using SoundChannel = int;

class Sound {
 public:
  virtual ~Sound() = default;

  virtual bool has(std::string_view name) const = 0;
  // Starts the named sound from its beginning and plays it `loops` times in a row
  // (fewer than 1 counts as once). Returns 0 when there is no sound of that name.
  virtual SoundChannel play(std::string_view name, int loops = 1) = 0;
  // Silences every sound that plays, music and effects alike.
  virtual void stopAll() = 0;
};

// Plays nothing; remembers every call so tests can read what would be heard.
class HeadlessSound final : public Sound {
 public:
  struct Playing {
    SoundChannel channel = 0;
    std::string name;
    int loops = 1;
  };

  // Without a library every name is found; with one, only its names are.
  void setLibrary(std::set<std::string, std::less<>> names) { library_ = std::move(names); }

  bool has(std::string_view name) const override;
  SoundChannel play(std::string_view name, int loops = 1) override;
  void stopAll() override;

  // A headless sound has no length: it counts as playing until stopAll() or end().
  void end(SoundChannel channel);
  const std::vector<Playing>& playing() const { return playing_; }
  bool isPlaying(std::string_view name) const;

  // One line per call: "play button", "play bgSound x2147483647",
  // "play nosuch (missing)", "stop all".
  const std::vector<std::string>& calls() const { return calls_; }
  // How many times the named sound was started.
  int plays(std::string_view name) const;

 private:
  std::optional<std::set<std::string, std::less<>>> library_;
  std::vector<Playing> playing_;
  std::vector<std::string> calls_;
  std::map<std::string, int, std::less<>> started_;
  SoundChannel next_ = 1;
};

}  // namespace platform
