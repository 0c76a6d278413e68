#include "shell/app_shell.h"

#include "shell/ui_packages.h"

namespace fm {

std::unique_ptr<AppShell> AppShell::launch(Runtime& runtime, const Device& device,
                                           const DeviceServices& deviceServices,
                                           const BuildSettings& settings) {
  if (!loadUiPackage("app", runtime.library, device, settings)) return nullptr;
  return std::make_unique<AppShell>(runtime, device, deviceServices, settings);
}

AppShell::AppShell(Runtime& runtime, const Device& device, const DeviceServices& deviceServices,
                   const BuildSettings& settings)
    : core(runtime, device, deviceServices.shareSheet, settings),
      services(core, deviceServices),
      lifecycle(core, runtime),
      exitPanel(core, runtime),
      settingsPanel(core, services),
      title(core, services, settingsPanel),
      profile(core),
      language(core, services),
      busy(core.display),
      developerAids(core),
      gateway(lifecycle),
      startUp(core, services, lifecycle) {
  connectAdverts();
  connectMenus();
}

void AppShell::connectAdverts() {
  services.adverts.covered.connect(owner_, [this] { lifecycle.deActivate(); });
  services.adverts.uncovered.connect(owner_, [this] { lifecycle.continueFun(); });
  lifecycle.activated.connect(owner_, [this] { services.adverts.LoadIronsourceInterstitials(); });
}

void AppShell::connectMenus() {
  lifecycle.resumed.connect(owner_, [this] { settingsPanel.soundFFun(); });
}

}  // namespace fm
