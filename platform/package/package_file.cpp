#include "platform/package/package_file.h"

#include <sodium.h>
#include <zip.h>

#include <algorithm>
#include <vector>

#include "platform/package/zip_layout.h"

namespace fm {
namespace {

using Bytes = std::vector<unsigned char>;
using ZipPtr = std::unique_ptr<zip_t, void (*)(zip_t*)>;

const unsigned char* raw(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

// Empty unless `hex` spells exactly `size` bytes.
Bytes fromHex(std::string_view hex, std::size_t size) {
  Bytes bytes(size);
  std::size_t length = 0;
  const bool read = sodium_init() >= 0 && sodium_hex2bin(bytes.data(), size, hex.data(), hex.size(),
                                                         " \n", &length, nullptr) == 0;
  return read && length == size ? bytes : Bytes{};
}

std::string toHex(const Bytes& bytes) {
  std::string hex(bytes.size() * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
  hex.pop_back();
  return hex;
}

// Packed entries inflate no further than this, which real content stays well below.
constexpr zip_uint64_t kMostInflation = 100;

// The most that an entry of a kind may inflate to, by the start of its name.
struct EntryKind {
  std::string_view prefix;
  zip_uint64_t largest;
};
// A picture holds no more than four bytes for each pixel of the largest that the stage shows, its
// 800 x 450 units baked at 2.4 times.
constexpr EntryKind kEntryKinds[] = {{"pictures/", zip_uint64_t{1920} * 1080 * 4},
                                     {"sounds/", 16 << 20},
                                     {"symbols/", 4 << 20},
                                     {"scripts/", 1 << 20},
                                     {"texts/", 1 << 20}};
constexpr zip_uint64_t kLargestOther = 1 << 20;

zip_uint64_t largestOf(const std::string& entry) {
  const auto* kind = std::ranges::find_if(
      kEntryKinds, [&](const EntryKind& kind) { return entry.starts_with(kind.prefix); });
  return kind == std::end(kEntryKinds) ? kLargestOther : kind->largest;
}

class ZipArchive : public Archive {
 public:
  // `zip` lies within `file`.
  ZipArchive(std::unique_ptr<HeldFile> file, std::string_view zip)
      : file_(std::move(file)), size_(zip.size()) {
    if (!packageLayout(zip)) return;
    zip_source_t* source = zip_source_buffer_create(zip.data(), zip.size(), 0, nullptr);
    zip_.reset(zip_open_from_source(source, ZIP_RDONLY, nullptr));
    if (!zip_) zip_source_free(source);
  }

  bool isOpen() const { return zip_ && packedApart(); }

  bool has(const std::string& entry) const override {
    return zip_name_locate(zip_.get(), entry.c_str(), 0) >= 0;
  }

  std::size_t inflating(const std::string& entry) const override {
    const std::optional<zip_stat_t> stat = readable(entry);
    return stat ? static_cast<std::size_t>(stat->size) : 0;
  }

  // Nothing for an entry that would inflate beyond what its size and its kind allow.
  std::optional<std::string> read(const std::string& entry) const override {
    const std::optional<zip_stat_t> stat = readable(entry);
    return stat ? inflated(*stat) : std::nullopt;
  }

  std::vector<std::string> entries() const override {
    std::vector<std::string> names;
    const zip_int64_t count = zip_get_num_entries(zip_.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
      if (const char* name = zip_get_name(zip_.get(), static_cast<zip_uint64_t>(index), 0)) {
        names.emplace_back(name);
      }
    }
    return names;
  }

 private:
  // What the directory says of `entry`, unless it would inflate beyond what its size and its kind
  // allow.
  std::optional<zip_stat_t> readable(const std::string& entry) const {
    zip_stat_t stat;
    if (zip_stat(zip_.get(), entry.c_str(), 0, &stat) != 0 || stat.size > largestOf(entry) ||
        stat.size > stat.comp_size * kMostInflation) {
      return std::nullopt;
    }
    return stat;
  }

  std::optional<std::string> inflated(const zip_stat_t& stat) const {
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(
        zip_fopen_index(zip_.get(), stat.index, 0), zip_fclose);
    std::string content(stat.size, '\0');
    if (!file || zip_fread(file.get(), content.data(), stat.size) != std::ssize(content)) {
      return std::nullopt;
    }
    // An entry that runs on beyond its stated size, or whose check sum fails, is refused.
    char beyond = 0;
    const bool whole = zip_fread(file.get(), &beyond, 1) == 0;
    // Each entry is read once and kept in its own form, so the file's pages need not stay.
    file_->letGo();
    return whole ? std::optional(std::move(content)) : std::nullopt;
  }

  // Whether the entries' packed bytes fit in the zip side by side. A directory whose entries share
  // their bytes would let one small packed stream be inflated by thousands of entries, each within
  // its own limits.
  bool packedApart() const {
    zip_uint64_t packed = 0;
    const zip_int64_t count = zip_get_num_entries(zip_.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
      zip_stat_t stat;
      if (zip_stat_index(zip_.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0) return false;
      packed += stat.comp_size;
    }
    return packed <= size_;
  }

  std::unique_ptr<HeldFile> file_;
  std::size_t size_;
  ZipPtr zip_{nullptr, zip_discard};
};

std::string zipOf(const std::map<std::string, std::string>& entries) {
  const std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> buffer(
      zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
  zip_source_keep(buffer.get());
  zip_t* zip = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, nullptr);
  for (const auto& [name, content] : entries) {
    const zip_int64_t index = zip_file_add(
        zip, name.c_str(), zip_source_buffer(zip, content.data(), content.size(), 0), 0);
    const bool packedAlready = name.starts_with("pictures/") || name.ends_with(".ogg");
    zip_set_file_compression(zip, index, packedAlready ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    // A fixed date: the same sources give the same file.
    zip_file_set_dostime(zip, index, 0, 1 << 5 | 1, 0);
  }
  if (zip_close(zip) != 0) {
    zip_discard(zip);
    throw std::runtime_error("cannot write the zip");
  }
  zip_stat_t stat;
  zip_source_stat(buffer.get(), &stat);
  std::string bytes(stat.size, '\0');
  zip_source_open(buffer.get());
  zip_source_read(buffer.get(), bytes.data(), bytes.size());
  zip_source_close(buffer.get());
  return bytes;
}

}  // namespace

PackagePtr openPackage(const std::string& name, std::unique_ptr<HeldFile> file,
                       std::string_view publicKey) {
  const Bytes key = fromHex(publicKey, crypto_sign_PUBLICKEYBYTES);
  const std::size_t room = packageRoom(name);
  if (key.empty() || !file || file->bytes().size() <= room + crypto_sign_BYTES) return nullptr;
  std::ranges::copy(name + '\0', file->room());
  // The signature follows the zip, and covers the name and the zip.
  std::string_view message = file->bytes();
  const std::string_view signature = message.substr(message.size() - crypto_sign_BYTES);
  message.remove_suffix(crypto_sign_BYTES);
  const bool signedSo =
      crypto_sign_verify_detached(raw(signature), raw(message), message.size(), key.data()) == 0;
  file->letGo();
  if (!signedSo) return nullptr;
  auto archive = std::make_unique<ZipArchive>(std::move(file), message.substr(room));
  return archive->isOpen() ? std::make_shared<Package>(name, std::move(archive)) : nullptr;
}

PackagePtr openPackage(const std::string& name, std::string bytes, std::string_view publicKey) {
  return openPackage(name, std::make_unique<HeldCopy>(std::move(bytes), packageRoom(name)),
                     publicKey);
}

PackagePtr openVerifiedZip(const std::string& name, std::string zip) {
  auto file = std::make_unique<HeldCopy>(std::move(zip), 0);
  const std::string_view bytes = file->bytes();
  auto archive = std::make_unique<ZipArchive>(std::move(file), bytes);
  return archive->isOpen() ? std::make_shared<Package>(name, std::move(archive)) : nullptr;
}

KeyPair makeKeyPair() {
  Bytes publicKey(crypto_sign_PUBLICKEYBYTES);
  Bytes secretKey(crypto_sign_SECRETKEYBYTES);
  if (sodium_init() < 0) throw std::runtime_error("no source of randomness");
  crypto_sign_keypair(publicKey.data(), secretKey.data());
  return {toHex(publicKey), toHex(secretKey)};
}

std::string sealPackage(const std::string& name, const std::map<std::string, std::string>& entries,
                        std::string_view secretKey) {
  const Bytes key = fromHex(secretKey, crypto_sign_SECRETKEYBYTES);
  if (key.empty()) throw std::runtime_error("the secret key is not an Ed25519 key in hex");
  std::string file = zipOf(entries);
  const std::string message = name + '\0' + file;
  Bytes signature(crypto_sign_BYTES);
  crypto_sign_detached(signature.data(), nullptr, raw(message), message.size(), key.data());
  return file.append(signature.begin(), signature.end());
}

}  // namespace fm
