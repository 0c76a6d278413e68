#pragma once

#include <functional>

#include "progress/chapter_packages.h"

namespace fm {

class Services;

// Gets the current chapter's package while the player watches, and offers Retry when that fails.
class LoadingPage {
 public:
  // Takes the package over; false when its script does not load.
  using HandOver = std::function<bool(const PackagePtr&)>;

  LoadingPage(Core& core, Services& services, ChapterPackages& packages, HandOver handOver);

  // Shows the page and starts the load, after an advert if one is ready.
  void open();

 private:
  using Step = void (LoadingPage::*)();

  Element& page() const { return core_.screens.view(); }
  int chapter() const { return core_.record.ssst(); }

  // The source choice.
  void CheckFileValidate();
  void playPackagedAnimation();
  // Loads the packaged chapter.
  void Llod();
  // Loads the stored copy.
  void jusDisplay();
  void download();
  // Hands the package over; an error shows if there is none or it does not load.
  void loadComple(const PackagePtr& package, Step retry);

  void showBar(std::string_view name);
  // The error display of every kind of load.
  void jusDisplayError(Step retry);
  // The press on Retry.
  void refFun(Step retry);
  void setErrorShown(bool shown);
  void onclickHomeFun();

  Core& core_;
  Services& services_;
  ChapterPackages& packages_;
  HandOver handOver_;
  bool downloaded_ = false;  // this visit has started a download
  Owner step_;               // the one thing that the visit waits for
  Owner slowNote_;
  Owner owner_;
};

}  // namespace fm
