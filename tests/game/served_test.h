#pragma once

#include <sodium.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "platform/desktop/folders.h"
#include "platform/package/package_file.h"
#include "tests/game/game_test.h"
#include "tools/serve/local_server.h"

namespace fm {

// A GameTest whose network is a real server on loopback, with the site that the build has made.
class ServedTest : public GameTest {
 public:
  // `path` begins with "/", as in a request. Empty when there is no such file.
  static std::string siteFile(const std::string& path) { return builtFile("site" + path); }
  // `path` lies below the build folder.
  static std::string builtFile(const std::string& path) {
    std::ostringstream bytes;
    bytes << std::ifstream(bundleFolder() + "/../" + path, std::ios::binary).rdbuf();
    return bytes.str();
  }
  static std::string signedPackage(const std::string& name,
                                   const std::map<std::string, std::string>& entries) {
    return sealPackage(name, entries, builtFile("keys/secret.key"));
  }
  // The package file of `zip` under `name`, signed by the build's key as the packer signs.
  static std::string signedZip(const std::string& name, std::string zip) {
    const std::string message = name + '\0' + zip;
    const std::string hex = builtFile("keys/secret.key");
    unsigned char key[crypto_sign_SECRETKEYBYTES];
    unsigned char signature[crypto_sign_BYTES];
    sodium_hex2bin(key, sizeof key, hex.data(), hex.size(), nullptr, nullptr, nullptr);
    crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(message.data()),
                         message.size(), key);
    return zip.append(std::begin(signature), std::end(signature));
  }

 protected:
  // The server's clock is the device's, which is not the real one.
  ServedTest() {
    server = site.url();
    const auto real = std::chrono::system_clock::now().time_since_epoch();
    site.advanceClock(static_cast<int>(
        *epochAtStart / 1000 - std::chrono::duration_cast<std::chrono::seconds>(real).count()));
  }
  ~ServedTest() override { kill(); }

  // The sample chapter's scene, bare of pictures and sounds, with another script and name.
  std::string sampleWithScript(const std::string& name, const std::string& script) const {
    const PackagePtr sample =
        openPackage("FM_2", siteFile("/androidassets2/FM_2.pak"), settings.packagePublicKey);
    std::map<std::string, std::string> entries{{"scripts/main.lua", script}};
    for (const char* entry : {"symbols/gameMc.json", "texts/english.json"}) {
      entries[entry] = sample->archive().read(entry).value();
    }
    return signedPackage(name, entries);
  }
  long timesRequested(const std::string& path) const {
    return std::ranges::count(site.requests(), "GET " + path);
  }

  LocalServer site{bundleFolder() + "/../site"};
};

}  // namespace fm
