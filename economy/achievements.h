#pragma once

#include "economy/coin_wallet.h"

namespace fm {

inline constexpr int kAchievementCount = 15;

// The fifteen one-time goals that chapters report, and the popup that announces them.
class Achievements {
 public:
  Achievements(Core& core, CoinWallet& wallet);

  // What chapters call as AchievementFun1 to AchievementFun15: earns `id` if its condition holds.
  void AchievementFun(int id);
  // Reports a completion for achievement 5, three chapters in a row.
  void TimeChecker();

  // How far an achievement has come, in percent.
  int progress(int id) const;
  // An earned one has not been shown on the achievements screen yet.
  bool anyUnseen() const;
  // Pays the coins of an achievement, once; tells whether it did.
  bool claim(int id);
  void AchieveClose();

 private:
  bool reached(int id);
  bool extendRun();
  void announce(int id);
  void AchieveTween();
  // The popup's claim button.
  void AchieveShare();
  // Shows the note that a reward was claimed.
  void acvMsg();

  Core& core_;
  CoinWallet& wallet_;
  ElementPtr backScreen_;
  ElementPtr achieveMsg1_;
  ElementPtr Ac_mc_;  // the note that a reward was claimed
  int GnoP_ = 0;      // the achievement that the popup shows
  Owner owner_;
  Owner showing_;
};

}  // namespace fm
