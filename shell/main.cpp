// frostmere: the game in a window of this machine.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>

#include "core/main_record.h"
#include "platform/base/journal_printer.h"
#include "platform/desktop/desktop_services.h"
#include "platform/desktop/file_storage.h"
#include "platform/desktop/folder_lock.h"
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

// A server stands in for the web hosts of the settings, so it must be one.
bool isWebAddress(std::string_view address) {
  for (const std::string_view scheme : {"http://", "https://"}) {
    if (!address.starts_with(scheme)) continue;
    const std::string_view host = address.substr(scheme.size());
    return !host.empty() && host.front() != '/' &&
           std::ranges::none_of(address, [](unsigned char c) { return c <= ' ' || c == 127; });
  }
  return false;
}

// In the player's language, if the folder's record tells it, as the app's own texts have it.
std::string alreadyRunning(const BuildSettings& settings, const std::string& folder) {
  Runtime runtime;
  FileStorage storage(folder);  // only read
  MainRecord record(storage, runtime.stage);
  const std::string language = record.peek(record.Language).toText();
  const FileStorage bundle(bundleFolder());
  const PackagePtr app = bundledPackage(bundle, settings, "app");
  const auto text = app ? app->text(language, "start.running") : std::nullopt;
  return text ? text->text : "Frostmere is already running with this storage folder.";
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
  const CLI::Option* serverGiven =
      command.add_option("--server", server, "Stands in for every web host")->type_name("URL");
  command.add_option("--referrer", options.referrer, "The store's install referrer");
  command.set_version_flag("--version", "Frostmere " + settings.version);
  CLI11_PARSE(command, argc, argv);
  if (serverGiven->count() > 0) {
    if (!isWebAddress(server)) {
      std::cerr << "--server needs an http or https address, not \"" << server << "\"\n";
      return 1;
    }
    settings.redirectHosts(server);
  }

  try {
    const std::string folder = fm::storageFolder(storageFolder);
    // Taken before anything is written, and held until the end.
    const auto lock = FolderLock::take(folder);
    if (!lock) {
      const std::string told = alreadyRunning(settings, folder);
      std::cerr << "Frostmere is already running with the storage folder " << folder << '\n';
      Window::tell("Frostmere", told + "\n\n" + folder);
      return 1;
    }
    play(settings, folder, !windowed, options);
  } catch (const std::runtime_error& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
  return 0;
}
