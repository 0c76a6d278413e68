/*
 * Runs the pay panel that the helps share, from the tap on a control to the answer. Names starting
 * with btnConfirm either confirm the purchase or ask for a video, btnClose refuses the help and
 * chk_box flips a stored flag. createPanel must have run before show, which needs the container.
 */
#include "economy/paid_help.h"

namespace fm {

void PaidHelp::createPanel() {
  // Cuts the connections of an earlier panel, so that a second call does not handle taps or
  // balance changes twice.
  owner_.drop();
  if (container_) container_->parent()->remove();
  container_ = core_.display.place(Layer::PayPanels, kind_.symbol, kind_.name);
  container_->parent()->add(core_.stage.createHolder(kind_.holder)).add(container_);
  container_->on(kind_.trigger, owner_, "",
                 [this](const InputEvent& event) { mcHintPuzzleAction(event.target.name); });
  wallet_.changed.connect(owner_, [this] { showBalance(); });
}

void PaidHelp::hide() {
  if (container_) container_->visible = false;
}

void PaidHelp::close() {
  if (visible()) core_.panels.closed(kind_.name);
  hide();
}

void PaidHelp::drop() {
  hide();
  funSuccess_ = nullptr;
}

Element& PaidHelp::show(int view) {
  if (kind_.panel) container_->gotoAndStop(container_->frameCount());
  panel().gotoAndStop(view);
  stopWaiting();
  showDontShowBox();
  showBalance();
  present(*container_);
  container_->parent()->bringToFront();
  return panel();
}

void PaidHelp::showBalance() { panel()["Kpanel.txtCoins"].setText(wallet_.balanceText()); }

void PaidHelp::stopWaiting() {
  if (Element* pros = container_ ? panel().find("pros") : nullptr) pros->gotoAndStop(1);
}

void PaidHelp::mcHintPuzzleAction(const std::string& control) {
  // btnConfirm1 and those numbered after it all ask for a video.
  const bool confirms = control.starts_with("btnConfirm");
  if (!confirms && control != "btnClose" && control != "chk_box") return;
  core_.sounds.btnSoundFun();
  if (control == "btnConfirm") {
    confirm();
  } else if (confirms) {
    panel()["pros"].gotoAndPlay(2);
    videoWanted.emit();
  } else if (control == "btnClose") {
    core_.panels.closed(kind_.name);
    answer(false);
  } else if (kind_.dontShow) {
    Stored<bool>& flag = core_.record.*kind_.dontShow;
    flag.store(!flag());
    showDontShowBox();
    core_.record.MainStorage();
  }
}

void PaidHelp::confirm() {
  // The chapter may have ended, or the balance changed, while the panel waited.
  if (!pending()) {
    drop();
  } else if (free() || isEnoughCoinAvaiable()) {
    deductCoins();
  } else {
    sendToEarn(true);
  }
}

void PaidHelp::showDontShowBox() {
  Element* box = panel().find("chk_box");
  if (box && kind_.dontShow) box->gotoAndStop((core_.record.*kind_.dontShow)() ? 2 : 1);
}

void PaidHelp::sendToEarn(bool chosen) {
  hide();
  shortOfCoins.emit(chosen);
}

bool PaidHelp::chargeOnce(Stored<ArrayPtr>& list, const std::string& key) {
  // The push decides: a second call with the same key ends here, with no charge, tally or storage.
  if (!list->pushOnce(key)) return false;
  list.store();
  wallet_.charge(price());
  addToTally();
  core_.record.MainStorage();
  return true;
}

void PaidHelp::answer(bool granted) {
  hide();
  if (core_.chapter.inPlay()) core_.chapter->SupFun();
  // Emptied before it is called, so the callback runs at most once and may keep a new request
  // without losing it.
  if (const HelpCallback callback = std::exchange(funSuccess_, nullptr)) callback(granted);
}

std::string PaidHelp::HintKey(int id) const {
  // Chapter 1 with id 23 and chapter 12 with id 3 both give "123", and so share one entry in a
  // list.
  return std::to_string(chapterNo()) + std::to_string(id);
}

}  // namespace fm
