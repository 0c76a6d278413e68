#pragma once

#include <memory>

#include "core/core.h"
#include "economy/economy.h"
#include "platform/services/device_services.h"
#include "progress/progress.h"
#include "promotion/promotions.h"
#include "services/services.h"
#include "shell/busy_indicator.h"
#include "shell/chapter_gateway.h"
#include "shell/developer_aids.h"
#include "shell/exit_panel.h"
#include "shell/language_screen.h"
#include "shell/lifecycle.h"
#include "shell/profile_screen.h"
#include "shell/start_up.h"
#include "shell/title_screen.h"

namespace fm {

// The app: builds every component, wires the calls that go upward, and starts the intro.
class AppShell {
 public:
  // Null, after System::fail, when the app's own package cannot be loaded. All arguments must
  // outlive the shell.
  static std::unique_ptr<AppShell> launch(Runtime& runtime, const Device& device,
                                          const DeviceServices& deviceServices,
                                          const BuildSettings& settings);

  AppShell(Runtime& runtime, const Device& device, const DeviceServices& deviceServices,
           const BuildSettings& settings);

  Core core;
  Services services;
  Promotions promotions;
  Economy economy;
  Progress progress;

  Lifecycle lifecycle;
  ExitPanel exitPanel;
  SettingsPanel settingsPanel;
  TitleScreen title;
  ProfileScreen profile;
  LanguageScreen language;
  BusyIndicator busy;
  DeveloperAids developerAids;

  ChapterGateway gateway;

  StartUp startUp;

 private:
  void connectAdverts();
  void connectMenus();
  void connectEconomy();
  void connectPromotions();
  void connectProgress();

  Owner owner_;
};

}  // namespace fm
