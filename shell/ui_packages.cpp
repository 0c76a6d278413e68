#include "shell/ui_packages.h"

#include <array>

#include "platform/package/package_file.h"

namespace fm {
namespace {

// The UI library packages in load order.
constexpr std::array arrSwfUrl = {"GlimUI", "EARNCOIN_panel", "HSW_panel", "LEVELS_panel",
                                  "TITLE_panel"};

}  // namespace

bool loadUiPackage(const std::string& name, Library& library, const Device& device,
                   const BuildSettings& settings) {
  const PackagePtr package = bundledPackage(device.bundle, settings, name);
  if (!package) {
    device.system.fail("Frostmere cannot start: " + packageFileName(name) + " in " +
                       device.bundle.location() + " is missing or damaged.");
    return false;
  }
  // Panels are made as the player moves on, and parsing their symbols then would slow that step.
  package->parseSymbols();
  library.load(package);
  return true;
}

void UiPackages::load(std::function<void()> done) {
  done_ = std::move(done);
  core_.scheduler.every(owner_, 1000.0 / Stage::kFrameRate, [this] { loadSwf(); });
}

void UiPackages::loadSwf() {
  // The hand-over waits for a frame of its own, as the screen that it brings has enough to build.
  if (EFFNO_ == arrSwfUrl.size()) {
    owner_.drop();
    done_();
  } else if (loadUiPackage(arrSwfUrl.at(EFFNO_), core_.library, core_.device, core_.settings)) {
    ++EFFNO_;
  } else {
    owner_.drop();
  }
}

}  // namespace fm
