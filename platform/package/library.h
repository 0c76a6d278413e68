#pragma once

#include <string>
#include <vector>

#include "platform/package/package.h"

namespace fm {

// The loaded packages that share one space of linkage names. The one loaded first wins a name, so
// a chapter cannot replace a symbol of the app.
class Library {
 public:
  void load(PackagePtr package) { packages_.push_back(std::move(package)); }
  void unload(const PackagePtr& package) { std::erase(packages_, package); }

  // The package that holds `entry`, or null.
  PackagePtr holding(const std::string& entry) const {
    for (const PackagePtr& package : packages_) {
      if (package->archive().has(entry)) return package;
    }
    return nullptr;
  }

  const std::vector<PackagePtr>& packages() const { return packages_; }

 private:
  std::vector<PackagePtr> packages_;
};

}  // namespace fm
