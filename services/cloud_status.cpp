/*
 * Slides a toast and a save badge in from beyond the stage's edge and out again. Each has its own
 * Owner for its tweens and timers, so dropping that Owner cancels whatever the element was doing
 * before a new movement starts.
 */
#include "services/cloud_status.h"

namespace fm {
namespace {

// Tweens take seconds, while the scheduler's delays are milliseconds: a toast needs 0.5 s to
// enter, stays 1800 ms and leaves in 0.5 s.
constexpr double kSlideSeconds = 0.5;
constexpr double kToastIn = 80;
constexpr double kToastOut = -120;
constexpr double kBadgeIn = 40;
constexpr double kBadgeOut = -100;

}  // namespace

// Both are hidden while they are parked, so that they cost nothing.
CloudStatus::CloudStatus(Core& core, const GameServices& gameServices)
    : core_(core),
      gameServices_(gameServices),
      RS_POP_(core.display.place(Layer::Notices, "RS_POP")),
      saveMc_(core.display.place(Layer::Notices, "saveMc")) {
  RS_POP_->moveTo({Stage::kWidth / 2, kToastOut});
  saveMc_->moveTo({kBadgeOut, Stage::kHeight / 2});
}

void CloudStatus::ShowNotiPop(const std::string& textKey) {
  toast_.drop();
  (*RS_POP_)["txt"].setTextKey(textKey);
  present(*RS_POP_);
  const auto leave = [this] {
    core_.stage.tweens().start(toast_, *RS_POP_, kSlideSeconds, {.y = kToastOut},
                               [this] { RS_POP_->visible = false; });
  };
  core_.stage.tweens().start(toast_, *RS_POP_, kSlideSeconds, {.y = kToastIn},
                             [this, leave] { core_.scheduler.after(toast_, 1800, leave); });
}

void CloudStatus::CheckTimeToSave() {
  if (!gameServices_.signedIn()) return;
  SaveDrive_.drop();
  present(*saveMc_);
  core_.stage.tweens().start(SaveDrive_, *saveMc_, kSlideSeconds, {.x = kBadgeIn},
                             [this] { (*saveMc_)["mc"].gotoAndPlay(2); });
  // The limit counts from the start of the slide. It parks the badge at once, without a slide, if
  // no CheckTimeToSaveEnd has come by then.
  core_.scheduler.after(SaveDrive_, 9000, [this] {
    SaveDrive_.drop();
    (*saveMc_)["mc"].gotoAndStop(1);
    saveMc_->x = kBadgeOut;
    saveMc_->visible = false;
  });
}

// There is no sign-in test here, so the badge still leaves if the player signs out during a save.
void CloudStatus::CheckTimeToSaveEnd() {
  SaveDrive_.drop();
  (*saveMc_)["mc"].gotoAndStop(1);
  core_.stage.tweens().start(SaveDrive_, *saveMc_, kSlideSeconds, {.x = kBadgeOut},
                             [this] { saveMc_->visible = false; });
}

}  // namespace fm
