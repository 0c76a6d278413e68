/*
 * Checks that a package opens only when its signature, name and zip layout are right, and that
 * reading its entries stays within bounds of size and work. Packages are built in memory, either
 * sealed by the packer or zipped and signed here when a test needs a compression that the packer
 * would not choose. Later tests change single fields of a valid zip and pass it to openVerifiedZip
 * without a signature, so that the layout alone decides. An entry once refused stays refused,
 * which the tests on symbols, charges and directories rely on.
 */
#include "platform/package/package_file.h"

#include <gtest/gtest.h>
#include <sodium.h>
#include <zip.h>

#include <functional>

#include "platform/formats/longest_text.h"
#include "tests/support/zips.h"

namespace fm {
namespace {

// A signed package whose entries are all deflated, which the packer does not do for pictures.
std::string deflatedPackage(const std::string& name,
                            const std::map<std::string, std::string>& entries,
                            std::string_view secretKey) {
  const std::string file = zipWith(ZIP_CM_DEFLATE, entries);
  // The key comes as hex digits and is signed with as raw bytes.
  std::vector<unsigned char> key(crypto_sign_SECRETKEYBYTES);
  sodium_hex2bin(key.data(), key.size(), secretKey.data(), secretKey.size(), nullptr, nullptr,
                 nullptr);
  // The signature covers the name, a zero byte and the zip, but only the zip and the signature are
  // in the file. Whoever opens it supplies the name, so a wrong one fails the check. The zero byte
  // marks where the name ends.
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
  // Flips one bit of each byte in turn and also cuts the file there, so the zip and the signature
  // itself are both covered.
  for (std::size_t at = 0; at < file.size(); ++at) {
    std::string changed = file;
    changed[at] ^= 1;
    EXPECT_FALSE(openPackage("FM_2", changed, keys.publicKey)) << "byte " << at;
    EXPECT_FALSE(openPackage("FM_2", file.substr(0, at), keys.publicKey)) << "cut at " << at;
  }
}

TEST(PackageFile, ReadsAnEntryOnlyWhenItsSizeAndItsKindAllowWhatItInflatesTo) {
  const KeyPair keys = makeKeyPair();
  // 8294400 bytes, a picture of 1920 by 1080 at four bytes a pixel. The pictures below lie 1024
  // bytes to either side of it.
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
  // All the entries share one package: a refused entry neither keeps the package from opening nor
  // its neighbours from being read.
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
  // The entries are empty and the signature is right, so their number alone must be what refuses
  // it.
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
  // The reference stays good after the move below: the pointer changes hands, but the object stays
  // where it is.
  const Counted& counted = *archive;
  const Package package("FM_2", std::move(archive));
  package.parseSymbols();
  // Each symbol has been read once and the script not at all. The same counts must hold after
  // every later use.
  const std::map<std::string, int> ahead{{"symbols/bad.json", 1}, {"symbols/good.json", 1}};
  EXPECT_EQ(counted.reads, ahead);
  EXPECT_TRUE(package.symbol("good"));
  EXPECT_EQ(counted.reads, ahead);
  // Refused once, it is refused as it was without being read again.
  for (int use = 0; use < 3; ++use) EXPECT_THROW(package.symbol("bad"), SymbolError);
  EXPECT_EQ(counted.reads, ahead);
}

TEST(PackageFile, ChargesWhoeverReadsAnEntryWhatItInflatesToOnceItIsRefused) {
  const KeyPair keys = makeKeyPair();
  // Space of every kind, which packs no tighter than four to one.
  const auto spaces = [](std::size_t count) {
    std::string made = noise(count);
    // Each random byte picks one of four characters and so holds two bits in eight, hence four to
    // one. That keeps the long texts clear of the limit on inflation, and JSON allows such space
    // between its parts.
    for (char& each : made) each = " \t\r\n"[static_cast<unsigned char>(each) % 4];
    return made;
  };
  const std::string good = R"({"children": [])" + spaces(50'000) + "}";
  const std::string bad = R"({"children": [{"on": "x"}])" + spaces(60'000) + "}";
  const PackagePtr package =
      openPackage("FM_2",
                  deflatedPackage("FM_2",
                                  {{"symbols/good.json", good},
                                   {"symbols/bad.json", bad},
                                   {"symbols/zeros.json", std::string(1 << 20, ' ')},
                                   {"sounds/cut.ogg", "OggS"}},
                                  keys.secretKey),
                  keys.publicKey);
  ASSERT_TRUE(package);
  // Sums what it is charged, and refuses beyond a budget.
  struct Budget : Payer {
    // Adds before it checks, so a charge that is refused still shows in the sum.
    void charge(double instructions) override {
      charged += instructions;
      if (charged > 200'000) throw std::runtime_error("over budget");
    }
    double charged = 0;
  } budget;
  WorkMeter meter;
  // Binds the meter to the budget for the rest of the test.
  const WorkMeter::Paying paying(meter, budget);
  // Returns what one use added to the sum. A SymbolError is swallowed so that the price of a
  // refused symbol can be read too.
  const auto charge = [&](const auto& use) {
    const double before = budget.charged;
    try {
      use();
    } catch (const SymbolError&) {
    }
    return budget.charged - before;
  };
  // The price is one instruction for each inflated byte, 50016 here. The bad symbol costs 60027,
  // so both together stay below the budget of 200000.
  EXPECT_EQ(charge([&] { package->symbol("good", meter); }), static_cast<double>(good.size()));
  EXPECT_EQ(charge([&] { package->symbol("good", meter); }), 0) << "parsed once";
  EXPECT_EQ(charge([&] { package->symbol("bad", meter); }), static_cast<double>(bad.size()));
  EXPECT_EQ(charge([&] { package->symbol("bad", meter); }), 0) << "refused once";
  EXPECT_EQ(charge([&] { package->symbol("missing", meter); }), 0);
  // Beyond a hundred times its packed size, it is refused unread.
  EXPECT_EQ(charge([&] { package->symbol("zeros", meter); }), 0);
  package->refuse("sounds/cut.ogg");
  // An entry refused by its user, here for content that is cut short, costs nothing more because
  // it is not read again.
  EXPECT_EQ(charge([&] { package->read("sounds/cut.ogg", meter); }), 0);
  // A read that the budget cannot pay for is not made, and is no refusal of the entry.
  budget.charged = 200'000;
  EXPECT_THROW(package->read("symbols/good.json", meter), std::runtime_error);
  budget.charged = 0;
  // Succeeds once there is budget again, which shows that the failed read did not mark the entry
  // as refused.
  EXPECT_EQ(package->read("symbols/good.json", meter), good);
}

// A text longer than any that the game shows, such as one of 300 KB of words, is read as none.
TEST(PackageFile, ReadsNoTextLongerThanAnyThatTheGameShows) {
  const KeyPair keys = makeKeyPair();
  // Letters that hardly shrink when packed, as a text table packs a hundredfold at most.
  std::string longer = noise(kLongestText + 1);
  for (char& each : longer) each = static_cast<char>('a' + static_cast<unsigned char>(each) % 26);
  // Dropping one letter leaves exactly kLongestText, so the two texts lie on either side of the
  // limit.
  const std::string longest = longer.substr(1);
  // Builds a symbol with one text child, whose long string stands under the given field.
  const auto textOf = [](const std::string& field, const std::string& text) {
    return R"({"children": [{"name": "t", ")" + field + R"(": ")" + text +
           R"(", "w": 9, "h": 9}]})";
  };
  const PackagePtr package = openPackage(
      "FM_2",
      sealPackage("FM_2",
                  {{"texts/english.json", R"({"tag": "en", "texts": {"longest": ")" + longest +
                                              R"(", "longer": ")" + longer + R"("}})"},
                   {"symbols/longest.json", textOf("value", longest)},
                   {"symbols/longer.json", textOf("value", longer)},
                   {"symbols/longerKey.json", textOf("text", longer)}},
                  keys.secretKey),
      keys.publicKey);
  ASSERT_TRUE(package);
  // In a text table only the overlong text is missing and its neighbour is still read, while a
  // symbol that holds such a text is refused as a whole.
  EXPECT_EQ(package->text("english", "longest").value_or(Translation{}).text.size(), kLongestText);
  EXPECT_FALSE(package->text("english", "longer"));
  EXPECT_TRUE(package->symbol("longest"));
  EXPECT_THROW(package->symbol("longer"), SymbolError);
  EXPECT_THROW(package->symbol("longerKey"), SymbolError);
}

