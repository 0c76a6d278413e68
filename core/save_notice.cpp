/*
 * Puts up a notice on the record's unsaved signal, with notice_ set only while one shows.
 */
#include "core/save_notice.h"

namespace fm {

SaveNotice::SaveNotice(Display& display, Scheduler& scheduler, MainRecord& record,
                       SharedSounds& sounds)
    : display_(display), scheduler_(scheduler), sounds_(sounds) {
  record.unsaved.connect(owner_, [this] { tell(); });
}

void SaveNotice::tell() {
  if (notice_) return;
  notice_ = display_.place(Layer::Notices, "unsaved_notice");
  present(*notice_);
  sounds_.Playsound("unsaved");
  scheduler_.after(showing_, kShownFor, [this] {
    notice_->remove();
    // Without this reset, tell would return early ever after.
    notice_ = nullptr;
  });
}

}  // namespace fm
