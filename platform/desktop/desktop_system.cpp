/*
 * Answers for the machine through POSIX calls: a stored random id, the system's name, wall-clock
 * time, and links handed to an external program. A shared flag ties launching to a detached
 * thread, which clears it once that program has exited; until then further links are refused.
 */
#include "platform/desktop/desktop_system.h"

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <iostream>
#include <random>
#include <thread>

#include "platform/base/journal_printer.h"
#include "platform/render/typesetter.h"

namespace fm {
namespace {

constexpr std::string_view kIdFile = "device-id";
constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr std::size_t kIdLength = 32;

std::string deviceId(Storage& storage) {
  std::string id = storage.read(kIdFile).value_or("");
  // A stored id of another length, or with other characters such as uppercase hex, is replaced by
  // a new one.
  if (id.size() == kIdLength && id.find_first_not_of(kHexDigits) == std::string::npos) return id;
  std::random_device random;
  id.resize(kIdLength);
  std::ranges::generate(id, [&] { return kHexDigits[random() % kHexDigits.size()]; });
  // An id that changes with every start would make one player count as many.
  return storage.write(kIdFile, id) ? id : "";
}

}  // namespace

DesktopSystem::DesktopSystem(Storage& storage) {
  utsname machine{};
  uname(&machine);
  info = {deviceId(storage), std::string(machine.sysname) + ' ' + machine.release, "Desktop",
          machine.machine};
}

std::int64_t DesktopSystem::epochMilliseconds() const {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec * 1000 + now.tv_nsec / 1'000'000;
}

LocalDate DesktopSystem::localDate() const {
  const std::time_t seconds = epochMilliseconds() / 1000;
  std::tm date{};
  localtime_r(&seconds, &date);
  // The C library counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return {date.tm_year + 1900, date.tm_mon + 1, date.tm_mday};
}

void DesktopSystem::launch(const std::string& uri) {
  if (opening_->exchange(true)) {
    std::cerr << "Not opening " << escapedControls(uri)
              << ": the last link is still being opened.\n";
    return;
  }
  std::string program = opener;
  std::string argument = uri;
  char* const arguments[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) {
    std::cerr << "Cannot open " << escapedControls(uri) << ": " << program
              << " is not installed.\n";
    // No thread has been started to clear the flag, so without this every later link would be
    // refused.
    opening_->store(false);
    return;
  }
  // The opener may run for as long as the browser does.
  std::thread([child, opening = opening_] {
    waitpid(child, nullptr, 0);
    opening->store(false);
  }).detach();
}

void DesktopSystem::warmFonts() {
  // A finished thread stays joinable until it is joined, so repeated calls do not start the work
  // again.
  if (!fonts_.joinable()) fonts_ = std::jthread(&Typesetter::warmUp);
}

}  // namespace fm
