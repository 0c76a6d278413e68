#pragma once

#include "core/core.h"
#include "platform/services/game_services.h"

namespace fm {

// What slides in to tell of the account and the cloud: the status toast and the save badge.
class CloudStatus {
 public:
  CloudStatus(Core& core, const GameServices& gameServices);

  // The toast, with the text of that key.
  void ShowNotiPop(const std::string& textKey);
  // The badge comes in, for nine seconds at most; the badge goes out.
  void CheckTimeToSave();
  void CheckTimeToSaveEnd();

 private:
  Core& core_;
  const GameServices& gameServices_;
  ElementPtr RS_POP_;
  ElementPtr saveMc_;
  Owner toast_;
  Owner SaveDrive_;  // the badge's slides and its time limit
};

}  // namespace fm
