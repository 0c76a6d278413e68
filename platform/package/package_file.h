#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/package/package.h"
#include "platform/storage/storage.h"

namespace fm {

// A package file is a zip followed by an Ed25519 signature over the package's name, a zero byte
// and the zip. Keys are given in hex.

// The most that a download of a package may bring.
inline constexpr std::size_t kLargestPackage = 128 << 20;

inline std::string packageFileName(const std::string& name) { return name + ".pak"; }
// The room that the file of the package `name` is to be held behind.
inline std::size_t packageRoom(const std::string& name) { return name.size() + 1; }

// `file` is held behind `packageRoom(name)`. Null unless the file was signed as `name` with the
// secret half of `publicKey`, and null when its zip is not laid out as the packer lays out a
// package (`packageLayout`), which the zip library then never reads. The package reads from the
// very bytes that were verified, and reads of an entry that would inflate beyond what its kind
// needs fail.
PackagePtr openPackage(const std::string& name, std::unique_ptr<HeldFile> file,
                       std::string_view publicKey);
PackagePtr openPackage(const std::string& name, std::string bytes, std::string_view publicKey);
// The package whose zip is `zip`, which the caller has verified; null when it is no zip.
PackagePtr openVerifiedZip(const std::string& name, std::string zip);

struct KeyPair {
  std::string publicKey;
  std::string secretKey;
};
KeyPair makeKeyPair();

// The file of a package with these entries. Throws std::runtime_error for a bad key.
std::string sealPackage(const std::string& name, const std::map<std::string, std::string>& entries,
                        std::string_view secretKey);

}  // namespace fm
