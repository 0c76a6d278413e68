#pragma once

#include "platform/audio/mixer.h"
#include "platform/device/system.h"
#include "platform/net/http.h"
#include "platform/storage/storage.h"

namespace fm {

// The operating system, as the game sees it.
struct Device {
  Storage& storage;       // the app's private folder
  const Storage& bundle;  // the packages that ship with the app
  HttpClient& http;
  Mixer& mixer;
  System& system;
};

}  // namespace fm
