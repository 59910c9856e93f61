/*
 * Carries the game's device requests to the page's JavaScript and brings the page's changes back
 * as events. Requests call Module.trDevice directly, while visibility, key and network changes are
 * posted to the event queue, so listeners hear them only when the queue is delivered. Sounds are
 * synthesized here and handed over on first play.
 */
#include "app/browser/web_services.h"

#include <emscripten.h>

#include <climits>

#include "platform/services/tone_synth.h"

namespace app::browser {

namespace {
// The pointer is a byte address and HEAPF32 counts 4-byte floats, hence the shift: address 4096 is
// index 1024. The subarray is a view of the caller's memory, not a copy.
EM_JS(void, trjs_sound_define, (const char* name, const float* samples, int n, int rate),
      { Module.trDevice.defineSound(UTF8ToString(name), HEAPF32.subarray(samples >> 2, (samples >> 2) + n), rate); });
EM_JS(void, trjs_sound_play, (const char* name, int loops), { Module.trDevice.playSound(UTF8ToString(name), loops); });
EM_JS(void, trjs_sound_stop_all, (), { Module.trDevice.stopAllSounds(); });
EM_JS(int, trjs_open, (const char* address), { return Module.trDevice.openAddress(UTF8ToString(address)) ? 1 : 0; });
EM_JS(void, trjs_exit, (), { Module.trDevice.appEnded(); });
EM_JS(void, trjs_keep_awake, (), { Module.trDevice.keepAwake(); });
EM_JS(int, trjs_online, (), { return navigator.onLine ? 1 : 0; });

constexpr int kSampleRate = 22050;  // the tones are simple; half the usual rate is plenty
}  // namespace

bool WebSound::has(std::string_view name) const { return library_.findSound(std::string(name)) != nullptr; }

platform::SoundChannel WebSound::play(std::string_view name, int loops) {
  const platform::SoundDef* def = library_.findSound(std::string(name));
  // Channel 0 means no such sound; real channels count up from 1.
  if (!def) return 0;
  if (!sent_.count(name)) {
    std::vector<float> samples = platform::synthesize(*def, kSampleRate);
    trjs_sound_define(def->name.c_str(), samples.data(), int(samples.size()), kSampleRate);
    sent_.insert(def->name);
  }
  // The music's largest number of loops means endless.
  trjs_sound_play(def->name.c_str(), loops >= INT_MAX ? -1 : std::max(loops, 1));
  return next_++;
}

void WebSound::stopAll() { trjs_sound_stop_all(); }

platform::PageOpened WebBrowser::openInNewWindow(std::string_view address) {
  platform::PageAddress page = platform::checkPageAddress(address);
  if (page.refused()) return platform::PageOpened::refused("not an address the game may open (" + page.refusal + ")");
  // A shipped page is in the bundle beside the game's page; the page opens it relative to its
  // own address, so it works offline too.
  if (!trjs_open(page.relative().c_str()))
    return platform::PageOpened::refused("the browser opened no window (a pop-up blocker?)");
  return {};
}

void WebAppExit::exitNow() {
  if (exited_) return;
  // Set before the page is told, so a repeated call does nothing.
  exited_ = true;
  trjs_exit();
}

void WebLifecycle::requestKeepAwake() { trjs_keep_awake(); }

void WebLifecycle::hidden() {
  if (background_) return;
  background_ = true;
  events_.post([this] { appDeactivated_.emit(); });
}

void WebLifecycle::shown() {
  // The page starts in the foreground, so a first "shown" without a "hidden" posts nothing.
  if (!background_) return;
  background_ = false;
  events_.post([this] {
    appActivated_.emit();
    stageActivated_.emit();
  });
}

void WebLifecycle::key(std::string name) {
  // The event owns its copy of the name, since delivery may come after the caller's text is gone.
  events_.post([this, k = platform::KeyPress{std::move(name)}] { keyPressed_.emit(k); });
}

std::vector<platform::NetworkInterfaceInfo> WebNetworkList::interfaces() const {
  return {{"browser", trjs_online() != 0}};
}

void WebNetworkList::changed() {
  events_.post([this] { changed_.emit(); });
}

}  // namespace app::browser
