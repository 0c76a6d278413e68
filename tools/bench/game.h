#pragma once

#include <thread>

#include "platform/desktop/file_storage.h"
#include "platform/desktop/writes_behind.h"
#include "platform/render/typesetter.h"
#include "tests/support/scratch_folder.h"
#include "tools/driver/driver.h"

namespace fm {

// A first launch, offline, that keeps its progress in a real folder, written behind the frames as
// the game's window writes it. As in the game's own start-up, the fonts are read meanwhile. The
// start-up steps last seconds for a player, long past the fonts' reading, but hardly any real time
// here: so they wait for it, and the first screens are timed as a player meets them.
struct Game {
  Game() {
    driver.storage = &storage;
    driver.desktop.adverts = false;
    driver.epochAtStart = 1'766'577'600'000;
    driver.start();
    fonts.join();
  }
  std::jthread fonts{&Typesetter::warmUp};
  ScratchFolder folder;
  FileStorage files{folder.path()};
  WritesBehind storage{files};
  Driver driver;
};

}  // namespace fm
