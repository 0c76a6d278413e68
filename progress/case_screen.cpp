/*
 * Builds the menu of cases on each visit and leads from it to a case's chapters or back to the
 * title. enter() wires the view under the visit's owner, adds the first chapter of each case to a
 * stored list and has the selection prepare itself a moment later. A click on a cover passes the
 * case number both to the selection and to the record, from which the next visit places the hand.
 */
#include "progress/case_screen.h"

#include "economy/economy.h"

namespace fm {
namespace {

// After the screen has come up, when nothing moves.
constexpr double kIdleMoment = 100;

}  // namespace

CaseScreen::CaseScreen(Core& core, Economy& economy, Promotions& promotions,
                       ChapterSelection& selection)
    : core_(core), economy_(economy), promotions_(promotions), selection_(selection) {
  core_.screens.bind(Screen::MainLevel, [this] { enter(); });
}

void CaseScreen::enter() {
  const Owner& visit = core_.screens.visit();
  Element& view = core_.screens.show("MainLevel");
  Element& mainPanel = view["mMc"].add(core_.getClass("main_mc2"));
  mainPanel["Homebtn"].onPress(visit, [this] { GotoTitle(); });
  mainPanel["mcearn"].onPress(visit, [this] {
    core_.sounds.btnSoundFun();
    economy_.earnPanel.earnCoins();
  });
  playAction1(mainPanel);

  MainRecord& record = core_.record;
  for (const Case& each : kCases) record.arrWaitingRemove->pushOnce(each.firstChapter);
  record.arrWaitingRemove.store();
  record.MainStorage();
  wireMenuFooter(core_, promotions_, view);
  // The change to the selection has much to build and to paint; the grid can be read before.
  core_.scheduler.after(visit, kIdleMoment, [this] { selection_.prepare(); });
}

void CaseScreen::playAction1(Element& mainPanel) {
  const Owner& visit = core_.screens.visit();
  // caseNumbered clamps, so a stored number out of range still marks a cover: 0 marks case 1.
  const int marked = caseNumbered(core_.record.caseEnter()).number;
  for (const Case& each : kCases) {
    const std::string number = std::to_string(each.number);
    // The handler may keep a reference to the case, as kCases lives as long as the program.
    mainPanel["case" + number].onClick(visit, [this, &each] { onclcikcase1(each.number); });
    mainPanel["Build" + number]["hand"].visible = each.number == marked;
  }
}

void CaseScreen::GotoTitle() {
  core_.sounds.btnSoundFun();
  core_.screens.go(Screen::Title);
}

void CaseScreen::onclcikcase1(int number) {
  core_.sounds.btnSoundFun();
  selection_.caseLevel = number;
  core_.record.caseEnter.store(number);
  core_.record.MainStorage();
  core_.screens.go(Screen::selectionLevel);
}

}  // namespace fm
