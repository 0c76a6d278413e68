#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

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
  // One opener runs at a time; a link that comes while it runs is refused.
  void launch(const std::string& uri) override;
  bool opening() const { return *opening_; }
  void exit() override { exited = true; }
  void fail(const std::string& message) override { failure = message; }
  void warmFonts() override;

  bool ending() const { return exited || failure; }

  DeviceInfo info;
  std::string opener = "xdg-open";  // the program that hands a link to the browser or mail app
  bool exited = false;
  std::optional<std::string> failure;

 private:
  // Shared with the thread that waits for the opener, which may outlive this object.
  std::shared_ptr<std::atomic<bool>> opening_ = std::make_shared<std::atomic<bool>>(false);
  std::jthread fonts_;
};

}  // namespace fm
