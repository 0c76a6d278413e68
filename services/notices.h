#pragma once

#include "core/display.h"

namespace fm {

// The notice popups. Nothing in the game's flow shows them; `present` does.
class Notices {
 public:
  explicit Notices(Display& display);

  const ElementPtr SpinnerNotice;
  const ElementPtr TwoTextNotice;
  const ElementPtr ServerNotConnectedNotice;
  // The player cannot close it.
  const ElementPtr PlainNotice;
  // Hides itself once its child ConsentNoticeAnimation has been played to the end.
  const ElementPtr consentrtpopup;

 private:
  Owner owner_;
};

}  // namespace fm
