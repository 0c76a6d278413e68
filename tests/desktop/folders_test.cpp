/*
 * Checks how a storage folder is chosen and made, and how FolderLock keeps a second holder out.
 * The folder tests look at the disk afterwards, because a refusal must leave nothing half made.
 * The lock test needs a second process, which it forks and then kills.
 */
#include "platform/desktop/folders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/desktop/folder_lock.h"
#include "tests/support/scratch_folder.h"

namespace fm {
namespace {

namespace fs = std::filesystem;

std::size_t entries(const std::string& folder) {
  return static_cast<std::size_t>(std::ranges::distance(fs::directory_iterator(folder)));
}

TEST(StorageFolder, IsRefusedInFullWhenItCannotHoldTheFiles) {
  const ScratchFolder scratch;
  const std::string file = scratch.path() + "/file";
  std::ofstream(file) << "not a folder";
  const std::pair<std::string, std::string> refused[] = {
      {"", "an empty path"},
      {file, file + " cannot be used: it is a file"},
      {file + "/below", file + "/below cannot be used: " + file + " is a file"},
      // Not even root may make a folder there.
      {"/proc/frostmere/below", "/proc/frostmere/below cannot be used: it cannot be made"},
  };
  // Each refusal must name the path as given, and the reason with it, so that the message alone is
  // enough to mend the setting.
  for (const auto& [given, told] : refused) {
    try {
      storageFolder(given);
      ADD_FAILURE() << '"' << given << "\" is taken";
    } catch (const std::runtime_error& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr(told));
    }
  }
  // The one entry is the file made above.
  EXPECT_EQ(entries(scratch.path()), 1) << "something was made";
}

TEST(StorageFolder, IsTakenFromTheWorkingFolderAndMadeForTheUserAlone) {
  const ScratchFolder scratch;
  const fs::path before = fs::current_path();
  fs::current_path(scratch.path());
  const mode_t mask = umask(0);
  std::string made;
  // An exception must not skip the two lines below, which give the process its mask and working
  // folder back.
  EXPECT_NO_THROW(made = storageFolder("saves/./here/"));
  umask(mask);
  fs::current_path(before);
  // The result is absolute and without the dot or the closing slash, so it still holds once the
  // working folder has changed.
  EXPECT_EQ(made, scratch.path() + "/saves/here");
  for (const std::string& folder : {scratch.path() + "/saves", made}) {
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all) << folder;
  }
  EXPECT_EQ(storageFolder(made), made) << "a folder that is there is taken as it is";
}

TEST(FolderLock, KeepsAFolderToOneProcessUntilItEndsHoweverItEnds) {
  const ScratchFolder folder;
  std::array<int, 2> ends{};
  ASSERT_EQ(pipe(ends.data()), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    const auto lock = FolderLock::take(folder.path());
    const char held = lock ? 'y' : 'n';
    // Tells the parent that the lock has been tried, and with what result; the parent's read()
    // blocks until then.
    if (write(ends[1], &held, 1) != 1) _exit(1);
    pause();
    // Leaves without the exit handlers that the child has copied from the test program.
    _exit(0);
  }
  char held = 0;
  ASSERT_EQ(read(ends[0], &held, 1), 1);
  EXPECT_EQ(held, 'y');
  EXPECT_FALSE(FolderLock::take(folder.path()));
  // SIGKILL gives the holder no chance to run a destructor, so the lock has to end with the
  // process.
  kill(holder, SIGKILL);
  // Waits until the process is really gone, since kill() returns before that.
  waitpid(holder, nullptr, 0);
  const auto lock = FolderLock::take(folder.path());
  EXPECT_TRUE(lock) << "a killed process still holds it";
  EXPECT_FALSE(FolderLock::take(folder.path())) << "one process may not take it twice either";
  close(ends[0]);
  close(ends[1]);
}

}  // namespace
}  // namespace fm
