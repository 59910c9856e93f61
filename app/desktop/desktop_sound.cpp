/*
 * Turns the artwork's sound definitions into 16-bit samples and plays them through SDL_mixer.
 * Before open(), play() only remembers endless loops; open() tries the device once, takes its rate
 * and channel count, then starts those loops. chunkFor() makes a sound's samples at first use and
 * keeps them, so it must run after the device's format is known. Without a device, play() still
 * hands out channel numbers for known sounds.
 */
#include "app/desktop/desktop_sound.h"

#include <SDL.h>

#include <climits>
#include <cmath>
#include <vector>

#include "platform/services/tone_synth.h"

#if TR_HAVE_MIXER
#include <SDL_mixer.h>
#include <dlfcn.h>
#endif

namespace app::desktop {

struct DesktopSound::Chunk {
  std::vector<int16_t> samples;  // interleaved, as the device wants them
#if TR_HAVE_MIXER
  Mix_Chunk chunk{};
#endif
};

#if TR_HAVE_MIXER
namespace {
// ALSA's library prints its own lines for every device it fails to open; the one line this
// game logs says it better. Set through the library SDL loads, if it is there at all.
extern "C" void quietAlsa(const char*, int, const char*, int, const char*, ...) {}
void silenceAlsa() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
  if (!alsa) return;
  if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&quietAlsa);
  // Left loaded: SDL opens the same library, which keeps the handler.
}
}  // namespace
#endif

DesktopSound::DesktopSound(const platform::Library& library, platform::Log& log) : library_(library), log_(log) {}

void DesktopSound::open() {
  if (tried_) return;
  tried_ = true;
#if TR_HAVE_MIXER
  silenceAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_.write(std::string("no sound device (") + SDL_GetError() + "): the game plays silent");
    return;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    log_.write(std::string("no sound device (") + Mix_GetError() + "): the game plays silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Uint16 format = 0;
  Mix_QuerySpec(&rate_, &format, &channels_);
  if (format != AUDIO_S16SYS || channels_ < 1) {
    log_.write("the sound device wants a sample format this game does not make: the game plays silent");
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(16);
  open_ = true;
  // Both flags are set by now, so play() reaches the mixer and adds nothing to pendingLoops_ while
  // the list is walked.
  std::vector<std::string> loops = std::move(pendingLoops_);
  for (const std::string& name : loops) play(name, INT_MAX);
#else
  log_.write("built without SDL2_mixer: the game plays silent");
#endif
  pendingLoops_.clear();
}

DesktopSound::~DesktopSound() {
#if TR_HAVE_MIXER
  if (open_) {
    // Playback stops before the samples are freed, as the mixer reads them in place; the device
    // closes after that.
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
#endif
}

bool DesktopSound::has(std::string_view name) const { return library_.findSound(std::string(name)) != nullptr; }

DesktopSound::Chunk* DesktopSound::chunkFor(const platform::SoundDef& def) {
  auto it = chunks_.find(def.name);
  if (it != chunks_.end()) return it->second.get();
  auto c = std::make_unique<Chunk>();
  std::vector<float> mono = platform::synthesize(def, rate_);
  c->samples.reserve(mono.size() * size_t(channels_));
  // Full scale is 30000: 0.5 becomes 15000 and 2.0 is clamped to 30000, each written once per
  // channel.
  for (float v : mono)
    for (int ch = 0; ch < channels_; ++ch)
      c->samples.push_back(int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 30000)));
#if TR_HAVE_MIXER
  // Zero here leaves the buffer owned by samples, which must not grow afterwards or abuf would
  // dangle. alen is in bytes: 100 mono values in stereo make 400.
  c->chunk.allocated = 0;
  c->chunk.abuf = reinterpret_cast<Uint8*>(c->samples.data());
  c->chunk.alen = Uint32(c->samples.size() * sizeof(int16_t));
  c->chunk.volume = MIX_MAX_VOLUME;
#endif
  Chunk* raw = c.get();
  chunks_[def.name] = std::move(c);
  return raw;
}

platform::SoundChannel DesktopSound::play(std::string_view name, int loops) {
  const platform::SoundDef* def = library_.findSound(std::string(name));
  if (!def) return 0;
  if (!tried_ && loops >= INT_MAX) pendingLoops_.emplace_back(name);
  // Silence still gets a nonzero number, as 0 means an unknown name or a failed play.
  if (!open_) return silentChannel_++;
#if TR_HAVE_MIXER
  Chunk* c = chunkFor(*def);
  if (c->samples.empty()) return silentChannel_++;
  // The music asks for the largest number of loops there is: that is endless.
  int repeats = loops >= INT_MAX ? -1 : std::max(loops, 1) - 1;
  // Repeats come after the first play: loops 3 gives 2, and 0 or 1 gives 0.
  int channel = Mix_PlayChannel(-1, &c->chunk, repeats);
  if (channel < 0) {
    // Asking with -1 only returns the count, so 16 channels become 24 before one more try.
    Mix_AllocateChannels(Mix_AllocateChannels(-1) + 8);
    channel = Mix_PlayChannel(-1, &c->chunk, repeats);
  }
  // Mixer channel 0 becomes 1, keeping 0 for failure.
  return channel < 0 ? 0 : channel + 1;
#else
  return silentChannel_++;
#endif
}

void DesktopSound::stopAll() {
  pendingLoops_.clear();
#if TR_HAVE_MIXER
  if (open_) Mix_HaltChannel(-1);
#endif
}

}  // namespace app::desktop
