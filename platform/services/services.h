#pragma once
// Everything a running game asks of the device, handed to it as one bundle.
#include "platform/services/ad_service.h"
#include "platform/services/app_exit.h"
#include "platform/services/browser.h"
#include "platform/services/event_queue.h"
#include "platform/services/lifecycle.h"
#include "platform/services/log.h"
#include "platform/services/network_list.h"
#include "platform/services/rating.h"
#include "platform/services/sound.h"
#include "platform/services/storage.h"
#include "platform/services/video_ads.h"

namespace platform {

struct Services {
  Sound& sound;
  Browser& browser;
  AppExit& appExit;
  Lifecycle& lifecycle;
  NetworkList& network;
  AdService& ads;
  VideoAdService& videoAds;
  RatingService& rating;
  Log& log;
  Storage* storage = nullptr;  // owned by whoever opened the record
};

// One headless stand-in of each service, sharing one event queue so that events
// reach the game in the order the script caused them. The driver calls
// deliver() on the game's thread, between frames; nothing arrives otherwise.
// The queue is declared first because the stand-ins are built on it.
struct HeadlessServices {
  EventQueue events;
  HeadlessSound sound;
  HeadlessBrowser browser;
  HeadlessAppExit appExit;
  HeadlessLifecycle lifecycle{events};
  HeadlessNetworkList network{events};
  HeadlessAdService ads{events};
  HeadlessVideoAdService videoAds{events};
  HeadlessRatingService rating{events};
  HeadlessLog log;

  HeadlessServices() = default;
  HeadlessServices(const HeadlessServices&) = delete;
  HeadlessServices& operator=(const HeadlessServices&) = delete;

  Services bundle(Storage* storage = nullptr) {
    return Services{sound, browser, appExit, lifecycle, network, ads, videoAds, rating, log, storage};
  }
  std::size_t deliver() { return events.deliver(); }
};

}  // namespace platform
