#pragma once

#include "core/build_settings.h"
#include "core/content_panels.h"
#include "core/display.h"
#include "core/loaded_chapter.h"
#include "core/main_record.h"
#include "core/outbound_links.h"
#include "core/save_notice.h"
#include "core/screens.h"
#include "core/shared_sounds.h"
#include "platform/audio/audio.h"
#include "platform/device/device.h"
#include "platform/runtime.h"
#include "platform/stage/frame_watch.h"

namespace fm {

// What every part of the game shares. The app's own package must be in the library already.
struct Core {
  Core(Runtime& runtime, const Device& device, ShareSheet& shareSheet,
       const BuildSettings& settings);

  Stage& stage;
  Scheduler& scheduler;
  Library& library;
  Journal& journal;
  Device device;
  const BuildSettings& settings;

  MainRecord record;
  CurrentChapter chapter;
  Display display;
  Screens screens;
  Audio audio;
  SharedSounds sounds;
  SaveNotice saveNotice;
  OutboundLinks links;
  ContentPanels panels;
  // Stops a downloaded chapter or a promotion whose content holds the frames.
  FrameWatch frameWatch;
  // A status line for the developers' on-screen log.
  Signal<const std::string&> notifyurl;

  // A new instance of a library symbol.
  ElementPtr getClass(const std::string& linkageName) const { return stage.create(linkageName); }
  // Null unless `bytes` are the package `name`, signed by the publisher.
  PackagePtr verifiedPackage(const std::string& name, std::string bytes) const;
  // `url` with the milliseconds since the start as its query, so that no cache answers.
  std::string uncached(const std::string& url) const;
  // Makes the record's Language the language of all texts shown from now on.
  void applyLanguage();

 private:
  Owner owner_;
};

// A package that ships with the app; null when it is missing or refused.
PackagePtr bundledPackage(const Storage& bundle, const BuildSettings& settings,
                          const std::string& name);

}  // namespace fm
