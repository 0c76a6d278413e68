/*
 * Runs the screen on which the player picks a chapter of one case. enter() wires the view anew on
 * each visit, and SimpleDemo1() redraws the cells of the current page after a page turn or a
 * change to the list of open chapters. That list is arrWaitingRemove in the main record, which
 * both the drawing of a cell and the press on it read. A press stores the chapter in ssst, and
 * then either host_ loads it or lockedPanel_ offers it. caseLevel has to be set before the screen
 * is entered, as gotoLevels() does, because shownCase() looks the case up by it.
 */
#include "progress/chapter_selection.h"

#include "economy/economy.h"
#include "progress/chapter_host.h"

namespace fm {
namespace {

// The values are frame numbers of the clip nm1, so their order must match its frames.
enum CellState { kLocked = 1, kOpen, kCompleted };

constexpr const char* kGrid = "Dlevel_mc";

// Only whether a chapter is in the list counts. Older records may hold each many times over.
void dropRepeats(Array& list) {
  // The first of each stays in its place, so 1, 2, 2, 1, 3 becomes 1, 2, 3. The items go back into
  // the same Array, so whoever refers to it sees the shortened list.
  Array once;
  for (Value& item : list.items) once.pushOnce(std::move(item));
  list.items = std::move(once.items);
}

}  // namespace

ChapterSelection::ChapterSelection(Core& core, Services& services, Economy& economy,
                                   Promotions& promotions, ChapterHost& host)
    : core_(core),
      economy_(economy),
      promotions_(promotions),
      host_(host),
      lockedPanel_(core, services, economy, host) {
  core_.screens.bind(Screen::selectionLevel, [this] { enter(); });
  economy_.wallet.changed.connect(owner_, [this] { updateCoins1(); });
  core_.record.restored.connect(owner_, [this] { dropRepeats(*core_.record.arrWaitingRemove()); });
}

void ChapterSelection::gotoLevels() {
  MainRecord& record = core_.record;
  // This moves on by one chapter at most: with 7 and 8 both completed, 7 leads to 8. The last
  // chapter stays current, as no number follows it.
  if (isCompleted(record, record.ssst()) && record.ssst() < kChapterCount) record.ssst.add(1);
  caseLevel = caseOf(record.ssst()).number;
  record.caseEnter.set(caseLevel);
  host_.GameLoadfun();
}

void ChapterSelection::UnlockallLevels() {
  MainRecord& record = core_.record;
  for (int chapter = 1; chapter <= kChapterCount; ++chapter) {
    // pushOnce keeps repeated calls from growing the list by kChapterCount entries each time.
    record.arrWaitingRemove->pushOnce(chapter);
  }
  record.arrWaitingRemove.store();
  record.random_reward.store(true);
  // The record changes whatever screen is up, but drawing needs the grid, which is part of this
  // screen's view.
  if (!showing()) return;
  SimpleDemo1();
  lockedPanel_.hide();
}

void ChapterSelection::callBackFun(bool granted) {
  if (granted) {
    core_.record.arrWaitingRemove->pushOnce(core_.record.ssst());
    core_.record.arrWaitingRemove.store();
    core_.record.MainStorage();
    if (showing()) SimpleDemo1();
  }
  updateCoins1();
}

void ChapterSelection::prepare() const { core_.stage.prepare(kGrid); }

void ChapterSelection::enter() {
  const Owner& visit = core_.screens.visit();
  Element& view = core_.screens.show("selectionLevel");
  updateCoins1();
  wireStory(view);
  view["Homebtn"].onPress(visit, [this] { onclcikHomebtn2(); });
  view["mcearn"].onPress(visit, [this] { onclcikmcearn(); });
  wireMenuFooter(core_, promotions_, view);

  // levels() finds its element inside the grid added here, so nothing in enter() may call it
  // earlier.
  Element& levePanel = view["mMc2"].add(core_.getClass(kGrid));
  levePanel.gotoAndStop(shownCase().number);
  for (const auto& [name, step] : {std::pair{"upbtns", -1}, std::pair{"downbtns", 1}}) {
    Element& arrow = levels()[name];
    arrow.visible = shownCase().firstPage() != shownCase().lastPage();
    arrow.onClick(visit, [this, step = step] { levelupfun(step); });
  }
  core_.record.lastEnter.store(shownCase().number);
  core_.record.MainStorage();
  // The page has to be set before SimpleDemo1(), which takes the page number from this frame.
  levels().gotoAndStop(openingPage());
  SimpleDemo1();
}

void ChapterSelection::onclcikHomebtn2() {
  core_.sounds.btnSoundFun();
  core_.screens.go(Screen::MainLevel);
}

void ChapterSelection::onclcikmcearn() {
  core_.sounds.btnSoundFun();
  economy_.earnPanel.coinPanel();
}

void ChapterSelection::wireStory(Element& view) {
  const Owner& visit = core_.screens.visit();
  Element& story = view["Story"];
  // The flag is read before it is set, so the story opens by itself only while it is unread; later
  // the button brings it up.
  story.visible = !core_.record.StoryRead();
  core_.record.StoryRead.store(true);
  story["closeBtn"].onPress(visit, [&story] { story.visible = false; });
  view["Storybtn"].onPress(visit, [&story] { story.visible = true; });
}

void ChapterSelection::updateCoins1() {
  if (!showing()) return;
  const Element& view = core_.screens.view();
  view["TtxtCoins1"].setText(economy_.wallet.balanceText());
  view["keycountff.Ttxtkey"].setText(std::to_string(core_.record.NewTotalKeyCount()));
  view["keycountff"].visible = !core_.record.random_reward();
}

int ChapterSelection::openingPage() const {
  const Case& shown = shownCase();
  // The page of the last played chapter wins if this case holds it. Otherwise the page last drawn
  // for the case comes back, and the clamp moves a stored number outside the case to its nearest
  // page.
  const int lastPlayed = core_.record.lastEntryNo();
  if (lastPlayed == 0) return shown.firstPage();
  if (shown.holds(lastPlayed)) return pageOf(lastPlayed);
  return std::clamp((core_.record.*shown.pageField)(), shown.firstPage(), shown.lastPage());
}

void ChapterSelection::levelupfun(int step) {
  const int first = shownCase().firstPage();
  const int count = shownCase().lastPage() - first + 1;
  // On pages 4 to 6, a step back from 4 gives 4 + (0 - 1 + 3) % 3 = 6, and a step on from 6 gives
  // 4. Without the added count the remainder could be negative.
  levels().gotoAndStop(first + (levels().frame() - first + step + count) % count);
  SimpleDemo1();
}

void ChapterSelection::SimpleDemo1() {
  const int page = levels().frame();
  (core_.record.*shownCase().pageField).store(page);
  for (int place = 1; place <= kChaptersAPage; ++place) {
    // Page 3 draws chapters 11 to 15, at five to a page.
    drawCell((page - 1) * kChaptersAPage + place);
  }
}

void ChapterSelection::drawCell(int chapter) {
  const MainRecord& record = core_.record;
  const bool open = record.arrWaitingRemove->contains(chapter);
  Element& cell = levels()["a" + std::to_string(chapter)];
  cell.gotoAndStop(chapter);
  cell["amc.nm1"].gotoAndStop(isCompleted(record, chapter) ? kCompleted : open ? kOpen : kLocked);
  cell["amc.nnm1"].visible = !open;
  Element& stars = cell["amc.star"];
  // Frame 1 stands for no stars, so three stars show frame 4.
  stars.gotoAndStop(std::min(record.StarArray->get(chapter).toInt(), stars.frameCount()) + 1);
  cell["cLevel"].visible = chapter == record.lastEntryNo();
  cell.onPress(core_.screens.visit(), [this, chapter] { onclciklevePanel(chapter); });
}

void ChapterSelection::onclciklevePanel(int chapter) {
  if (economy_.earnPanel.visible()) return;
  // Stored before LoadCheck(), because the locked panel takes both the price and the chapter to
  // open from ssst.
  core_.record.ssst.store(chapter);
  LoadCheck(chapter);
}

void ChapterSelection::LoadCheck(int chapter) {
  if (core_.record.arrWaitingRemove->contains(chapter)) {
    host_.GameLoadfun();
  } else {
    core_.record.MainStorage();
    lockedPanel_.cantUsefun();
  }
}

}  // namespace fm
