#pragma once

#include "core/core.h"
#include "economy/economy.h"
#include "progress/progress.h"
#include "promotion/promotions.h"
#include "services/services.h"
#include "shell/lifecycle.h"
#include "shell/ui_packages.h"

namespace fm {

// The way from the launch to the title screen: the intro, then one step after another.
class StartUp {
 public:
  StartUp(Core& core, Services& services, Promotions& promotions, Economy& economy,
          Progress& progress, Lifecycle& lifecycle);

 private:
  void launch();
  void declaration();
  void purchase();
  void ganalytics();
  void admob();
  void promote();
  void coremob();
  void preloader();
  void Maintitle();
  void goAfter(double delay, Screen next);

  Core& core_;
  Services& services_;
  Promotions& promotions_;
  Economy& economy_;
  Progress& progress_;
  Lifecycle& lifecycle_;
  UiPackages uiPackages_;
  Owner owner_;
};

}  // namespace fm
