#pragma once

#include "core/core.h"

namespace fm {

// What the player sees of a restore: the retrieving popup, then the chooser that sets the cloud's
// record beside this device's.
class CloudChooser {
 public:
  // The views of the chooser's notice.
  enum class Reason { Asked = 1, CloudAhead = 2 };
  // The views of its confirmation.
  enum class Choice { KeepLocal = 1, TakeCloud = 2 };
  struct Counts {
    double levels = 0;
    double coins = 0;
    double keys = 0;
  };

  explicit CloudChooser(Core& core);

  void ShowRetrievePop() { showRetrieving(false, 20'000); }
  void ShowRetrievePopErr() { showRetrieving(true, 60'000); }
  void ShowSyncPop(Reason reason, const Counts& cloud);

  // The player has chosen and confirmed.
  Signal<Choice> chosen;

 private:
  void showRetrieving(bool failed, double duration);
  void hideRetrieving();
  void showCounts(const Counts& counts, const std::string& suffix);
  void confirm(Choice choice);
  void proceed();
  void abort();

  Core& core_;
  ElementPtr RT_POP_;
  ElementPtr SYNC_POP_;
  Choice CloudOrLocal_ = Choice::KeepLocal;  // what the confirmation asks about
  Owner RetDrive_;                           // hides the retrieving popup
  Owner owner_;
};

}  // namespace fm
