#pragma once
// The artwork's sounds are tone sequences; this makes them into samples for a sound device
// (SDL_mixer on the desktop, Web Audio in the browser). Each tone gets a few milliseconds of
// fade in and out, so that joins between tones do not click.
#include <vector>

#include "platform/display/symbol.h"

namespace platform {

// Mono samples in [-1, 1] at `sampleRate`. Noise is the same every time (a fixed seed), so a
// sound is the same sound whenever it plays.
std::vector<float> synthesize(const SoundDef& sound, int sampleRate);

}  // namespace platform
