#pragma once

#include "promotion/new_game_campaign.h"
#include "promotion/support.h"
#include "services/update_check.h"

namespace fm {

// Two bars of other games that move on with each tap, the campaign's game or else the contact
// buttons, and a box for a newer version.
class NewsPanel {
 public:
  NewsPanel(Core& core, AnalyticsEvents& analytics, const UpdateCheck& update,
            const NewGameCampaign& campaign, Support& support);

  void news_btnFun();

 private:
  struct Bar;

  void rebuild();
  void showUpdateBox();
  // A tap on either bar.
  void gamebar1Fun(const Bar& bar);
  void newgamenavigate();
  void updatenewversion();

  Core& core_;
  AnalyticsEvents& analytics_;
  const UpdateCheck& update_;
  const NewGameCampaign& campaign_;
  ElementPtr news_panel_;
  Owner owner_;
};

}  // namespace fm
