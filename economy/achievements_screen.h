#pragma once

#include "economy/achievements.h"

namespace fm {

// The screen `achieve`: all achievements, two to a page, each with its progress and its claim.
class AchievementsScreen {
 public:
  AchievementsScreen(Core& core, CoinWallet& wallet, Achievements& achievements);

 private:
  void enter();
  void showPage(int page);
  // Unlocks the tile of an earned achievement and marks it as seen.
  void achiveFFun(Element& tile, int id);
  // Arms that tile, and greys it once it is claimed.
  void achiveClaimFun(Element& tile, int id);
  // A tap on an earned tile claims its coins.
  void onclickRFF6(int id);

  Core& core_;
  CoinWallet& wallet_;
  Achievements& achievements_;
};

}  // namespace fm
