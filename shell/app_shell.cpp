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
      lifecycle(core, runtime),
      gateway(lifecycle),
      startUp(core, lifecycle) {}

}  // namespace fm
