#pragma once

#include "services/advert_service.h"
#include "services/analytics_events.h"
#include "services/cloud_save.h"
#include "services/invite_reward.h"
#include "services/notices.h"
#include "services/rating_prompt.h"
#include "services/update_check.h"

namespace fm {

// The game's bridges to the outside services.
class Services {
 public:
  Services(Core& core, const DeviceServices& device);

  // Must be filled in before the start-up reaches its first step.
  CoinAccount coins;

  AnalyticsEvents analytics;
  AdvertService adverts;
  NetworkWatch network;
  InviteReward invite;
  UpdateCheck update;
  RatingPrompt rating;
  Notices notices;
  CloudStatus cloudStatus;
  GameServicesBridge games;
  CloudSave cloud;

 private:
  Owner owner_;
};

}  // namespace fm
