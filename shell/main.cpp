// frostmere: the game in a window of this machine.

#include <CLI/CLI.hpp>
#include <iostream>

#include "core/main_record.h"
#include "platform/base/journal_printer.h"
#include "platform/desktop/desktop_services.h"
#include "platform/desktop/file_storage.h"
#include "platform/desktop/folders.h"
#include "platform/desktop/heap.h"
#include "platform/desktop/main_loop.h"
#include "platform/desktop/speakers.h"
#include "shell/app_shell.h"

namespace {

using namespace fm;

constexpr int kTimeForLastRequests = 1000;  // in milliseconds

bool languageScreenSeen(Storage& storage, Stage& stage) {
  MainRecord record(storage, stage);
  return record.peek(record.LangPanelSaw).toBool();
}

// Throws std::runtime_error when the game cannot run.
void play(const BuildSettings& settings, const std::string& storageFolder, bool fullScreen,
          const DesktopOptions& options) {
  Runtime runtime;
  FileStorage folder(storageFolder);
  WritesBehind storage(folder);
  DesktopSystem system(storage);
  // The language screen of a first start shows every script; its fonts load during the start-up.
  // A returning player is spared them, as they would stay resident for the whole run.
  if (!languageScreenSeen(storage, runtime.stage)) system.warmFonts();
  const JournalPrinter printer(
      runtime.journal, [&runtime] { return runtime.scheduler.now(); },
      [](std::string_view line) { std::cerr << line << '\n'; });
  Window window(runtime, "Frostmere", fullScreen);
  const FileStorage bundle(bundleFolder());
  CurlHttp http;
  Speakers speakers(runtime);
  const Device device{storage, bundle, http, speakers.mixer(), system};
  DesktopServices services(runtime, device, options);
  const DeviceServices deviceServices = services.all();

  const auto app = AppShell::launch(runtime, device, deviceServices, settings);
  runtime.stage.settle();
  runMainLoop(runtime, window, http, storage, system);
  if (system.failure) throw std::runtime_error(*system.failure);
  services.disconnect();
  http.waitUntilIdle(kTimeForLastRequests);
}

}  // namespace

int main(int argc, char** argv) {
  tuneHeapForPictures();
  BuildSettings settings;
  std::string storageFolder = userDataFolder("frostmere");
  std::string server;
  bool windowed = false;
  DesktopOptions options{.clipboard = Window::copyToClipboard};

  CLI::App command("Frostmere, an escape adventure in a snowed-in manor.");
  command.add_flag("--window", windowed, "Play in a window, not on the full screen");
  command.add_option("--storage", storageFolder, "Where progress is kept")
      ->type_name("DIR")
      ->capture_default_str();
  command.add_option("--server", server, "Stands in for every web host")->type_name("URL");
  command.add_option("--referrer", options.referrer, "The store's install referrer");
  command.set_version_flag("--version", "Frostmere " + settings.version);
  CLI11_PARSE(command, argc, argv);
  if (!server.empty()) settings.redirectHosts(server);

  try {
    play(settings, storageFolder, !windowed, options);
  } catch (const std::runtime_error& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
  return 0;
}
