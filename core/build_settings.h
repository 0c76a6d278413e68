#pragma once

#include <string>
#include <string_view>

#include "platform/formats/value.h"

namespace fm {

// What a publisher decides; settings.jsonc declares and explains each name.
class BuildSettings {
 public:
  // The settings that were compiled in.
  BuildSettings();

  // A decimal with one dot, such as "1.0".
  std::string version;
  // The Ed25519 key, in hex, that every package must be signed for.
  std::string packagePublicKey;

  // An unknown name is a mistake in the program and throws std::logic_error.
  Value value(std::string_view name) const;
  std::string text(std::string_view name) const { return value(name).toText(); }
  bool flag(std::string_view name) const { return value(name).toBool(); }
  void set(std::string_view name, Value value) { values_.set(name, std::move(value)); }

  // Makes `server`, such as "http://127.0.0.1:8080", the host of every web address.
  void redirectHosts(std::string_view server);

  // The app's id in the store.
  std::string MyAirID() const { return text("storeIdPrefix") + text("_appId"); }

 private:
  Record values_;
};

// The build's processor-width tag, shown after the version.
inline constexpr std::string_view bit = sizeof(void*) == 8 ? "-(64)" : "-(32)";

}  // namespace fm
