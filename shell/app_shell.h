#pragma once

#include <memory>

#include "core/core.h"
#include "platform/services/device_services.h"
#include "services/services.h"
#include "shell/chapter_gateway.h"
#include "shell/lifecycle.h"
#include "shell/start_up.h"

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

  Lifecycle lifecycle;

  ChapterGateway gateway;

  StartUp startUp;

 private:
  void connectAdverts();

  Owner owner_;
};

}  // namespace fm
