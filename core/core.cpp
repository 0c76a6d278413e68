/*
 * Builds the shared services on top of the runtime and ties the language of the stage to the
 * record. Packages, whether fetched or bundled, are opened with the one public key from the
 * settings.
 */
#include "core/core.h"

#include "core/language.h"
#include "platform/package/package_file.h"

namespace fm {

// Members are initialised in the order the struct declares them, so `record`, `chapter` and
// `display` must stay declared before those that take them.
Core::Core(Runtime& runtime, const Device& device, ShareSheet& shareSheet,
           const BuildSettings& settings)
    : stage(runtime.stage),
      scheduler(runtime.scheduler),
      library(runtime.library),
      journal(runtime.journal),
      device(device),
      settings(settings),
      record(device.storage, stage),
      display(stage),
      screens(stage, display),
      audio(device.mixer, library, journal, stage.meter()),
      sounds(audio, record, chapter),
      saveNotice(display, scheduler, record, sounds),
      links(LinkOpener(device.system, journal, stage.pointer()), shareSheet, settings, display,
            sounds),
      panels(stage, chapter),
      frameWatch(stage, runtime.turnEnded) {
  record.restored.connect(owner_, [this] { applyLanguage(); });
}

PackagePtr Core::verifiedPackage(const std::string& name, std::string bytes) const {
  return openPackage(name, std::move(bytes), settings.packagePublicKey);
}

// `url` must have no query yet: "a/b" at 1234.7 ms gives "a/b?1234".
std::string Core::uncached(const std::string& url) const {
  return url + '?' + std::to_string(static_cast<long long>(scheduler.now()));
}

// An unknown name gives index 1, so `at` stays in range and the language is "english".
void Core::applyLanguage() {
  stage.setLanguage(std::string(LanguageArray.at(languageIndex(record.Language()))));
}

PackagePtr bundledPackage(const Storage& bundle, const BuildSettings& settings,
                          const std::string& name) {
  return openPackage(name, bundle.hold(packageFileName(name), packageRoom(name)),
                     settings.packagePublicKey);
}

}  // namespace fm
