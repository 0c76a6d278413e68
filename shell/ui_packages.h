#pragma once

#include <functional>
#include <string>

#include "core/core.h"

namespace fm {

// Loads a package that ships with the app into `library`. The app cannot run without it, so a
// failure ends the app with a message.
bool loadUiPackage(const std::string& name, Library& library, const Device& device,
                   const BuildSettings& settings);

// Loads the chapter UI kit and then the four panel packages, one a display frame so that the
// start-up picture keeps moving, and hands over in the frame after the last. As the kit comes
// first, no hand-over ever has to wait for it.
class UiPackages {
 public:
  explicit UiPackages(Core& core) : core_(core) {}

  void load(std::function<void()> done);

 private:
  void loadSwf();

  Core& core_;
  std::size_t EFFNO_ = 0;  // index of the package to load next
  std::function<void()> done_;
  Owner owner_;
};

}  // namespace fm
