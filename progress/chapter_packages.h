#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/core.h"
#include "platform/formats/xml.h"

namespace fm {

class AnalyticsEvents;

// Where the chapters' packages come from: the app itself, a stored copy, or a content server.
class ChapterPackages {
 public:
  ChapterPackages(Core& core, AnalyticsEvents& analytics);

  bool packaged(int chapter) const { return chapter <= offcount_; }
  // Null when it is missing or refused.
  PackagePtr packagedChapter(int chapter) const;

  bool hasStoredCopy(int chapter) const;
  // Null when the copy is not the publisher's package of this chapter; it is then deleted.
  PackagePtr checkedCopy(int chapter);
  void DeleteFile(int chapter);
  // Deletes the copies of all completed chapters but this one.
  void DeleteFileCheck(int chapter);

  // Fetches the chapter and stores it, unchecked. After a 404 the fallback server is asked.
  // Dropping `owner` abandons the download; it must outlive it. A prefetch of the same chapter
  // gives way to it. A chapter that came but could not be stored is kept, and the next call for it
  // stores that again instead of fetching it anew, as the storage, not the network, failed.
  void DownloadFile(const Owner& owner, int chapter, HttpClient::Progress progress,
                    std::function<void(bool stored)> done);
  // The chapter came, and waits for room to be stored.
  bool waitsForRoom(int chapter) const { return unstored_ && unstored_->chapter == chapter; }

  // Fetches the version list and deletes the copies that it outdates.
  void levelVersionCheckFun();

  // For chapters: fetches chapter `nssst` in the background, from the primary server only. Nothing
  // while that chapter is on its way already; a prefetch of another chapter is abandoned for it.
  // Within a script each call costs `HttpClient::kRequestWork`.
  void DownloadnextlevelFile();
  int nssst = 0;
  Signal<std::size_t /*loaded*/, std::size_t /*total*/> prefetchProgress;

  // The developer switch: a press moves `server_mc` on and chooses the server of its frame.
  void serverUI(Element& server_mc);

 private:
  struct Unstored {
    int chapter;
    std::string bytes;
  };
  struct Download {
    const Owner& owner;
    int chapter;
    HttpClient::Progress progress;
    std::function<void(bool stored)> done;
    bool load_error = false;  // the fallback server is being asked
  };

  void request(const Download& download);
  void DownloadComplete_handler(const Download& download, const std::string& bytes);
  bool keep(int chapter, const std::string& bytes);
  void LevelUpdatecheck(const std::string& xml);
  std::optional<int> listedVersion(int chapter) const;
  void serverchecFun();
  bool fetching(int chapter) const;

  Core& core_;
  AnalyticsEvents& analytics_;
  int offcount_ = 1;    // how many chapters ship with the app
  std::string srcUrl_;  // the primary server
  XmlElement LevelVersionCheck_;
  Owner owner_;
  std::map<int, Lifetime> downloads_;  // those of DownloadFile, by chapter
  std::optional<Unstored> unstored_;   // the last download, while the storage did not take it
  Owner prefetch_;
  std::optional<int> prefetching_;  // the chapter of the prefetch in flight
};

}  // namespace fm
