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
  void showTile(Element& page, int id);

  Core& core_;
  CoinWallet& wallet_;
  Achievements& achievements_;
};

}  // namespace fm
