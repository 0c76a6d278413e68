#pragma once

#include <cstdint>
#include <string>

namespace fm {

struct LocalDate {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
};

struct DeviceInfo {
  std::string id;  // empty when the device gives none
  std::string os;
  std::string manufacturer;
  std::string model;
};

// What the app asks of the operating system besides files, sound and the network.
class System {
 public:
  virtual ~System() = default;

  virtual DeviceInfo deviceInfo() const = 0;
  virtual std::int64_t epochMilliseconds() const = 0;
  virtual LocalDate localDate() const = 0;
  // Hands a link that LinkOpener has checked to the browser, the store or the mail app.
  virtual void launch(const std::string& uri) = 0;
  // Ends the app once the running handler has returned; the background event comes first.
  virtual void exit() = 0;
  // Ends the app with `message` and a non-zero status, without the background event.
  virtual void fail(const std::string& message) = 0;
  // Reads the fonts of every script ahead, aside from the app's thread and once a run, so that a
  // screen that shows them all is quick the first time.
  virtual void warmFonts() = 0;
};

}  // namespace fm
