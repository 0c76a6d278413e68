/*
 * Feeds command lines to one Commands object over an app that stands at its title screen, and
 * looks for a fragment in each answer. The rows share that session, so their order matters:
 * btnMute is refused as not shown until the touch row, and quitting comes next to last because the
 * app has ended for what follows.
 */
#include "tests/game/game_test.h"
#include "tools/driver/commands.h"

namespace fm {
namespace {

class DriverCommands : public GameTest {};

TEST_F(DriverCommands, AnswerEveryLineAndTapOnlyWhatAPlayerCould) {
  // The first `events` row takes the noted sound with it, which is why the same command then
  // answers an empty list.
  const std::pair<const char*, const char*> script[] = {
      {"get screen", R"({"ok":true,"value":"Title"})"},
      {"get scene", R"({"ok":true,"value":null})"},
      {"get field nameStr", R"("value":"PLAYER001")"},
      {"get field nothing", R"("value":null)"},
      {"get text title_screen.name_txt", R"("value":"PLAYER001")"},
      {"get visible name_txt.title_screen", R"("value":false)"},
      {"tap btnMute", R"({"ok":false,"error":"btnMute is not shown)"},
      {"tap VerTxt", "takes no input"},
      {"type x", "no input text"},
      {"touch 764 36", R"("ok":true)"},
      {"tap start_mc", "is covered"},
      {"targets", R"(settingPanels_mc.btnMute")"},
      {"drag btnMute close_btn", R"("ok":true)"},
      {"get frame btnMute", R"("value":2)"},
      {"events", R"({"kind":"sound","name":"arrowsnd",)"},
      {"events", R"("value":[])"},
      {"until hidden btnMute", "timed out"},
      {"wait soon", "not a number"},
      {"touch 1", "two arguments"},
      {"shot /nowhere/shot.png", "cannot write"},
      {"dance", "unknown command"},
      {"tap quit_it", R"("ok":true)"},
      {"wait 1", "the app has ended"}};
  reachTitle();
  const Commands commands(*this, 160, 90);
  for (const auto& [line, expected] : script) {
    EXPECT_THAT(commands.answer(line), testing::HasSubstr(expected)) << line;
  }
}

}  // namespace
}  // namespace fm
