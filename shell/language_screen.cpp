/*
 * Shows the language buttons and applies a choice at once, so the screen itself changes language
 * while it is open. Leaving it localizes the rest of the stage, then returns to the loaded chapter
 * or, without one, goes to the title screen.
 */
#include "shell/language_screen.h"

#include "core/language.h"
#include "services/services.h"

namespace fm {
namespace {

// Index 3 gives the button name "l3".
std::string buttonOf(int index) { return 'l' + std::to_string(index); }

}  // namespace

LanguageScreen::LanguageScreen(Core& core, Services& services) : core_(core), services_(services) {
  core_.screens.bind(Screen::LangBg, [this] { LanguageSelect(); });
}

void LanguageScreen::LanguageSelect() {
  const Owner& visit = core_.screens.visit();
  Element& view = core_.screens.show("languagepanel_mc1");
  for (int index = 1; index <= kLanguageCount; ++index) {
    view[buttonOf(index)].onClick(visit, [this, index] { selectLanguageFun(index); });
  }
  view["Titlecontinue"].onClick(visit, [this] { Titlecontinuefun1(); });
  // Langstr is trusted only from 1 to kLanguageCount; with 0, for example, the mark falls on the
  // button of the stored Language.
  const int chosen = Value(core_.record.Langstr()).toInt();
  mark(chosen >= 1 && chosen <= kLanguageCount ? chosen : languageIndex(core_.record.Language()));
}

void LanguageScreen::selectLanguageFun(int index) {
  MainRecord& record = core_.record;
  // Buttons count from 1 and the index is used unshifted, so element 0 of LanguageArray is never
  // chosen here.
  record.Language.store(std::string(LanguageArray.at(index)));
  record.str3.store(index);
  record.Langstr.set(std::to_string(index));
  record.Langstr.storeAs(index);
  // Comes after the new Language is stored and before localize, which redraws the texts of this
  // view.
  core_.applyLanguage();
  core_.sounds.btnSoundFun();
  mark(index);
  core_.screens.view().localize();
}

void LanguageScreen::mark(int index) {
  for (int each = 1; each <= kLanguageCount; ++each) {
    core_.screens.view()[buttonOf(each)].gotoAndStop(each == index ? 2 : 1);
  }
}

void LanguageScreen::Titlecontinuefun1() {
  core_.sounds.btnSoundFun();
  // The panels that outlive screens, those that are open now among them.
  core_.stage.root().localize();
  if (core_.chapter.loaded()) {
    chapterReturns.emit();
    services_.analytics.logLanguageEvent(core_.record.Language());
  } else {
    core_.screens.go(Screen::Title);
  }
  services_.cloud.CheckNetBeforeSave();
}

}  // namespace fm
