/*
 * Renders a sound's tones one after another into a single sample buffer, scaling each by its
 * volume and a short fade at both ends. The noise state runs on across tones but restarts with
 * each call, so equal input gives equal samples.
 */
#include "platform/services/tone_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

std::vector<float> synthesize(const SoundDef& sound, int sampleRate) {
  std::vector<float> out;
  if (sampleRate <= 0) return out;
  uint32_t noise = 0x1234567u;
  for (const Tone& t : sound.tones) {
    size_t n = size_t(std::max(0.0, t.ms) * sampleRate / 1000.0);
    // 4 ms, or 176 samples at 44100 Hz, but at most half the tone so that the two fades do not
    // overlap.
    size_t fade = std::min<size_t>(n / 2, size_t(sampleRate * 0.004));
    double volume = std::clamp(t.volume, 0.0, 1.0);
    double phase = 0, step = t.freq / sampleRate;
    for (size_t i = 0; i < n; ++i) {
      double v = 0;
      // A tone without a positive frequency is a rest: it still fills its time with zeros.
      if (t.freq > 0) {
        double p = phase - std::floor(phase);
        if (t.wave == "square")
          v = p < 0.5 ? 0.6 : -0.6;  // squares sound louder: evened out
        else if (t.wave == "triangle")
          v = 4 * std::fabs(p - 0.5) - 1;
        else if (t.wave == "noise") {
          noise = noise * 1664525u + 1013904223u;
          v = double(noise >> 8) / double(1u << 24) * 2 - 1;
        } else
          v = std::sin(2 * M_PI * p);
        phase += step;
      }
      double env = 1;
      if (fade > 0 && i < fade) env = double(i) / double(fade);
      if (fade > 0 && n - i <= fade) env = std::min(env, double(n - i) / double(fade));
      out.push_back(float(v * volume * env));
    }
  }
  return out;
}

}  // namespace platform
