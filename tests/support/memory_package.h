/*
 * Wraps a map of entry names to contents in an Archive of its own and hands that to a Package
 * under the name "test", so a package can be built with no file on disk.
 */
#pragma once

#include <map>

#include "platform/package/package.h"

namespace fm {

using PackageFiles = std::map<std::string, std::string>;

// A package of the given entries, without zip or signature.
inline PackagePtr memoryPackage(PackageFiles files) {
  class Files : public Archive {
   public:
    explicit Files(PackageFiles files) : files_(std::move(files)) {}
    bool has(const std::string& entry) const override { return files_.contains(entry); }
    std::optional<std::string> read(const std::string& entry) const override {
      // An entry with empty content gives an empty string, not nullopt.
      return has(entry) ? std::optional(files_.at(entry)) : std::nullopt;
    }
    std::vector<std::string> entries() const override {
      std::vector<std::string> names;
      // The names come out sorted, as the map holds them.
      for (const auto& [name, content] : files_) names.push_back(name);
      return names;
    }

   private:
    PackageFiles files_;
  };
  return std::make_shared<Package>("test", std::make_unique<Files>(std::move(files)));
}

}  // namespace fm
