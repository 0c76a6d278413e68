/*
 * Connects the buttons of shared symbols to the app and fills in their prices. wire() binds a
 * table of button names to host operations, and wirePanel() uses it for the buttons found on both
 * the menu panel and the completion panel. The bindings belong to scene.run.
 */
#include "chapter/common_code.h"

#include "economy/helps.h"

namespace fm::CommonCode {
namespace {

using HostOperation = void (ChapterHostInterface::*)();

// Each handler keeps a pointer to the host and a member function, so the host must outlive the
// bindings. Names may be dotted paths into nested clips.
void wire(Scene& scene, Element& symbol,
          std::initializer_list<std::pair<const char*, HostOperation>> buttons) {
  for (const auto& [name, operation] : buttons) {
    symbol[name].onPress(scene.run, std::bind_front(operation, &scene.host));
  }
}

// The buttons that the menu and the completion panel have in common.
void wirePanel(Scene& scene, Element& panel, const char* replayButton) {
  wire(scene, panel,
       {{"Home_btn", &ChapterHostInterface::MainMenu},
        {replayButton, &ChapterHostInterface::playagnfun},
        {"contactbtn", &ChapterHostInterface::support_btnFun}});
  panel["sharebtn"].onPress(scene.run, [&scene] { scene.core.links.share_btnFun(); });
}

}  // namespace

// The chapter number is read once, so the number shown and the walkthrough price stay as they were
// at wiring. The walkthrough can be bought from the bar or from the menu, and both buttons lead to
// the same operation.
void wireDisplay(Scene& scene, Element& display) {
  const int chapter = scene.core.record.ssst();
  display["num"].setArgument(std::to_string(chapter));
  display["wtxt._txt"].setText(
      std::to_string(WalkthroughHelp::REQUIRED_WALKTHROUGH_COINS(chapter)));
  wirePanel(scene, display["menuPanel"], "resetbtn");
  wire(scene, display,
       {{"walk_btn", &ChapterHostInterface::deductWalkthroughCoins},
        {"menuPanel.walkthroughmc", &ChapterHostInterface::deductWalkthroughCoins},
        {"menuPanel.Earn_btn", &ChapterHostInterface::coinPanel},
        {"menuPanel.langbtn", &ChapterHostInterface::langfun}});
}

void wireCompletion(Scene& scene, Element& panel) { wirePanel(scene, panel, "playagnbtn1"); }

// Below 10 completed chapters the label is -2, from 10 to 49 it is -4 and from 50 on -8. Only the
// text is set here; nothing is charged.
void showSkipPrice(const Scene& scene, Element& button) {
  const int completed = scene.core.record.LearderValue();
  button["NMC.Svalue"].setText(completed >= 50 ? "-8" : completed >= 10 ? "-4" : "-2");
}

}  // namespace fm::CommonCode
