#include "platform/package/package_file.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

TEST(PackageFile, OpensOnlyWhatWasSignedUnderThatNameWithThatKey) {
  const KeyPair keys = makeKeyPair();
  const std::string file = sealPackage("FM_2", {{"scripts/main.lua", "return 1"}}, keys.secretKey);
  const PackagePtr package = openPackage("FM_2", file, keys.publicKey);
  ASSERT_TRUE(package);
  EXPECT_EQ(package->archive().read("scripts/main.lua"), "return 1");
  EXPECT_FALSE(package->archive().read("scripts/other.lua"));

  EXPECT_FALSE(openPackage("FM_3", file, keys.publicKey));
  EXPECT_FALSE(openPackage("FM_2", file, makeKeyPair().publicKey));
  EXPECT_FALSE(openPackage("FM_2", file, "not a key"));
  for (std::size_t at = 0; at < file.size(); ++at) {
    std::string changed = file;
    changed[at] ^= 1;
    EXPECT_FALSE(openPackage("FM_2", changed, keys.publicKey)) << "byte " << at;
    EXPECT_FALSE(openPackage("FM_2", file.substr(0, at), keys.publicKey)) << "cut at " << at;
  }
}

}  // namespace
}  // namespace fm
