#include "platform/desktop/file_storage.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/package/package_file.h"
#include "tests/support/scratch_folder.h"

namespace fm {
namespace {

// Writes a few bytes at a time, and fails its n-th call.
class FailingCalls : public FileCalls {
 public:
  explicit FailingCalls(int n) : left_(n) {}
  bool failed() const { return left_ <= 0; }

  int open(const std::string& path, int flags) override {
    return fails() ? -1 : FileCalls::open(path, flags);
  }
  ssize_t write(int file, std::string_view bytes) override {
    return fails() ? -1 : FileCalls::write(file, bytes.substr(0, 4));
  }
  int fsync(int file) override { return fails() ? -1 : FileCalls::fsync(file); }
  int close(int file) override { return FileCalls::close(file) != 0 || fails() ? -1 : 0; }
  int rename(const std::string& from, const std::string& to) override {
    return fails() ? -1 : FileCalls::rename(from, to);
  }

 private:
  bool fails() {
    errno = ENOSPC;
    return --left_ == 0;
  }
  int left_;
};

TEST(FileStorage, WhicheverCallFailsTheFileIsTheOldOrTheNewOne) {
  const ScratchFolder folder;
  int refused = 0;
  for (int n = 1;; ++n) {
    ASSERT_TRUE(FileStorage(folder.path()).write("save", "the old record"));
    FailingCalls calls(n);
    FileStorage storage(folder.path(), calls);
    const bool written = storage.write("save", "a newer, longer record");
    EXPECT_EQ(storage.read("save"), written ? "a newer, longer record" : "the old record") << n;
    EXPECT_EQ(std::ranges::distance(std::filesystem::directory_iterator(folder.path())), 1) << n;
    refused += written ? 0 : 1;
    if (!calls.failed()) break;
  }
  EXPECT_EQ(refused, 10) << "open, six writes, fsync, close and rename";
}

TEST(FileStorage, StaysInsideItsFolder) {
  const ScratchFolder folder;
  FileStorage(folder.path()).write("outside", "secret");
  FileStorage storage(folder.path() + "/app");
  ASSERT_TRUE(storage.write("inside", ""));
  EXPECT_EQ(storage.read("inside"), "");
  EXPECT_FALSE(storage.read("../outside"));
  EXPECT_FALSE(storage.write("../outside", "changed"));
  EXPECT_FALSE(storage.rename("inside", "../outside"));
  storage.remove("../outside");
  EXPECT_FALSE(storage.hold("../outside", 1));
  EXPECT_EQ(FileStorage(folder.path()).read("outside"), "secret");
}

TEST(FileStorage, OpensAPackageFromItsMappedFileAsFromACopy) {
  const ScratchFolder folder;
  FileStorage storage(folder.path());
  const KeyPair keys = makeKeyPair();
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
