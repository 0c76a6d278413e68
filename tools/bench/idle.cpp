/*
 * Measures the real window from outside, through a script run on a virtual X screen of 1920 x
 * 1080. The script's lines are read into a map from name to figure, and measureIdleWindow looks up
 * the names it expects and sets them beside their budgets.
 */
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "platform/desktop/folders.h"
#include "tools/bench/groups.h"

namespace fm {
namespace {

// What idle.sh prints: one "name figure" a line.
std::map<std::string, double> runIdleScript() {
  // IDLE_SCRIPT is a string literal given at build time, joined to its neighbours by the compiler.
  // The script gets the folder above the bundle as its argument.
  const std::string command = "xvfb-run -a -s '-screen 0 1920x1080x24' '" IDLE_SCRIPT "' '" +
                              std::filesystem::path(bundleFolder()).parent_path().string() + "'";
  // pclose also waits for the script to end; it is not called when popen gave null.
  const std::unique_ptr<FILE, int (*)(FILE*)> script(popen(command.c_str(), "r"), pclose);
  std::map<std::string, double> figures;
  std::array<char, 64> name{};
  double figure = 0;
  // 63 characters and the terminator fill `name`. Reading stops at the end or at the first text
  // that is not a name and a number.
  while (script && std::fscanf(script.get(), "%63s %lf", name.data(), &figure) == 2) {
    figures[name.data()] = figure;
  }
  return figures;
}

}  // namespace

void measureIdleWindow(Report& report) {
  const std::map<std::string, double> figures = runIdleScript();
  const auto figure = [&figures](const std::string& name) {
    const auto found = figures.find(name);
    // The script's exit status is not looked at, so a run that failed shows here, as a figure that
    // is absent.
    if (found == figures.end()) throw std::runtime_error("the real window could not be measured");
    return found->second;
  };
  report.check("the real window's resident memory on the still title screen", figure("resident"),
               "MB", 100);
  report.check("  of which anonymous", figure("anonymous"), "MB", 50);
  struct State {
    const char* name;
    const char* when;
    // None for what is not at rest.
    std::optional<double> share;
    std::optional<double> wakeUps;
  };
  // While the title's snow falls, its first 20 s, it draws every frame: an animation, shown for
  // comparison with the title at rest.
  for (const State& state :
       {State{"flurry", "on the title while its snow falls, drawn every frame", {}, {}},
        State{"title", "at rest on the title, once its snow is over", 0.5, 31},
        State{"background", "in the background", 0.1, 2},
        State{"still", "on a still screen with music", 0.3, 12}}) {
    // The prefix of the state's four figures: "title" reads title-share, title-main-share,
    // title-wakeups and title-main-wakeups.
    const std::string name = state.name;
    const auto line = [&report](const std::string& what, double figure, const char* unit,
                                std::optional<double> budget) {
      // Without a budget the figure is printed but cannot count as missed.
      budget ? report.check(what, figure, unit, *budget) : Report::note(what, figure, unit);
    };
    line(std::string("its share of a core ") + state.when, figure(name + "-share"), "%",
         state.share);
    Report::note("  of which its main thread's", figure(name + "-main-share"), "%");
    line("  wake-ups a second of all its threads", figure(name + "-wakeups"), "/s", state.wakeUps);
    Report::note("  of which its main thread's", figure(name + "-main-wakeups"), "/s");
  }
}

}  // namespace fm
