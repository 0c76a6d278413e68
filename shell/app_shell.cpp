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
      gateway(lifecycle),
      startUp(core, services, lifecycle) {
  connectAdverts();
}

void AppShell::connectAdverts() {
  services.adverts.covered.connect(owner_, [this] { lifecycle.deActivate(); });
  services.adverts.uncovered.connect(owner_, [this] { lifecycle.continueFun(); });
  lifecycle.activated.connect(owner_, [this] { services.adverts.LoadIronsourceInterstitials(); });
}

}  // namespace fm
