#pragma once

#include "platform/desktop/absent_store.h"
#include "platform/desktop/clipboard_share_sheet.h"
#include "platform/desktop/local_profile.h"
#include "platform/desktop/placeholder_adverts.h"
#include "platform/desktop/posted_analytics.h"
#include "platform/desktop/rest_database.h"
#include "platform/device/device.h"
#include "platform/services/device_services.h"

namespace fm {

struct DesktopOptions {
  std::string referrer;
  bool adverts = true;
  ClipboardShareSheet::Clipboard clipboard;
};

// What stands in for the outside services on a desktop.
class DesktopServices {
 public:
  DesktopServices(Runtime& runtime, const Device& device, const DesktopOptions& options)
      : shareSheet_(runtime.stage, options.clipboard),
        adverts_(runtime, options.adverts),
        analytics_(device.http),
        database_(device.http),
        store_(runtime.scheduler, options.referrer),
        profile_(runtime.stage, device.storage) {}

  DeviceServices all() {
    return {shareSheet_, adverts_, analytics_, database_, store_,
            store_,      store_,   profile_,   profile_};
  }

  // At an orderly exit. It sends requests, so give the HTTP client a moment afterwards.
  void disconnect() { database_.disconnect(); }

 private:
  ClipboardShareSheet shareSheet_;
  PlaceholderAdverts adverts_;
  PostedAnalytics analytics_;
  RestDatabase database_;
  AbsentStore store_;
  LocalProfile profile_;
};

}  // namespace fm
