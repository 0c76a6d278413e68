/*
 * Starts a shell script in place of the system's link opener and reads from its log which links it
 * was given. The script runs until a file appears, so the test decides how long an opener is busy.
 */
#include "platform/desktop/desktop_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/storage/memory_storage.h"
#include "tests/support/scratch_folder.h"

namespace fm {
namespace {

// Polls, because the opener is a process of its own that ends in its own time.
void untilIdle(const DesktopSystem& system) {
  while (system.opening()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(DesktopSystem, RunsOneLinkOpenerAtATime) {
  ScratchFolder folder;
  // Notes its link, then runs until the test lets it end.
  const std::string opener = folder.path() + "/opener";
  std::ofstream(opener) << "#!/bin/sh\necho \"$1\" >> \"$0.log\"\n"
                           "while [ ! -e \"$0.end\" ]; do sleep 0.01; done\n";
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  MemoryStorage storage;
  DesktopSystem system(storage);
  system.opener = opener;

  system.launch("https://a.example/1");
  system.launch("https://a.example/2");
  // Written only after the second launch, so that launch surely meets a running opener. The file
  // stays, so the third opener ends at once.
  std::ofstream(opener + ".end") << "";
  untilIdle(system);
  system.launch("https://a.example/3");
  untilIdle(system);
  std::ostringstream log;
  log << std::ifstream(opener + ".log").rdbuf();
  // The second link is dropped and not queued: it is missing even after the first opener has
  // ended.
  EXPECT_EQ(log.str(), "https://a.example/1\nhttps://a.example/3\n");
}

}  // namespace
}  // namespace fm
