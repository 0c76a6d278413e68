/*
 * Checks FileStorage on real scratch folders: a save replaces the whole file or leaves the old
 * one, names cannot lead out of the folder, and files and folders are made for the user alone. Its
 * system calls go through FileCalls, which FailingCalls overrides to make any chosen call of a
 * save fail. Results are mostly read back through a second look at the folder, since a leftover
 * file is as wrong as a lost record.
 */
#include "platform/desktop/file_storage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/package/package_file.h"
#include "tests/support/scratch_folder.h"

namespace fm {
namespace {

// Writes a few bytes at a time, and fails its n-th call.
class FailingCalls : public FileCalls {
 public:
  explicit FailingCalls(int n) : left_(n) {}
  // True once the n-th call has been reached. False means that the save needed fewer than n calls.
  bool failed() const { return left_ <= 0; }

  int open(const std::string& path, int flags) override {
    return fails() ? -1 : FileCalls::open(path, flags);
  }
  // Takes at most four bytes, as a real write may take less than it is given, so the storage has
  // to go on with the rest.
  ssize_t write(int file, std::string_view bytes) override {
    return fails() ? -1 : FileCalls::write(file, bytes.substr(0, 4));
  }
  int fsync(int file) override { return fails() ? -1 : FileCalls::fsync(file); }
  // Closes the file for real before it reports a failure, so the run of failures does not use up
  // descriptors.
  int close(int file) override { return FileCalls::close(file) != 0 || fails() ? -1 : 0; }
  int rename(const std::string& from, const std::string& to) override {
    return fails() ? -1 : FileCalls::rename(from, to);
  }

 private:
  bool fails() {
    errno = ENOSPC;
    // True for exactly one call: the count then goes below zero, and whatever follows the failure
    // works again.
    return --left_ == 0;
  }
  int left_;
};

TEST(FileStorage, WhicheverCallFailsTheFileIsTheOldOrTheNewOne) {
  const ScratchFolder folder;
  int refused = 0;
  for (int n = 1;; ++n) {
    // Goes through the plain calls, so each round starts from the old record whatever the round
    // before did.
    ASSERT_TRUE(FileStorage(folder.path()).write("save", "the old record"));
    FailingCalls calls(n);
    FileStorage storage(folder.path(), calls);
    const bool written = storage.write("save", "a newer, longer record");
    EXPECT_EQ(storage.read("save"), written ? "a newer, longer record" : "the old record") << n;
    // Only the save itself is left, so a failed write has also cleared away its temporary file.
    EXPECT_EQ(std::ranges::distance(std::filesystem::directory_iterator(folder.path())), 1) << n;
    refused += written ? 0 : 1;
    // Ends the loop at n = 11: the save makes ten calls, so the eleventh failure is not reached
    // and the write goes through.
    if (!calls.failed()) break;
  }
  // The new record has 22 bytes: five writes of four and one of two.
  EXPECT_EQ(refused, 10) << "open, six writes, fsync, close and rename";
}

TEST(FileStorage, StaysInsideItsFolder) {
  const ScratchFolder folder;
  FileStorage(folder.path()).write("outside", "secret");
  FileStorage storage(folder.path() + "/app");
  ASSERT_TRUE(storage.write("inside", ""));
  // An empty file reads as empty text, which is different from the missing result of a refused
  // name.
  EXPECT_EQ(storage.read("inside"), "");
  EXPECT_FALSE(storage.read("../outside"));
  EXPECT_FALSE(storage.write("../outside", "changed"));
  EXPECT_FALSE(storage.rename("inside", "../outside"));
  storage.remove("../outside");
  EXPECT_FALSE(storage.hold("../outside", 1));
  // Also covers the remove() above, whose result is not looked at: the file outside is still there
  // with its old content.
  EXPECT_EQ(FileStorage(folder.path()).read("outside"), "secret");
}

// Left by a crash or put there by someone else: the save goes through, and only into the folder.
TEST(FileStorage, WhateverStandsAtATemporaryNameNeitherStopsASaveNorIsWrittenThrough) {
  namespace fs = std::filesystem;
  const ScratchFolder outside;
  const std::string target = outside.path() + "/target";
  // The folder has a file inside, so a plain remove of an empty folder would not clear it. The
  // links lead out of the storage's folder, where a write that followed them would change or
  // create a file.
  const std::pair<const char*, std::function<void(const std::string&)>> leftovers[] = {
      {"a file", [](const std::string& at) { std::ofstream(at) << "half a record"; }},
      {"a folder",
       [](const std::string& at) {
         fs::create_directories(at + "/inside");
         std::ofstream(at + "/inside/file") << "x";
       }},
      {"a link to a file", [&](const std::string& at) { fs::create_symlink(target, at); }},
      {"a link to nothing",
       [&](const std::string& at) { fs::create_symlink(outside.path() + "/none", at); }},
  };
  for (const auto& [leftover, leave] : leftovers) {
    std::ofstream(target) << "someone's file";
    const ScratchFolder folder;
    FileStorage storage(folder.path());
    // The first round makes the save and the second replaces it, each with the leftover put back
    // in the way.
    for (int write = 1; write <= 2; ++write) {
      leave(folder.path() + "/.Frostmere.conf.new");
      const std::string record = "record " + std::to_string(write);
      EXPECT_TRUE(storage.write("Frostmere.conf", record)) << leftover;
      EXPECT_EQ(storage.read("Frostmere.conf"), record) << leftover;
    }
    EXPECT_EQ(FileStorage(outside.path()).read("target"), "someone's file") << leftover;
    // A write through the dangling link would have created this file.
    EXPECT_FALSE(fs::exists(outside.path() + "/none")) << leftover;
    EXPECT_EQ(std::ranges::distance(fs::directory_iterator(folder.path())), 1) << leftover;
  }
}

TEST(FileStorage, MakesItsFolderForTheUserAloneWhateverTheUmask) {
  const ScratchFolder folder;
  // With no mask, any permission that the storage asks for beyond the user's own would show in the
  // modes below.
  const mode_t before = umask(0);
  FileStorage storage(folder.path() + "/made/here");
  const bool written = storage.write("Frostmere.conf", "record");
  // Put back before the first assertion that can leave the test, as the mask belongs to the whole
  // process.
  umask(before);
  ASSERT_TRUE(written);
  for (const char* made : {"/made", "/made/here", "/made/here/Frostmere.conf"}) {
    struct stat status {};
    ASSERT_EQ(stat((folder.path() + made).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, S_ISDIR(status.st_mode) ? 0700 : 0600) << made;
  }
}

TEST(FileStorage, OpensAPackageFromItsMappedFileAsFromACopy) {
  const ScratchFolder folder;
  FileStorage storage(folder.path());
  const KeyPair keys = makeKeyPair();
  // Kept as a variable so that the same sealed bytes can be damaged below.
  std::string file = sealPackage("FM_2", {{"scripts/main.lua", "return 1"}}, keys.secretKey);
  storage.write("FM_2.pak", file);
  const PackagePtr package =
      openPackage("FM_2", storage.hold("FM_2.pak", packageRoom("FM_2")), keys.publicKey);
  ASSERT_TRUE(package);
  EXPECT_EQ(package->archive().read("scripts/main.lua"), "return 1");
  // The signature is checked over the mapped bytes.
  file[file.size() / 2] ^= 1;
  storage.write("FM_2.pak", file);
  EXPECT_FALSE(openPackage("FM_2", storage.hold("FM_2.pak", packageRoom("FM_2")), keys.publicKey));
  EXPECT_FALSE(storage.hold("missing.pak", 1));
}

}  // namespace
}  // namespace fm
