/*
 * Offers a locked chapter for keys in a popup that is placed once and used again. cantUsefun()
 * picks its frame by whether the keys suffice; from there openfunn() pays, opens the chapter and
 * starts it, or refifub() leads to earning more. Price and purchase both go by ssst, which has to
 * be set beforehand.
 */
#include "progress/locked_chapter_panel.h"

#include "economy/economy.h"
#include "progress/cases.h"
#include "progress/chapter_host.h"
#include "services/services.h"

namespace fm {
namespace {

enum View { kEnoughKeys = 2, kTooFewKeys };

}  // namespace

LockedChapterPanel::LockedChapterPanel(Core& core, Services& services, Economy& economy,
                                       ChapterHost& host)
    : core_(core),
      services_(services),
      economy_(economy),
      host_(host),
      cantUse_Panel_(core.display.place(Layer::Popups, "cantUse_Panel")) {
  (*cantUse_Panel_)["closeBtn"].onPress(owner_, [this] { closepanel(); });
}

void LockedChapterPanel::closepanel() {
  hide();
  core_.sounds.btnSoundFun();
}

// At five chapters to a page, chapter 7 is on page 2 and costs 3 keys.
int LockedChapterPanel::REQUIRED_OPEN_LEVEL_KEYS() const { return pageOf(core_.record.ssst()) + 1; }

void LockedChapterPanel::cantUsefun() {
  Element& panel = *cantUse_Panel_;
  if (affordable()) {
    panel.gotoAndStop(kEnoughKeys);
    panel["cbtn"].onPress(owner_, [this] { openfunn(); });
  } else {
    panel.gotoAndStop(kTooFewKeys);
    panel["rbtn"].onPress(owner_, [this] { refifub(); });
  }
  panel["txt1.ktxt"].setText(std::to_string(REQUIRED_OPEN_LEVEL_KEYS()));
  present(panel);
}

void LockedChapterPanel::openfunn() {
  // Checked again at the press, as the keys may have changed since the panel was drawn.
  if (!affordable()) {
    cantUsefun();
    return;
  }
  hide();
  MainRecord& record = core_.record;
  record.NewTotalKeyCount.add(-REQUIRED_OPEN_LEVEL_KEYS());
  record.arrWaitingRemove->pushOnce(record.ssst());
  record.arrWaitingRemove.store();
  economy_.wallet.updateCoins();
  services_.cloud.CheckNetBeforeSave();
  host_.GameLoadfun();
}

void LockedChapterPanel::refifub() {
  hide();
  economy_.earnPanel.earnCoins(BANK_EARN_COINS);
}

}  // namespace fm
