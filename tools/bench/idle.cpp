#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "platform/desktop/folders.h"
#include "tools/bench/groups.h"

namespace fm {
namespace {

// What idle.sh prints: one "name figure" a line.
std::map<std::string, double> runIdleScript() {
  const std::string command = "xvfb-run -a -s '-screen 0 1920x1080x24' '" IDLE_SCRIPT "' '" +
                              std::filesystem::path(bundleFolder()).parent_path().string() + "'";
  const std::unique_ptr<FILE, int (*)(FILE*)> script(popen(command.c_str(), "r"), pclose);
  std::map<std::string, double> figures;
  std::array<char, 64> name{};
  double figure = 0;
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
    if (found == figures.end()) throw std::runtime_error("the real window could not be measured");
    return found->second;
  };
  report.check("the real window's resident memory on the still title screen", figure("resident"),
               "MB", 100);
  report.check("  of which anonymous", figure("anonymous"), "MB", 50);
  struct State {
    const char* name;
    const char* when;
    double share;
    double wakeUps;
  };
  for (const State& state : {State{"flurry", "on the title, its snow and music playing", 0.5, 31},
                             State{"title", "on the title once its snow is over", 0.5, 31},
                             State{"background", "in the background", 0.1, 2},
                             State{"still", "on a still screen with music", 0.3, 12}}) {
    const std::string name = state.name;
    report.check(std::string("its share of a core ") + state.when, figure(name + "-share"), "%",
                 state.share);
    Report::note("  of which its main thread's", figure(name + "-main-share"), "%");
    report.check("  wake-ups a second of all its threads", figure(name + "-wakeups"), "/s",
                 state.wakeUps);
    Report::note("  of which its main thread's", figure(name + "-main-wakeups"), "/s");
  }
}

}  // namespace fm
