#pragma once

#include "platform/services/advert_network.h"
#include "platform/services/analytics_log.h"
#include "platform/services/app_store.h"
#include "platform/services/game_services.h"
#include "platform/services/realtime_database.h"
#include "platform/services/share_sheet.h"

namespace fm {

// The outside services of the device. Each says for itself whether it is supported.
struct DeviceServices {
  ShareSheet& shareSheet;
  AdvertNetwork& adverts;
  AnalyticsLog& analytics;
  RealtimeDatabase& database;
  InstallReferrer& referrer;
  InAppUpdates& updates;
  InAppReview& review;
  GameServices& gameServices;
  SavedGames& savedGames;
};

}  // namespace fm
