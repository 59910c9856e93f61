#pragma once
// Sound on the desktop through SDL_mixer: every sound of the artwork made into samples the first
// time it plays, played on a free mixer channel. With no sound device the game runs silent and
// says so once in the log.
#include <map>
#include <memory>
#include <string>

#include "platform/display/symbol.h"
#include "platform/services/log.h"
#include "platform/services/sound.h"

namespace app::desktop {

class DesktopSound final : public platform::Sound {
 public:
  DesktopSound(const platform::Library& library, platform::Log& log);
  ~DesktopSound() override;
  DesktopSound(const DesktopSound&) = delete;
  DesktopSound& operator=(const DesktopSound&) = delete;

  bool has(std::string_view name) const override;
  platform::SoundChannel play(std::string_view name, int loops = 1) override;
  void stopAll() override;

  bool audible() const { return open_; }

 private:
  struct Chunk;
  Chunk* chunkFor(const platform::SoundSpec& spec);

  const platform::Library& library_;
  bool open_ = false;
  int rate_ = 44100;
  int channels_ = 2;
  std::map<std::string, std::unique_ptr<Chunk>, std::less<>> chunks_;
  platform::SoundChannel silentChannel_ = 1;
};

}  // namespace app::desktop
