#include "app/desktop/stand_ins.h"

namespace app::desktop {

using platform::Color;
using platform::Item;
using platform::Shape;
using platform::ShapeKind;
using platform::Symbol;

namespace {
Item figure(ShapeKind kind, platform::Rect box, uint32_t rgb, uint8_t alpha = 255) {
  Shape s;
  s.kind = kind;
  s.box = box;
  s.radius = 12;
  s.fill = Color::fromRgb(rgb, alpha);
  Item it;
  it.shape = s;
  return it;
}

Item words(platform::Rect box, const std::string& text, double size, uint32_t rgb, bool bold = false) {
  Item it = figure(ShapeKind::Text, box, rgb);
  it.shape->text = text;
  it.shape->fontSize = size;
  it.shape->align = platform::Align::Centre;
  it.shape->bold = bold;
  return it;
}

Item child(const std::string& symbol, const std::string& name, double x, double y) {
  Item it;
  it.symbol = symbol;
  it.name = name;
  platform::Keyframe k;
  k.t.x = x;
  k.t.y = y;
  it.keys.push_back(k);
  return it;
}

// The size goes into the text definition and the position into the key frame, unlike figure(),
// whose box carries both. The name is what child() later looks up to set the text.
Item field(const std::string& name, platform::Rect box, double size, uint32_t rgb) {
  Item it;
  it.name = name;
  platform::TextDef t;
  t.width = box.w;
  t.height = box.h;
  t.fontSize = size;
  t.color = Color::fromRgb(rgb);
  t.align = platform::Align::Centre;
  it.textField = t;
  platform::Keyframe k;
  k.t.x = box.x;
  k.t.y = box.y;
  it.keys.push_back(k);
  return it;
}

Symbol symbol(const std::string& name, std::vector<Item> items) {
  Symbol s;
  s.name = name;
  s.items = std::move(items);
  return s;
}
}  // namespace

// Everything is laid out from the stage size. The members are declared library, stage, clips, so
// they are destroyed in the reverse order and the library goes last.
StandInOverlay::StandInOverlay(double w, double h) : width_(w), height_(h) {
  library_ = std::make_unique<platform::Library>();
  auto& lib = *library_;
  lib.width = int(w);
  lib.height = int(h);
  lib.root = "StandInLayer";
  lib.add(symbol("StandInLayer", {}));
  // The strip is the bottom 50 units: with h = 480 it covers y 430 to 480. pointer() tests the
  // same 50, so change both together.
  lib.add(
      symbol("StandInBanner", {figure(ShapeKind::Rect, {0, h - 50, w, 50}, 0x1E2A3A),
                               words({0, h - 50, w, 50}, "Advertisement (desktop stand-in banner)", 18, 0xE8E8E8)}));
  lib.add(symbol("StandInClose", {figure(ShapeKind::Ellipse, {0, 0, 56, 56}, 0xFFFFFF),
                                  words({0, 0, 56, 56}, "X", 28, 0x1E2A3A, true)}));
  // The button is 56 wide and starts at w - 76, which leaves a margin of 20: with w = 800 it
  // covers x 724 to 780.
  lib.add(symbol("StandInInterstitial",
                 {figure(ShapeKind::Rect, {0, 0, w, h}, 0x243B55, 240),
                  words({0, h / 2 - 60, w, 60}, "House advertisement", 40, 0xFFFFFF, true),
                  words({0, h / 2 + 10, w, 40}, "desktop stand-in interstitial: close it with the X", 20, 0xD0D8E0),
                  child("StandInClose", "close", w - 76, 20)}));
  lib.add(symbol("StandInVideo", {figure(ShapeKind::Rect, {0, 0, w, h}, 0x000000),
                                  words({0, h / 2 - 70, w, 50}, "Video advertisement", 36, 0xFFFFFF, true),
                                  field("count", {0, h / 2, w, 60}, 40, 0xFFD040)}));
  lib.add(symbol("StandInNotice", {figure(ShapeKind::RoundRect, {w / 2 - 260, h / 2 - 40, 520, 80}, 0xFFFFFF, 245),
                                   field("message", {w / 2 - 250, h / 2 - 30, 500, 60}, 20, 0x1E2A3A)}));
  stage_ = std::make_unique<platform::Stage>(lib);
  layer_ = stage_->showMain();
}

StandInOverlay::~StandInOverlay() = default;

// Repeating a call changes nothing, since banner_ tells whether the strip is up. It goes in at
// index 0, below a full-screen clip or a notice that is already there.
void StandInOverlay::setBanner(bool shown) {
  stage_->handleEvent([&] {
    if (shown && !banner_) {
      banner_ = stage_->create("StandInBanner");
      layer_->addChildAt(banner_, 0);
    } else if (!shown && banner_) {
      layer_->removeChild(banner_.get());
      banner_.reset();
    }
  });
}

void StandInOverlay::showInterstitial(std::function<void()> closed) {
  stage_->handleEvent([&] {
    full_ = stage_->create("StandInInterstitial");
    layer_->addChild(full_);
    auto close = full_->child("close");
    close->buttonMode = true;
    close->onTap([this, closed](const platform::PointerEvent&) {
      layer_->removeChild(full_.get());
      full_.reset();
      closed();
    });
  });
}

// With 5 seconds the text starts at 5 and steps down to 1; the fifth timeout ends the video, so 0
// is never shown. A count of 0 or less still lasts one second.
void StandInOverlay::showVideo(int seconds, std::function<void()> ended) {
  stage_->handleEvent([&] {
    full_ = stage_->create("StandInVideo");
    layer_->addChild(full_);
    full_->child("count")->setText("the game goes on in " + std::to_string(seconds) + " s");
    countDown(seconds, std::move(ended));
  });
}

// One second of the video's countdown; each step schedules the next, and nothing holds itself
// (a step that kept a pointer to its own function was never freed).
void StandInOverlay::countDown(int left, std::function<void()> ended) {
  stage_->setTimeout(1000, [this, left, ended = std::move(ended)] {
    if (!full_) return;
    // The clip is taken down before the callback runs, so blocking() is already false inside it.
    if (left - 1 <= 0) {
      layer_->removeChild(full_.get());
      full_.reset();
      ended();
      return;
    }
    full_->child("count")->setText("the game goes on in " + std::to_string(left - 1) + " s");
    countDown(left - 1, ended);
  });
}

// A new notice replaces the one on screen and gets its full time.
void StandInOverlay::notice(const std::string& text, double ms) {
  stage_->handleEvent([&] {
    if (notice_) layer_->removeChild(notice_.get());
    notice_ = stage_->create("StandInNotice");
    notice_->child("message")->setText(text);
    layer_->addChild(notice_);
    platform::Clip* shown = notice_.get();
    stage_->setTimeout(ms, [this, shown] {
      // The timeout of a replaced notice still fires. If a notice of 2500 ms is replaced after
      // 1000 ms, the first timeout finds another clip here and leaves it up. The raw pointer is
      // only compared, never followed.
      if (notice_.get() != shown) return;
      layer_->removeChild(notice_.get());
      notice_.reset();
    });
  });
}

// A full-screen clip takes all input, the banner only input on its strip. A notice takes none, so
// a tap on it returns false.
bool StandInOverlay::pointer(platform::Stage::PointerKind kind, platform::Point p) {
  bool onBanner = banner_ && p.y >= height_ - 50;
  if (!full_ && !onBanner) return false;
  switch (kind) {
    case platform::Stage::PointerKind::Down:
      stage_->pointerDown(p);
      break;
    case platform::Stage::PointerKind::Move:
      stage_->pointerMove(p);
      break;
    case platform::Stage::PointerKind::Up:
      stage_->pointerUp(p);
      break;
  }
  return true;
}

void StandInAdService::showBanner(const platform::BannerPlacement&) {
  overlay_.setBanner(true);
  events_.post([this] { received_.emit(platform::AdReceived{false, 800, 50}); });
}

// No value means the load was accepted; the outcome comes later as an event. An earlier loaded
// interstitial stops being ready at once.
platform::LoadError StandInAdService::loadInterstitial(std::string_view, platform::InterstitialMode mode) {
  if (showing_) return std::string("an interstitial is on screen");
  loading_ = true;
  ready_ = false;
  overlay_.after(400, [this, mode] {
    loading_ = false;
    events_.post([this, mode] {
      // Set before the event goes out, so a listener may show the interstitial itself; the call
      // below then returns early because ready_ is false again.
      ready_ = true;
      received_.emit(platform::AdReceived{true, 800, 480});
      if (mode == platform::InterstitialMode::ShowWhenLoaded) showInterstitial();
    });
  });
  return std::nullopt;
}

// Showing uses up the load: ready_ is cleared, and another show needs another loadInterstitial().
void StandInAdService::showInterstitial() {
  if (!ready_ || showing_) return;
  ready_ = false;
  showing_ = true;
  events_.post([this] { presented_.emit(); });
  overlay_.showInterstitial([this] {
    showing_ = false;
    events_.post([this] { dismissed_.emit(); });
  });
}

void StandInVideoAdService::requestVideo(std::string_view zoneId) {
  // The timeout runs after this call has returned, when the viewed text may be gone, so the zone
  // is copied.
  std::string zone(zoneId);
  overlay_.after(300, [this, zone] {
    platform::VideoAd ad{nextId_++, zone};
    queue_.post([this, ad] { events_.emit({platform::VideoAdEventType::RequestFilled, ad, ad.zoneId}); });
  });
}

// A second video is ignored while one runs. The same ad goes out with Opened and, after the
// five-second countdown, with Closed.
void StandInVideoAdService::show(const platform::VideoAd& video) {
  if (showing_) return;
  showing_ = true;
  queue_.post([this, video] { events_.emit({platform::VideoAdEventType::Opened, video, video.zoneId}); });
  overlay_.showVideo(5, [this, video] {
    showing_ = false;
    queue_.post([this, video] { events_.emit({platform::VideoAdEventType::Closed, video, video.zoneId}); });
  });
}

void StandInRatingService::openRatingPageNow() {
  log_.write("rating: the store's rating page would open here (desktop stand-in)");
  overlay_.notice("The store's rating page would open here", 2500);
}

}  // namespace app::desktop
