/*
 * Brings the current chapter's package to handOver_ while progress bars are up.
 * CheckFileValidate() picks the source: the app, a stored copy or a download. A finished download
 * goes back through it, so it is checked and loaded as a stored copy. Whatever the page waits for
 * hangs on step_, and dropping that ends the wait. On failure jusDisplayError() is given the
 * method that Retry will run.
 */
#include "progress/loading_page.h"

#include <algorithm>

#include "services/services.h"

namespace fm {
namespace {

constexpr double kHomeDelay = 1600;
constexpr double kSlowAfter = 30000;
constexpr int kPercentAFrame = 10;

int percentOf(std::size_t loaded, std::size_t total) {
  // The result serves as a frame number, so it starts at 1: 0 of 500 gives 1, and 250 of 500 gives
  // 50. A total of 0 counts as 1, which avoids a division by zero.
  return static_cast<int>(
      std::clamp<std::size_t>(100 * loaded / std::max<std::size_t>(total, 1), 1, 100));
}

}  // namespace

LoadingPage::LoadingPage(Core& core, Services& services, ChapterPackages& packages,
                         HandOver handOver)
    : core_(core), services_(services), packages_(packages), handOver_(std::move(handOver)) {
  core_.screens.entering.connect(owner_, [this](Screen) {
    // These two owners belong to the page object and not to the visit, so they have to be dropped
    // by hand when the screen changes.
    step_.drop();
    slowNote_.drop();
  });
}

void LoadingPage::open() {
  const Owner& visit = core_.screens.visit();
  core_.screens.show("gamePage")["title_txt"].setArgument(std::to_string(chapter()));
  downloaded_ = false;
  page()["Homebtn"].onClick(visit, [this] { onclickHomeFun(); });
  core_.scheduler.after(visit, kHomeDelay, [this] { page()["Homebtn"].visible = true; });
  services_.network.available.connect(visit, [this] { page()["txtInfo2"].visible = false; });
  packages_.prefetchProgress.connect(visit, [this](std::size_t loaded, std::size_t total) {
    if (!core_.chapter.loaded()) return;  // the bars are busy with this visit's own load
    showBar("LoaderBar1");
    page()["LoaderBar1"].gotoAndStop(percentOf(loaded, total));
  });

  if (services_.adverts.interstitialReady()) {
    // Connected before the advert is shown, so that its end cannot be missed.
    services_.adverts.interstitialOver.connect(step_, [this] { CheckFileValidate(); });
    services_.adverts.ShowIronsourceInterstitials();
  } else {
    CheckFileValidate();
  }
}

void LoadingPage::CheckFileValidate() {
  // Ends the wait for the advert, so that a second signal from it does not start the load again.
  step_.drop();
  if (core_.chapter.loaded()) return;
  core_.record.adsshow.store(true);
  if (packages_.packaged(chapter())) {
    playPackagedAnimation();
  } else if (packages_.hasStoredCopy(chapter())) {
    // The note appears if the copy has not loaded after 30 seconds; loadComple() and
    // jusDisplayError() both cancel it.
    core_.scheduler.after(slowNote_, kSlowAfter, [this] { page()["weak"].visible = true; });
    jusDisplay();
  } else {
    download();
  }
}

void LoadingPage::playPackagedAnimation() {
  showBar("LoaderBar1");
  Element& bar = page()["LoaderBar1"];
  // The bar's own animation sets the time here, and reaching its last frame triggers the load.
  bar.bindFrame(bar.frameCount(), step_, [this] { Llod(); });
  bar.gotoAndPlay(2);
}

// Retry comes straight back here and skips the animation.
void LoadingPage::Llod() { loadComple(packages_.packagedChapter(chapter()), &LoadingPage::Llod); }

void LoadingPage::jusDisplay() {
  const PackagePtr package = packages_.checkedCopy(chapter());
  if (!package) {
    // checkedCopy() has deleted the refused copy, so Retry has to download instead of reading it
    // again.
    jusDisplayError(&LoadingPage::download);
    return;
  }
  // Reading takes no time worth showing; one quick sweep keeps the page from merely flashing.
  showBar("LoaderBar");
  core_.stage.enterFrame.connect(step_, [this, package] {
    Element& bar = page()["LoaderBar"];
    if (bar.frame() == bar.frameCount()) {
      loadComple(package, &LoadingPage::jusDisplay);
    } else {
      // In a bar of 100 frames the steps go 1, 11, up to 91 and then 101, so the end test relies
      // on gotoAndStop() halting at the last frame.
      bar.gotoAndStop(bar.frame() + kPercentAFrame);
    }
  });
}

void LoadingPage::download() {
  downloaded_ = true;
  showBar("LoaderBar");
  const auto displayDownloadprogress = [this](std::size_t loaded, std::size_t total) {
    page()["LoaderBar"].gotoAndStop(percentOf(loaded, total));
  };
  packages_.DownloadFile(step_, chapter(), displayDownloadprogress, [this](bool stored) {
    // Without a copy in place, CheckFileValidate() would start another download, and the page
    // could go round without ever showing an error.
    if (stored && packages_.hasStoredCopy(chapter())) {
      CheckFileValidate();
    } else {
      jusDisplayError(&LoadingPage::download);
    }
  });
}

void LoadingPage::loadComple(const PackagePtr& package, Step retry) {
  step_.drop();
  slowNote_.drop();
  if (!package || !handOver_(package)) jusDisplayError(retry);
}

void LoadingPage::showBar(std::string_view name) {
  for (const std::string_view bar : {"LoaderBar", "LoaderBar1"}) {
    page()[bar].gotoAndStop(1);
    page()[bar].visible = bar == name;
  }
}

void LoadingPage::jusDisplayError(Step retry) {
  step_.drop();
  slowNote_.drop();
  setErrorShown(true);
  page()["Homebtn"].visible = true;
  page()["refresBtn"].onClick(step_, [this, retry] { refFun(retry); });
}

void LoadingPage::refFun(Step retry) {
  step_.drop();
  setErrorShown(false);
  // Home stays visible for the other sources, so that the player can leave a repeated download.
  if (packages_.packaged(chapter())) page()["Homebtn"].visible = false;
  (this->*retry)();
  // The retry is already under way, and step_ no longer listens for an advert's end, so this
  // advert does not restart the load.
  if (services_.adverts.interstitialReady()) services_.adverts.ShowIronsourceInterstitials();
}

void LoadingPage::setErrorShown(bool shown) {
  for (const char* name : {"txtInfo1", "refresBtn"}) page()[name].visible = shown;
  // The advice to check the connection, or to make room for a chapter that came.
  const bool noRoom = packages_.waitsForRoom(chapter());
  page()["txtInfo2"].visible = shown && !noRoom;
  page()["txtStorage"].visible = shown && noRoom;
  page()["loadTxt"].visible = !shown;
}

void LoadingPage::onclickHomeFun() {
  // The flag spares a copy that was stored on an earlier visit.
  if (downloaded_) packages_.DeleteFile(chapter());
  core_.screens.go(Screen::selectionLevel);
}

}  // namespace fm
