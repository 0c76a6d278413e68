#include "platform/package/package_file.h"

#include <gtest/gtest.h>
#include <sodium.h>
#include <zip.h>

namespace fm {
namespace {

// A signed package whose entries are all deflated, which the packer does not do for pictures.
std::string deflatedPackage(const std::string& name,
                            const std::map<std::string, std::string>& entries,
                            std::string_view secretKey) {
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, nullptr);
  zip_source_keep(buffer);
  zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr);
  for (const auto& [entry, content] : entries) {
    const zip_int64_t index = zip_file_add(
        zip, entry.c_str(), zip_source_buffer(zip, content.data(), content.size(), 0), 0);
    zip_set_file_compression(zip, index, ZIP_CM_DEFLATE, 0);
  }
  zip_close(zip);
  zip_stat_t stat;
  zip_source_stat(buffer, &stat);
  std::string file(stat.size, '\0');
  zip_source_open(buffer);
  zip_source_read(buffer, file.data(), file.size());
  zip_source_close(buffer);
  zip_source_free(buffer);
  std::vector<unsigned char> key(crypto_sign_SECRETKEYBYTES);
  sodium_hex2bin(key.data(), key.size(), secretKey.data(), secretKey.size(), nullptr, nullptr,
                 nullptr);
  const std::string message = name + '\0' + file;
  std::string signature(crypto_sign_BYTES, '\0');
  crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                       reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                       key.data());
  return file + signature;
}

// Bytes that hardly shrink when packed.
std::string noise(std::size_t size) {
  std::string bytes(size, '\0');
  randombytes_buf(bytes.data(), bytes.size());
  return bytes;
}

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

TEST(PackageFile, ReadsAnEntryOnlyWhenItsSizeAndItsKindAllowWhatItInflatesTo) {
  const KeyPair keys = makeKeyPair();
  constexpr std::size_t kScreenful = std::size_t{1920} * 1080 * 4;
  const struct {
    std::string entry;
    std::string content;
    bool read;
  } cases[] = {
      {"scripts/main.lua", "return 1", true},
      {"pictures/backdrop.jpg", noise(kScreenful - 1024), true},
      // Zeros inflate a thousandfold.
      {"pictures/zeros.webp", std::string(kScreenful + 1024, '\0'), false},
      {"scripts/zeros.lua", std::string(256 << 10, '\0'), false},
      // Beyond what a picture needs, however little it shrinks.
      {"pictures/huge.webp", noise(kScreenful + 1024), false},
      {"texts/english.json", noise((1 << 20) + 1), false},
      // A name is only a key: nothing is ever made of it outside the package.
      {"../../outside.lua", "return 2", true},
  };
  std::map<std::string, std::string> entries;
  for (const auto& each : cases) entries[each.entry] = each.content;
  const PackagePtr package =
      openPackage("FM_2", deflatedPackage("FM_2", entries, keys.secretKey), keys.publicKey);
  ASSERT_TRUE(package);
  for (const auto& each : cases) {
    const auto read = package->archive().read(each.entry);
    EXPECT_EQ(read, each.read ? std::optional(each.content) : std::nullopt) << each.entry;
  }
}

TEST(PackageFile, RefusesAZipOfFarMoreEntriesThanAnyPackageHas) {
  const KeyPair keys = makeKeyPair();
  std::map<std::string, std::string> entries;
  for (int entry = 0; entry < 200'000; ++entry) entries["texts/" + std::to_string(entry)] = "";
  EXPECT_FALSE(openPackage("FM_2", sealPackage("FM_2", entries, keys.secretKey), keys.publicKey));
}

TEST(PackageFile, ParsesEverySymbolAheadAndLeavesARefusedOneToFailOnUse) {
  const KeyPair keys = makeKeyPair();
  const PackagePtr sealed =
      openPackage("FM_2",
                  sealPackage("FM_2",
                              {{"symbols/good.json", R"({"children": []})"},
                               {"symbols/bad.json", R"({"children": [{"on": "x"}]})"},
                               {"scripts/main.lua", "return 1"}},
                              keys.secretKey),
                  keys.publicKey);
  ASSERT_TRUE(sealed);
  // Counts what is read through it.
  class Counted : public Archive {
   public:
    explicit Counted(PackagePtr sealed) : sealed_(std::move(sealed)) {}
    bool has(const std::string& entry) const override { return sealed_->archive().has(entry); }
    std::optional<std::string> read(const std::string& entry) const override {
      ++reads[entry];
      return sealed_->archive().read(entry);
    }
    std::vector<std::string> entries() const override { return sealed_->archive().entries(); }
    mutable std::map<std::string, int> reads;

   private:
    PackagePtr sealed_;
  };
  auto archive = std::make_unique<Counted>(sealed);
  const Counted& counted = *archive;
  const Package package("FM_2", std::move(archive));
  package.parseSymbols();
  const std::map<std::string, int> ahead{{"symbols/bad.json", 1}, {"symbols/good.json", 1}};
  EXPECT_EQ(counted.reads, ahead);
  EXPECT_TRUE(package.symbol("good"));
  EXPECT_EQ(counted.reads, ahead);
  EXPECT_THROW(package.symbol("bad"), SymbolError);
}

}  // namespace
}  // namespace fm
