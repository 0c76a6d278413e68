#pragma once

#include <sodium.h>

#include "tests/game/served_test.h"

namespace fm {

// The promotion feeds and version lists that the app reads as it starts.
inline constexpr const char* kStartUpFeeds[] = {
    "/assets/NewReleaseAlert.xml",
    "/androidassets2/LevelVersionCheck.xml",
    "/android/Exitpromotion.xml",
    "/android/Rewardpromotion.xml",
    "/promotion_assets/multipleoffers/SeasonalOfferXML.xml",
    "/externaloffers/multipleoffers/newGamePromotion.xml",
};

// A ServedTest whose server can offer chapter 1's content under any chapter's name.
class HostingTest : public ServedTest {
 protected:
  HostingTest() { desktop.adverts = false; }

  static std::string fileOf(int chapter) { return "FM_" + std::to_string(chapter) + ".pak"; }
  static std::string primary(int chapter) { return "/androidassets2/" + fileOf(chapter); }
  static std::string fallback(int chapter) {
    return "/korvelplay/frostmere/androidassets/" + fileOf(chapter);
  }

  static std::string packageOf(int chapter) {
    std::string zip = builtFile("packages/FM_1.pak");
    zip.resize(zip.size() - crypto_sign_BYTES);
    return signedZip("FM_" + std::to_string(chapter), std::move(zip));
  }
  // The sample chapter, whole, under the name of `chapter`; `script` runs at the end of its first
  // room's handler, once its objects are armed.
  void storeSample(int chapter, const std::string& script = "") {
    const PackagePtr sample =
        openPackage("FM_2", siteFile("/androidassets2/FM_2.pak"), settings.packagePublicKey);
    std::map<std::string, std::string> entries;
    for (const std::string& entry : sample->archive().entries()) {
      entries[entry] = sample->archive().read(entry).value();
    }
    entries["scripts/main.lua"] +=
        "\nlocal armed = main1Handler\nfunction main1Handler()\n  armed()\n" + script + "\nend\n";
    files.write(fileOf(chapter), signedPackage("FM_" + std::to_string(chapter), entries));
  }
  void offer(int chapter) { site.setFault(primary(chapter), {.body = packageOf(chapter)}); }
  void storeCopy(int chapter) { files.write(fileOf(chapter), packageOf(chapter)); }
  bool hasCopy(int chapter) const { return files.exists(fileOf(chapter)); }

  // Starts the app and, by the title's Continue, the loading of `chapter`.
  void visit(int chapter) {
    seed({{"ssst", chapter}, {"StoryRead", true}});
    reachTitle();
    tap("TitleContinueBtn");
  }
  void untilHosted() {
    until([this] { return scene().has_value(); }, "the chapter");
  }
  std::vector<std::string> analytics() { return journal(JournalEntry::Kind::Analytics); }
};

}  // namespace fm
