/*
 * Shows the campaign's popup and records how the player leaves it. newGameSwfLoad() loads the
 * stored package and NewgameComplete() wires its buttons; each answer ends in close(), which drops
 * the package. promoshowed is 1 while the popup waits and 2 after an answer, and NewGameCampaign
 * reads it to find popups left unanswered.
 */
#include "promotion/new_game_popup.h"

namespace fm {
namespace {

// The holder of that name, in front of the other popups.
Element& holder(Core& core, const std::string& name) {
  Element& popups = core.display.layer(Layer::Popups);
  Element* found = popups.find(name);
  return popups.add(found ? found->ptr() : core.stage.createHolder(name));
}

}  // namespace

void NewGamePopup::newGameSwfLoad() {
  auto loaded = PromoPackage::load(core_, storedPackage(core_, kNewGamePackage));
  if (!loaded) return;
  // Stored before the check for a running chapter: once the package has loaded the campaign counts
  // as known, and resetIfNew() will not clear its answers again.
  core_.record.ChangeIdNewCheck.store(feed_.ChangeIdNewgame);
  // After a change of language a chapter plays over the language screen, not on its own page.
  const bool busy = core_.screens.current() == Screen::gamePage || core_.chapter.loaded();
  // During a chapter the popup shows only where at("cong") holds. Otherwise the package just
  // loaded is dropped here and popup_ stays as it was.
  if (busy && !core_.chapter.at("cong")) return;
  popup_ = std::move(loaded);
  NewgameComplete();
}

void NewGamePopup::NewgameComplete() {
  log("promotionshow");
  core_.record.promoshowed.store(1);
  Element& root = holder(core_, "NG").add(popup_->root());
  Element& entrance = root["newReleaseButton_mc"];
  entrance["newReleaseButton"].onClick(owner_, [this] { newgamenavigate(); });
  root["dont_mc"].onClick(owner_, [this] { dontmcFun(); });
  // Both buttons book a reminder, and both stay hidden until the entrance has played to its last
  // frame.
  for (const char* later : {"remind_mc", "close_mc"}) {
    root[later].visible = false;
    root[later].onClick(owner_, [this] { remindFun(); });
  }
  // root and entrance are references, so the capture refers to the elements themselves and not to
  // locals of this call.
  const auto newReleaseButton_mcFun = [this, &root, &entrance] {
    entrance.stop();
    // With 3 reminders on record the player gets remind_mc, from 4 on close_mc.
    root[core_.record.remind_me() >= 4 ? "close_mc" : "remind_mc"].visible = true;
  };
  entrance.bindFrame(entrance.frameCount(), owner_, newReleaseButton_mcFun);
  entrance.gotoAndPlay(2);
  if (feed_.newGamelaunch && !core_.record.get_now()) showBadge(true);
  analytics_.logMoreGameTitlePage("sucess");
}

void NewGamePopup::bookReminder() {
  MainRecord& record = core_.record;
  record.promoshowed.store(2);
  // applyPopupRule() counts the starts to skip from this session.
  record.SessionCheckFull.store(static_cast<int>(record.SessionNumber()));
  record.remindLater.store(true);
  record.remind_me.add(1);
}

void NewGamePopup::remindFun() {
  // Booked before the log entry is built, so the text carries the new count: the first reminder
  // logs "remind_later 1".
  bookReminder();
  close("remind_later " + std::to_string(core_.record.remind_me()));
  glitterFun();
}

void NewGamePopup::dontmcFun() {
  core_.record.dont_showN.store(true);
  close("dont_show");
  glitterFun();
}

void NewGamePopup::newgamenavigate() {
  core_.sounds.btnSoundFun();
  core_.links.NativerUrl(feed_.newGamelaunchLink);
  // Both flags are needed: dont_showN keeps the popup from returning, get_now keeps the badge
  // hidden. They hold until resetIfNew() meets a new campaign.
  core_.record.dont_showN.store(true);
  core_.record.get_now.store(true);
  close(" installed remindme" + std::to_string(core_.record.remind_me()) + " time");
  showBadge(false);
}

void NewGamePopup::close(const std::string& answer) {
  core_.record.promoshowed.store(2);
  popup_.reset();
  log(answer);
}

// A sweep of glitter that leads the eye to the badge.
void NewGamePopup::glitterFun() {
  if (feed_.newGamelaunch) showBadge(true);
  Element& glitter_mc = holder(core_, "GL").add(core_.getClass("glitter"));
  Element& sweep = glitter_mc["mc"];
  sweep.bindLabel("a2", owner_, [this, &glitter_mc] {
    glitter_mc.remove();
    showBadge(true);
  });
  sweep.gotoAndPlay(2);
}

void NewGamePopup::showBadge(bool wanted) {
  // An answer given over another screen leaves that screen's badge as it is.
  if (core_.screens.current() != Screen::Title) return;
  core_.screens.view()["exm"].visible = wanted && core_.record.LearderValue() >= 3;
}

void NewGamePopup::log(const std::string& what) {
  analytics_.logMoreGameTitlePage(core_.record.NewgameNameId() + " DAY " + what);
}

}  // namespace fm
