/*
 * Checks WritesBehind, which takes a write at once and makes it on another thread, over a storage
 * in memory. GatedStorage holds that thread inside a write, so a test can fix what is under way
 * and what still waits. The tests then compare three views: what a reader is told, what is on the
 * disk, and how each write is reported to have ended.
 */
#include "platform/desktop/writes_behind.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "platform/storage/memory_storage.h"

namespace fm {
namespace {

// Files in memory whose writes wait until they are let through, and which lists the writes made.
class GatedStorage : public MemoryStorage {
 public:
  bool write(std::string_view name, std::string_view bytes) override {
    std::unique_lock lock(mutex_);
    started_ = true;
    changed_.notify_all();
    // `open_` is not set back, so once the gate is open later writes pass without a stop.
    changed_.wait(lock, [this] { return open_; });
    made.emplace_back(name);
    return MemoryStorage::write(name, bytes);
  }
  void untilAWriteStarted() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return started_; });
  }
  void open() {
    const std::scoped_lock lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

  std::vector<std::string> made;

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool started_ = false;
  bool open_ = false;
};

using Told = std::vector<std::pair<std::string, bool>>;

TEST(WritesBehind, ReadsSeeWhatWaitsAndALaterAskTakesThePlaceOfOneThatWaits) {
  GatedStorage disk;
  disk.files["level"] = "old level";
  {
    WritesBehind behind(disk);
    behind.writeSoon("record", "first");
    // Without this, "third" could take the place of "first" while that still waits, and the disk
    // would see two writes instead of three.
    disk.untilAWriteStarted();
    behind.writeSoon("level", "second");
    behind.writeSoon("record", "third");
    behind.writeSoon("level", "fourth");
    EXPECT_TRUE(behind.busy());
    EXPECT_EQ(behind.read("level"), "fourth");
    EXPECT_EQ(behind.read("record"), "third");
    // The 2 asks for room in front of the content, which is skipped here.
    EXPECT_EQ(behind.hold("record", 2)->bytes().substr(2), "third");
    EXPECT_TRUE(behind.exists("record"));
    EXPECT_FALSE(behind.exists("other"));
    EXPECT_EQ(disk.files["level"], "old level");
    // Must come before `behind` goes: its destructor makes the waiting writes and would otherwise
    // stand at the gate for good.
    disk.open();
  }
  // "first" was under way and is made as it is. "fourth" took over the place of "second", so level
  // still comes before the record's "third".
  EXPECT_EQ(disk.made, (std::vector<std::string>{"record", "level", "record"}))
      << "what waits is made before the storage goes, and the merged asks once each";
  EXPECT_EQ(disk.files["record"], "third");
  EXPECT_EQ(disk.files["level"], "fourth");
}

TEST(WritesBehind, TellsHowEachWriteWentOnlyWhenSettled) {
  MemoryStorage disk;
  WritesBehind behind(disk);
  const Owner owner;
  Told told;
  behind.writeEnded.connect(
      owner, [&told](const std::string& name, bool written) { told.emplace_back(name, written); });
  behind.writeSoon("record", "kept");
  EXPECT_TRUE(behind.write("other", "plain"));
  EXPECT_EQ(disk.files["record"], "kept") << "a plain write waits for those before it";
  // The plain write above returned only after the queue was empty, so no write is running while
  // this changes.
  disk.readOnly = true;
  behind.writeSoon("record", "refused");
  // The first write has long been made, but its end is told only from settle(), on the thread that
  // calls it.
  EXPECT_TRUE(told.empty());
  while (behind.busy()) behind.settle();
  // The plain write of "other" is missing here, as its result was returned directly.
  EXPECT_EQ(told, (Told{{"record", true}, {"record", false}}));
  EXPECT_EQ(behind.read("record"), "kept");
}

TEST(WritesBehind, ChangesOfFilesWaitForTheWritesBeforeThem) {
  GatedStorage disk;
  WritesBehind behind(disk);
  behind.writeSoon("record", "damaged");
  disk.untilAWriteStarted();
  // Opened first, because rename() waits on this thread for the write before it.
  disk.open();
  EXPECT_TRUE(behind.rename("record", "record.damaged"));
  EXPECT_EQ(disk.files["record.damaged"], "damaged");
  behind.writeSoon("record", "mended");
  EXPECT_TRUE(behind.remove("record"));
  EXPECT_FALSE(behind.exists("record"));
  behind.writeSoon("record", "behind");
  EXPECT_TRUE(behind.write("record", "now"));
  // Had the plain write not waited, "behind" could have landed after it and won.
  EXPECT_EQ(behind.read("record"), "now");
}

}  // namespace
}  // namespace fm
