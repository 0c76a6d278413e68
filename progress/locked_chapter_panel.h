#pragma once

#include "core/core.h"

namespace fm {

class ChapterHost;
class Economy;
class Services;

// Sells the current chapter for keys when it is not among the open ones.
class LockedChapterPanel {
 public:
  LockedChapterPanel(Core& core, Services& services, Economy& economy, ChapterHost& host);

  // Shows the price, with the way to pay it or the way to more keys.
  void cantUsefun();
  void hide() { cantUse_Panel_->visible = false; }

 private:
  int REQUIRED_OPEN_LEVEL_KEYS() const;
  bool affordable() const { return core_.record.NewTotalKeyCount() >= REQUIRED_OPEN_LEVEL_KEYS(); }
  void closepanel();
  // Pays and starts the chapter.
  void openfunn();
  // Leads to the keys.
  void refifub();

  Core& core_;
  Services& services_;
  Economy& economy_;
  ChapterHost& host_;
  ElementPtr cantUse_Panel_;
  Owner owner_;
};

}  // namespace fm
