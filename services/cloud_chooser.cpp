/*
 * Drives the two popups of a cloud restore: one that closes itself on a timer while the cloud is
 * read, and one that sets both records' counts side by side. A choice goes through confirm, which
 * only remembers it and asks, then either proceed, which closes everything and emits chosen, or
 * abort, which leaves the chooser open. The record is only read here; acting on the choice is left
 * to the listener.
 */
#include "services/cloud_chooser.h"

#include "platform/formats/numbers.h"

namespace fm {

CloudChooser::CloudChooser(Core& core)
    : core_(core),
      RT_POP_(core.display.place(Layer::Notices, "RT_POP")),
      SYNC_POP_(core.display.place(Layer::Notices, "SYNC_POP")) {
  (*RT_POP_)["btnClose"].onClick(owner_, [this] {
    core_.sounds.btnSoundFun();
    hideRetrieving();
  });
  Element& chooser = *SYNC_POP_;
  chooser["btnClose"].onClick(owner_, [this] {
    core_.sounds.btnSoundFun();
    SYNC_POP_->visible = false;
  });
  chooser["LoadcloudSave"].onClick(owner_, [this] { confirm(Choice::TakeCloud); });
  chooser["LoadlocalSave"].onClick(owner_, [this] { confirm(Choice::KeepLocal); });
  chooser["alert.yes"].onClick(owner_, [this] { proceed(); });
  chooser["alert.no"].onClick(owner_, [this] { abort(); });
}

void CloudChooser::showRetrieving(bool failed, double duration) {
  Element& popup = *RT_POP_;
  popup["txt1"].visible = !failed;
  popup["txt2"].visible = failed;
  popup["btnClose"].visible = failed;
  popup["pros"].gotoAndStop(failed ? 1 : 2);
  present(popup);
  // A timer left from an earlier showing would close this one too soon, so it is dropped first.
  RetDrive_.drop();
  core_.scheduler.after(RetDrive_, duration, [this] { hideRetrieving(); });
}

void CloudChooser::hideRetrieving() {
  RetDrive_.drop();
  RT_POP_->visible = false;
  (*RT_POP_)["pros"].gotoAndStop(1);
}

void CloudChooser::ShowSyncPop(Reason reason, const Counts& cloud) {
  const MainRecord& record = core_.record;
  Element& chooser = *SYNC_POP_;
  hideRetrieving();
  showCounts(cloud, "");
  showCounts({static_cast<double>(record.LearderValue()), record.TotalHintCount(),
              static_cast<double>(record.NewTotalKeyCount())},
             "_local");
  for (const char* aboutKeys : {"key_count", "key_count_local", "txt31", "txt51"}) {
    chooser[aboutKeys].visible = !record.random_reward();
  }
  chooser["cloud_alert"].gotoAndStop(static_cast<int>(reason));
  present(chooser);
}

void CloudChooser::showCounts(const Counts& counts, const std::string& suffix) {
  (*SYNC_POP_)["lvl_count" + suffix].setText(formatNumber(counts.levels));
  (*SYNC_POP_)["coin_count" + suffix].setText(formatNumber(counts.coins));
  (*SYNC_POP_)["key_count" + suffix].setText(formatNumber(counts.keys));
}

void CloudChooser::confirm(Choice choice) {
  core_.sounds.btnSoundFun();
  CloudOrLocal_ = choice;
  Element& alert = (*SYNC_POP_)["alert"];
  // The enum's values are the frame numbers: 1 asks about KeepLocal, 2 about TakeCloud.
  alert["sure_txt"].gotoAndStop(static_cast<int>(choice));
  alert.visible = true;
}

void CloudChooser::proceed() {
  // The question is hidden as well as the chooser, or it would still be up when the chooser next
  // opens.
  abort();
  SYNC_POP_->visible = false;
  chosen.emit(CloudOrLocal_);
}

void CloudChooser::abort() { (*SYNC_POP_)["alert"].visible = false; }

}  // namespace fm
