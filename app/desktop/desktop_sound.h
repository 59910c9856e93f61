#pragma once
// Sound on the desktop through SDL_mixer: every sound of the artwork made into samples the first
// time it plays, played on a free mixer channel. With no sound device the game runs silent and
// says so once in the log. The device is opened by open(), after the first frame is shown:
// probing the sound systems can take a tenth of a second, which the picture need not wait for.
// Looped music started before then begins when the device opens; effects before it are lost.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/symbol.h"
#include "platform/services/log.h"
#include "platform/services/sound.h"

namespace app::desktop {

class DesktopSound final : public platform::Sound {
 public:
  DesktopSound(const platform::Library& library, platform::Log& log);
  // Opens the sound device (once; later calls do nothing).
  void open();
  ~DesktopSound() override;
  DesktopSound(const DesktopSound&) = delete;
  DesktopSound& operator=(const DesktopSound&) = delete;

  bool has(std::string_view name) const override;
  platform::SoundChannel play(std::string_view name, int loops = 1) override;
  void stopAll() override;

  bool audible() const { return open_; }

 private:
  struct Chunk;
  Chunk* chunkFor(const platform::SoundDef& def);

  const platform::Library& library_;
  platform::Log& log_;
  bool tried_ = false;                     // open() has run
  bool open_ = false;                      // and found a device
  std::vector<std::string> pendingLoops_;  // looped sounds asked for before open()
  int rate_ = 44100;
  int channels_ = 2;
  std::map<std::string, std::unique_ptr<Chunk>, std::less<>> chunks_;
  platform::SoundChannel silentChannel_ = 1;
};

}  // namespace app::desktop