// The bytes of a little-endian field of a zip.
void poke(std::string& zip, std::size_t at, std::uint32_t value, int bytes) {
  // Writes the lowest byte first: 0x00030003 in four bytes gives 03 00 03 00, which fills two
  // neighbouring 16-bit fields at once.
  for (int byte = 0; byte < bytes; ++byte) zip[at + byte] = static_cast<char>(value >> (8 * byte));
}

TEST(PackageFile, RefusesWhatAZipWhoseDirectoryLiesAboutAnEntry) {
  const KeyPair keys = makeKeyPair();
  const std::string noisy = noise(64 << 10);
  const std::string file = deflatedPackage("FM_2", {{"pictures/0000.jpg", noisy}}, keys.secretKey);
  // Without the signature, the end record is the last thing in the zip.
  const std::string zip = file.substr(0, file.size() - crypto_sign_BYTES);
  // The one entry's record in the directory, then the end of the directory.
  const std::size_t directory = zip.rfind("PK\1\2");
  const std::size_t end = zip.rfind("PK\5\6");
  const std::string record = zip.substr(directory, end - directory);
  // The zip with `count` records of the entry, each under a name of its own, changed by `lie`.
  const auto lying = [&](int count, const std::function<void(std::string&)>& lie) {
    std::string made = zip.substr(0, directory);
    for (int copy = 0; copy < count; ++copy) {
      std::string named = record;
      // A directory record has 46 fixed bytes and then the name, where "pictures/" takes nine more
      // before the four digits. Copy 7 gives 10007 and so "0007"; copy 0 keeps the name that the
      // test reads.
      named.replace(46 + 9, 4, std::to_string(10'000 + copy).substr(1));
      lie(named);
      made += named;
    }
    std::string tail = zip.substr(end);
    // Sets both entry counts and the directory's size to match the copies, so that only the
    // records themselves lie. The directory's offset still holds, as it starts where it did.
    poke(tail, 8, count, 2);
    poke(tail, 10, count, 2);
    poke(tail, 12, count * record.size(), 4);
    return made + tail;
  };
  const auto field = [](std::size_t at, std::uint32_t value) {
    return [=](std::string& record) { poke(record, at, value, 4); };
  };
  // Offsets within a directory record of the packed size, the inflated size and the place of the
  // entry's local header.
  constexpr std::size_t kPacked = 20;
  constexpr std::size_t kSize = 24;
  constexpr std::size_t kOffset = 42;
  // The entry is read, the package opens but that entry is refused, or the zip does not open at
  // all.
  enum Outcome { kRead, kEntryRefused, kZipRefused };
  // Copies of the record all point at the same packed bytes, which is refused from two on. A wrong
  // inflated size or place comes out only when the entry is read, whereas more packed bytes than
  // the whole zip has already stop it from opening.
  const struct {
    const char* what;
    std::string zip;
    Outcome outcome;
  } cases[] = {
      {"the truth", lying(1, [](std::string&) {}), kRead},
      {"two entries of the same bytes", lying(2, [](std::string&) {}), kZipRefused},
      {"a thousand entries of the same bytes", lying(1000, [](std::string&) {}), kZipRefused},
      {"a size short of its bytes", lying(1, field(kSize, noisy.size() - 1)), kEntryRefused},
      {"a size beyond its bytes", lying(1, field(kSize, noisy.size() + 1)), kEntryRefused},
      {"more packed bytes than the zip", lying(1, field(kPacked, zip.size() + 1)), kZipRefused},
      {"bytes beyond the zip", lying(1, field(kOffset, zip.size())), kEntryRefused},
  };
  for (const auto& each : cases) {
    const PackagePtr package = openVerifiedZip("FM_2", each.zip);
    EXPECT_EQ(package != nullptr, each.outcome != kZipRefused) << each.what;
    if (!package) continue;
    const auto read = package->read("pictures/0000.jpg");
    EXPECT_EQ(read, each.outcome == kRead ? std::optional(noisy) : std::nullopt) << each.what;
    // The failed read itself must have marked the entry as refused.
    EXPECT_EQ(package->refused("pictures/0000.jpg"), each.outcome == kEntryRefused) << each.what;
  }
}

TEST(PackageFile, RefusesAZipNotLaidOutAsThePackerLaysOutAPackage) {
  const std::map<std::string, std::string> entries{{"scripts/main.lua", "return 1"},
                                                   {"texts/english.json", noise(4096)}};
  const std::string zip = zipWith(ZIP_CM_DEFLATE, entries);
  // The size of an end record without a comment, which is how zipWith leaves the zip.
  constexpr std::size_t kEndSize = 22;
  const std::string end = zip.substr(zip.size() - kEndSize);
  const auto changed = [&](std::size_t at, std::uint32_t value, int bytes) {
    std::string made = zip;
    // Here at counts from the start of the end record: 8 and 10 are the two entry counts, and 12
    // is the directory's size.
    poke(made, zip.size() - kEndSize + at, value, bytes);
    return made;
  };
  const auto method = [&](std::uint32_t value) {
    // Rewrites the method in every directory record but leaves the packed bytes alone, so the
    // refusal must come from what the directory claims.
    std::string made = zip;
    for (std::size_t at = made.find("PK\1\2"); at != std::string::npos;
         at = made.find("PK\1\2", at + 1)) {
      poke(made, at + 10, value, 2);
    }
    return made;
  };
  // Every row but the first changes one thing in the same zip of two entries. Setting the count at
  // 8 to 1 makes it differ from the 2 beside it; setting both to 3 makes them agree with each
  // other but not with the directory. The last argument of commented shifts the stated length of
  // the comment by one either way.
  const struct {
    const char* what;
    std::string zip;
    bool opens;
  } cases[] = {
      {"the packer's zip", zip, true},
      {"a comment of words", commented(zip, "a comment"), true},
      // Each copy in the comment would have the library read the whole directory again.
      {"copies of the end in the comment", commented(zip, end + end + end), false},
      {"an end after a wider end's locator in the comment",
       commented(zip, "PK\x06\x07" + std::string(16, '\0') + "PK\x05\x06" + std::string(18, '\0')),
       false},
      // Compressed bytes may hold an end's mark by chance; it claims no directory that lies
      // before it, and the library passes over it.
      {"a stray mark in the comment", commented(zip, "PK\x05\x06" + std::string(18, '\xff')), true},
      {"a comment longer than its length says", commented(zip, "a comment", -1), false},
      {"a comment shorter than its length says", commented(zip, "a comment", 1), false},
      {"counts that differ", changed(8, 1, 2), false},
      {"a directory that ends before the end", changed(12, 1, 4), false},
      {"more entries than the directory holds", changed(8, 0x0003'0003, 4), false},
      {"an entry compressed with lzma", method(ZIP_CM_LZMA), false},
      {"no end at all", zip.substr(0, zip.size() - kEndSize), false},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(openVerifiedZip("FM_2", each.zip) != nullptr, each.opens) << each.what;
  }
  // Accepted by the zip library, but dearer to decode than the limits of inflation price.
  ASSERT_TRUE(zip_compression_method_supported(ZIP_CM_BZIP2, 1));
  const PackagePtr bzip2 = openVerifiedZip("FM_2", zipWith(ZIP_CM_BZIP2, entries));
  EXPECT_FALSE(bzip2) << "bzip2";
  // Stored entries open, so the refusal of bzip2 is not a demand that everything be deflated.
  EXPECT_TRUE(openVerifiedZip("FM_2", zipWith(ZIP_CM_STORE, entries)));
}

}  // namespace
}  // namespace fm
