/*
 * Supplies chapter packages from the bundle, from storage or over the network. DownloadFile serves
 * a caller who waits, DownloadnextlevelFile fetches ahead, and both store through keep(), which
 * also notes the version. When DownloadFile's bytes arrive but cannot be written, they stay in
 * unstored_, and the next call for that chapter tries to store them without a new request.
 * levelVersionCheckFun fetches the list of versions by which stored copies are found outdated and
 * deleted.
 */
#include "progress/chapter_packages.h"

#include "platform/formats/numbers.h"
#include "platform/package/package_file.h"
#include "progress/cases.h"
#include "services/analytics_events.h"

namespace fm {
namespace {

constexpr int kNotFound = 404;
// A chapter is large, and may come slowly over a mobile network.
constexpr double kDownloadTime = 600'000;

std::string packageName(int chapter) { return "FM_" + std::to_string(chapter); }

std::string fileName(int chapter) { return packageFileName(packageName(chapter)); }

// The player waits for a chapter, so it has places on the network that other requests never take.
HttpRequest requestFor(const std::string& server, int chapter) {
  return {.url = server + fileName(chapter),
          .sizeLimit = kLargestPackage,
          .timeLimit = kDownloadTime,
          .playerWaits = true};
}

}  // namespace

ChapterPackages::ChapterPackages(Core& core, AnalyticsEvents& analytics)
    : core_(core), analytics_(analytics), srcUrl_(core.settings.text("srcUrl")) {}

PackagePtr ChapterPackages::packagedChapter(int chapter) const {
  return bundledPackage(core_.device.bundle, core_.settings, packageName(chapter));
}

bool ChapterPackages::hasStoredCopy(int chapter) const {
  return core_.device.storage.exists(fileName(chapter));
}

// A missing file goes to the check as empty bytes. Whatever fails the check is passed to
// DeleteFile, so that a bad copy is not found again next time.
PackagePtr ChapterPackages::checkedCopy(int chapter) {
  PackagePtr package = core_.verifiedPackage(
      packageName(chapter), core_.device.storage.read(fileName(chapter)).value_or(""));
  if (!package) DeleteFile(chapter);
  return package;
}

// Bytes still waiting in memory go too, or a later DownloadFile would store them after all. For a
// packaged chapter no stored file is removed.
void ChapterPackages::DeleteFile(int chapter) {
  if (waitsForRoom(chapter)) unstored_.reset();
  if (!packaged(chapter) && hasStoredCopy(chapter)) core_.device.storage.remove(fileName(chapter));
}

void ChapterPackages::DeleteFileCheck(int chapter) {
  // Only chapters listed in DeleteCheckArray go, and never the given one.
  for (int other = 1; other <= kChapterCount; ++other) {
    if (other != chapter && core_.record.DeleteCheckArray->contains(other)) DeleteFile(other);
  }
}

void ChapterPackages::DownloadFile(const Owner& owner, int chapter, HttpClient::Progress progress,
                                   std::function<void(bool)> done) {
  // The caller's own request replaces a prefetch of the same chapter, so that it is not fetched
  // twice. The prefetch's answer, which would have cleared prefetching_, is no longer awaited, so
  // that is done here.
  if (prefetching_ == chapter) {
    prefetch_.drop();
    prefetching_.reset();
  }
  if (waitsForRoom(chapter)) {
    // Scheduled rather than run at once, so that on this path `done` is not called before
    // DownloadFile has returned.
    core_.scheduler.after(owner, 0, [this, chapter, done = std::move(done)] {
      const bool stored = keep(chapter, unstored_->bytes);
      if (stored) unstored_.reset();
      done(stored);
    });
    return;
  }
  downloads_[chapter] = owner.lifetime();
  request({owner, chapter, std::move(progress), std::move(done)});
}

// An entry in downloads_ can outlast its owner, as it is erased only when an answer comes; its
// lifetime tells whether the download still counts.
bool ChapterPackages::fetching(int chapter) const {
  const auto download = downloads_.find(chapter);
  return prefetching_ == chapter || (download != downloads_.end() && download->second.alive());
}

// Asks srcUrl_ first. Only a 404 from there leads to a second request, to new_srcUrl; load_error
// marks it, so that a 404 from that server ends in done(false) and not in another round.
void ChapterPackages::request(const Download& download) {
  const std::string server = download.load_error ? core_.settings.text("new_srcUrl") : srcUrl_;
  core_.notifyurl.emit(server + fileName(download.chapter));
  const auto onAnswer = [this, download](const HttpResponse& response) {
    core_.notifyurl.emit("HTTP status " + std::to_string(response.status));
    if (response.ok) {
      DownloadComplete_handler(download, response.body);
    } else if (response.status == kNotFound && !download.load_error) {
      Download fallback = download;
      fallback.load_error = true;
      request(fallback);
    } else {
      // Erased before `done` runs: if `done` starts the download again, its new entry must not be
      // the one erased.
      downloads_.erase(download.chapter);
      download.done(false);
    }
  };
  core_.device.http.send(download.owner, requestFor(server, download.chapter), onAnswer,
                         download.progress);
}

void ChapterPackages::DownloadComplete_handler(const Download& download, const std::string& bytes) {
  const std::string levelName = "Level" + std::to_string(download.chapter);
  if (download.load_error) {
    analytics_.logGameCLOUDserver(levelName);
  } else {
    analytics_.logGameVOSKserver(levelName);
  }
  downloads_.erase(download.chapter);
  const bool stored = keep(download.chapter, bytes);
  if (!stored) unstored_ = {download.chapter, bytes};
  download.done(stored);
}

// The version is noted only once the write has succeeded, and only upwards: with 2 recorded, a
// listed 3 is stored, while a listed 1 changes nothing.
bool ChapterPackages::keep(int chapter, const std::string& bytes) {
  if (!core_.device.storage.write(fileName(chapter), bytes)) return false;
  const std::optional<int> listed = listedVersion(chapter);
  if (isChapter(chapter) && listed && core_.record.L[chapter]() < *listed) {
    core_.record.L[chapter].store(*listed);
  }
  return true;
}

void ChapterPackages::levelVersionCheckFun() {
  core_.device.http.get(owner_, srcUrl_ + "LevelVersionCheck.xml",
                        [this](const HttpResponse& response) {
                          if (response.ok) LevelUpdatecheck(response.body);
                        });
}

void ChapterPackages::LevelUpdatecheck(const std::string& xml) {
  auto list = parseXml(xml);
  // An answer that cannot be parsed leaves the former list in force.
  if (!list) return;
  LevelVersionCheck_ = std::move(*list);
  for (int chapter = 1; chapter <= kChapterCount; ++chapter) {
    const std::optional<int> listed = listedVersion(chapter);
    // The recorded version is not raised here but in keep(), once a new copy has been stored.
    if (listed && core_.record.L[chapter]() < *listed) DeleteFile(chapter);
  }
}

// Nothing for a text that is no whole number of the range that a stored version holds: a bad
// answer, which outdates no copy and is never stored, so that a later good one is fetched.
std::optional<int> ChapterPackages::listedVersion(int chapter) const {
  return exactInt(parseNumber(LevelVersionCheck_.child("L" + std::to_string(chapter)).text));
}

void ChapterPackages::DownloadnextlevelFile() {
  core_.stage.meter().charge(HttpClient::kRequestWork);
  if (fetching(nssst)) return;
  // One prefetch at a time: a former one, for another chapter, is given up.
  prefetch_.drop();
  prefetching_ = nssst;
  // The handler takes its own copy of the number, as nssst may have changed by the time the answer
  // comes.
  const auto onAnswer = [this, chapter = nssst](const HttpResponse& response) {
    prefetching_.reset();
    if (response.ok) {
      keep(chapter, response.body);
    } else {
      DeleteFile(chapter);
    }
  };
  core_.device.http.send(
      prefetch_, requestFor(srcUrl_, nssst), onAnswer,
      [this](std::size_t loaded, std::size_t total) { prefetchProgress.emit(loaded, total); });
}

void ChapterPackages::serverUI(Element& server_mc) {
  server_mc.gotoAndStop(server_mc.frame() + 1);
  // The frame is read back after the move: going from frame 2 to 3 stores 2.
  core_.record.servervaR.store(server_mc.frame() - 1);  // the first frame is its rest, 0
  serverchecFun();
}

// Positions count from 1, entries from 0, so position 2 takes entry 1. Where there is no entry,
// srcUrl_ stays as it is.
void ChapterPackages::serverchecFun() {
  const int position = core_.record.servervaR();
  const Value server = core_.settings.value("developerServers").array()->get(position - 1);
  if (server.isNull()) return;
  srcUrl_ = server.toText();
  if (position > 1) offcount_ = 0;  // the test servers also supply chapter 1
}

}  // namespace fm
