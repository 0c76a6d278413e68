#include "platform/package/package_file.h"

#include <sodium.h>
#include <zip.h>

#include <vector>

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

class ZipArchive : public Archive {
 public:
  // The zip is `bytes` from `start` on.
  ZipArchive(std::string bytes, std::size_t start) : bytes_(std::move(bytes)) {
    zip_source_t* source =
        zip_source_buffer_create(bytes_.data() + start, bytes_.size() - start, 0, nullptr);
    zip_.reset(zip_open_from_source(source, ZIP_RDONLY, nullptr));
    if (!zip_) zip_source_free(source);
  }

  bool isOpen() const { return zip_ != nullptr; }

  bool has(const std::string& entry) const override {
    return zip_name_locate(zip_.get(), entry.c_str(), 0) >= 0;
  }

  std::optional<std::string> read(const std::string& entry) const override {
    zip_stat_t stat;
    if (zip_stat(zip_.get(), entry.c_str(), 0, &stat) != 0 || stat.size > kLargestPackage) {
      return std::nullopt;
    }
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(
        zip_fopen_index(zip_.get(), stat.index, 0), zip_fclose);
    std::string content(stat.size, '\0');
    if (!file || zip_fread(file.get(), content.data(), stat.size) != std::ssize(content)) {
      return std::nullopt;
    }
    return content;
  }

 private:
  std::string bytes_;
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

PackagePtr openPackage(const std::string& name, std::string bytes, std::string_view publicKey) {
  const Bytes key = fromHex(publicKey, crypto_sign_PUBLICKEYBYTES);
  if (key.empty() || bytes.size() <= crypto_sign_BYTES) return nullptr;
  const std::string signature = bytes.substr(bytes.size() - crypto_sign_BYTES);
  bytes.resize(bytes.size() - crypto_sign_BYTES);
  bytes.insert(0, name + '\0');
  if (crypto_sign_verify_detached(raw(signature), raw(bytes), bytes.size(), key.data()) != 0) {
    return nullptr;
  }
  auto archive = std::make_unique<ZipArchive>(std::move(bytes), name.size() + 1);
  return archive->isOpen() ? std::make_shared<Package>(name, std::move(archive)) : nullptr;
}

PackagePtr openVerifiedZip(const std::string& name, std::string zip) {
  auto archive = std::make_unique<ZipArchive>(std::move(zip), 0);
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
