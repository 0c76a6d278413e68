// frostmere-drive: the app without a window, played by one command a line; see docs/driver.md.

#include <CLI/CLI.hpp>
#include <iostream>

#include "platform/desktop/file_storage.h"
#include "platform/desktop/folder_lock.h"
#include "platform/desktop/folders.h"
#include "platform/desktop/writes_behind.h"
#include "tools/driver/commands.h"

// Takes commands from standard input until it ends and writes one answer line for each, with the
// app started before the first and stopped after the last. Without a storage folder, progress
// stays in the driver's own memory. The status is 1 when the folder is taken or the app has
// failed.
int main(int argc, char** argv) {
  fm::Driver driver;
  std::string folder;
  std::pair<int, int> size{1920, 1080};

  CLI::App command("Plays Frostmere on virtual time: one command a line, one JSON answer each.");
  command.add_option("--storage", folder, "Where progress is kept; by default nowhere")
      ->type_name("DIR");
  command.add_option("--server", driver.server, "Stands in for every web host; by default offline")
      ->type_name("URL");
  command.add_option("--referrer", driver.desktop.referrer, "The store's install referrer");
  // The leading ! makes CLI11 store false when the flag is given.
  command.add_flag("!--no-adverts", driver.desktop.adverts, "The advert service is unsupported");
  command.add_option("--size", size, "Of a shot")
      ->delimiter('x')
      ->check(CLI::Range(16, 8192))
      ->type_name("WxH");
  CLI11_PARSE(command, argc, argv);

  fm::FileStorage files(folder);
  fm::WritesBehind storage(files);  // as the game's window writes
  // As the game: one copy on a folder at a time.
  std::unique_ptr<fm::FolderLock> lock;
  if (!folder.empty()) {
    fm::makeFolder(folder);
    lock = fm::FolderLock::take(folder);
    if (!lock) {
      std::cerr << "Frostmere is already running with the storage folder " << folder << '\n';
      return 1;
    }
    driver.storage = &storage;
  }
  driver.start();
  const fm::Commands commands(driver, size.first, size.second);
  for (std::string line; std::getline(std::cin, line);) {
    // Flushed each time, as a program at the other end of a pipe may wait for the answer before it
    // sends more.
    std::cout << commands.answer(line) << '\n' << std::flush;
  }
  const std::optional<std::string> failure = driver.system().failure;
  // The storage is declared after the driver and so destroyed before it: the app must end here,
  // while its storage still exists.
  driver.stop();
  if (failure) std::cerr << *failure << '\n';
  return failure ? 1 : 0;
}
