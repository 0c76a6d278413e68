#pragma once

#include <optional>

#include "platform/device/system.h"
#include "platform/storage/storage.h"

namespace fm {

// This machine. It only notes that the app is to end; whoever runs the app sees to it.
class DesktopSystem : public System {
 public:
  // The device id is made once and kept in `storage`.
  explicit DesktopSystem(Storage& storage);

  DeviceInfo deviceInfo() const override { return info; }
  std::int64_t epochMilliseconds() const override;
  LocalDate localDate() const override;
  void launch(const std::string& uri) override;
  void exit() override { exited = true; }
  void fail(const std::string& message) override { failure = message; }

  bool ending() const { return exited || failure; }

  DeviceInfo info;
  bool exited = false;
  std::optional<std::string> failure;
};

}  // namespace fm
