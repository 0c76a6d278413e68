// What opening a package costs at the largest that the game allows, and what refusing one costs
// whose zip has the library search its directory over and over.

#include <sodium.h>

#include <string>
#include <vector>

#include "platform/package/package_file.h"
#include "platform/package/zip_layout.h"
#include "tools/bench/groups.h"
#include "tools/bench/measure.h"

namespace fm {
namespace {

constexpr char kName[] = "FM_2";
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kLongestComment = 0xffff;

std::string noise(std::size_t size) {
  std::string bytes(size, '\0');
  randombytes_buf(bytes.data(), bytes.size());
  return bytes;
}

// `zip` followed by its signature under `secretKey`, in hex.
std::string signedZip(const std::string& zip, const std::string& secretKey) {
  std::vector<unsigned char> key(crypto_sign_SECRETKEYBYTES);
  sodium_hex2bin(key.data(), key.size(), secretKey.data(), secretKey.size(), nullptr, nullptr,
                 nullptr);
  const std::string message = kName + std::string(1, '\0') + zip;
  std::string signature(crypto_sign_BYTES, '\0');
  crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                       reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                       key.data());
  return zip + signature;
}

// The zip of a sealed package, with `comment` after its end.
std::string commented(const std::string& sealed, const std::string& comment) {
  std::string zip = sealed.substr(0, sealed.size() - crypto_sign_BYTES);
  zip[zip.size() - 2] = static_cast<char>(comment.size() & 0xff);
  zip[zip.size() - 1] = static_cast<char>(comment.size() >> 8);
  return zip + comment;
}

// As many stored entries of noise as a zip may count, filling the largest download of a package,
// with the longest comment of plain words.
std::string largestZip(const std::string& secretKey) {
  std::map<std::string, std::string> entries;
  const std::size_t each = kLargestPackage / kMostZipEntries - 128;
  for (std::size_t entry = 0; entry < kMostZipEntries; ++entry) {
    entries["pictures/" + std::to_string(entry) + ".webp"] = noise(each);
  }
  return commented(sealPackage(kName, entries, secretKey), std::string(kLongestComment, 'w'));
}

// A package of as many entries as a zip may count, whose comment holds copies of its end: the
// zip library would read the whole directory again for each.
std::string echoedEnds(const std::string& secretKey) {
  std::map<std::string, std::string> entries;
  for (std::size_t entry = 0; entry < kMostZipEntries; ++entry) {
    entries["texts/" + std::to_string(entry)] = "";
  }
  const std::string sealed = sealPackage(kName, entries, secretKey);
  const std::string end = sealed.substr(sealed.size() - crypto_sign_BYTES - kEndSize, kEndSize);
  std::string comment;
  while (comment.size() + kEndSize <= kLongestComment) comment += end;
  return commented(sealed, comment);
}

double openingTime(const std::string& file, const std::string& publicKey, bool opens) {
  const double began = realTime();
  const bool opened = openPackage(kName, file, publicKey) != nullptr;
  const double took = realTime() - began;
  if (opened != opens) throw std::runtime_error("a package opened other than it should");
  return took;
}

}  // namespace

void measurePackages(Report& report) {
  const KeyPair keys = makeKeyPair();
  const std::string largest = signedZip(largestZip(keys.secretKey), keys.secretKey);
  report.check("opening the largest package allowed (128 MB, 10,000 entries)",
               openingTime(largest, keys.publicKey, true), "ms", 1000);
  const std::string echoed = signedZip(echoedEnds(keys.secretKey), keys.secretKey);
  report.check("refusing a package of 10,000 entries whose comment echoes its end",
               openingTime(echoed, keys.publicKey, false), "ms", 50);
}

}  // namespace fm
