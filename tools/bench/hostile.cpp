// Plays every row of the hostile packages' table, each in a child process of the game's tests so
// that each row's peak memory is its own, and prints what the row cost beside its budgets. The
// rows are those that the tests list, so that rows added to the table are measured too.

#include <sched.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/desktop/folders.h"
#include "tests/support/scratch_folder.h"
#include "tools/bench/groups.h"

namespace fm {
namespace {

constexpr char kSuite[] = "Packages/Hostile.";

struct Budget {
  const char* name;  // as the row writes it
  const char* what;
  const char* unit;
  double scale;  // from what the row writes to the unit
  double most;
};

// A frame as the display wants it, on all cores; twice that on one, where nothing runs beside the
// app's own thread. A row may write what the app's start writes (the promotion
// packages, about 0.4 MB) and its files at their largest (1 MiB for the main record, 4 MiB for a
// level file) once over. What the window prints of its errors is a minute's at most for each of
// the row's two starts. Its requests are the dozen of a start, the analytics of some busy seconds
// (20 events a second at most) and a few downloads. Its memory is the test process's, which holds
// the loopback server too, with its copies of whatever hostile answers it sends to the two starts
// of a row: it may reach what the table itself allows.
constexpr Budget kBudgets[] = {
    {"frame", "its longest step of the app, on all cores", "ms", 1, 100},
    {"bytes", "its bytes written", "MB", 1e-6, 6},
    {"requests", "its requests to the server", "", 1, 200},
    {"peak", "its peak memory, with the loopback server's", "MB", 1, 400},
    {"printed", "what the window would print of its errors", "KiB", 1.0 / 1024, 128},
};
constexpr Budget kOnOneCore{"frame", "its longest step of the app, on one core", "ms", 1, 200};

// The program's command line, pinned to `core` when there is one.
std::string pinned(const std::string& command, std::optional<int> core) {
  return core ? "taskset -c " + std::to_string(*core) + ' ' + command : command;
}

std::string testProgram() {
  return (std::filesystem::path(bundleFolder()).parent_path() / "game_tests").string();
}

std::string output(const std::string& command) {
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string text;
  std::array<char, 4096> chunk{};
  while (pipe && std::fgets(chunk.data(), chunk.size(), pipe.get())) text += chunk.data();
  return text;
}

// The tests' own listing: the suite's line, then one indented line for each row; of those, the
// rows whose names hold one of `chosen`, unless it is empty.
std::vector<std::string> rows(const std::vector<std::string>& chosen) {
  std::istringstream listing(
      output("'" + testProgram() + "' --gtest_list_tests --gtest_filter='" + kSuite + "*'"));
  std::vector<std::string> names;
  for (std::string line; std::getline(listing, line);) {
    if (!line.starts_with("  ")) continue;
    const std::string name = line.substr(2, line.find(' ', 2) - 2);
    if (chosen.empty() || std::ranges::any_of(chosen, [&](const std::string& part) {
          return name.find(part) != std::string::npos;
        })) {
      names.push_back(name);
    }
  }
  return names;
}

struct Played {
  bool passed = false;
  std::map<std::string, double> figures;
};

Played play(const std::string& row, const std::string& figures, std::optional<int> core) {
  std::filesystem::remove(figures);
  const std::string command =
      "FM_HOSTILE_FIGURES='" + figures + "' " +
      pinned("'" + testProgram() + "' --gtest_filter='" + kSuite + row + "'", core) +
      " > /dev/null 2>&1";
  Played played{.passed = std::system(command.c_str()) == 0};
  std::ifstream file(figures);
  std::string name;
  double figure = 0;
  while (file >> name >> figure) played.figures[name] = figure;
  return played;
}

void checkFigure(Report& report, const std::string& row, const Played& played,
                 const Budget& budget) {
  const auto found = played.figures.find(budget.name);
  if (found == played.figures.end()) throw std::runtime_error(row + " gave no figures");
  report.check(std::string("  ") + budget.what, found->second * budget.scale, budget.unit,
               budget.most);
}

}  // namespace

std::vector<std::string> hostileRows;

void measureHostile(Report& report) {
  const ScratchFolder folder;
  const std::vector<std::string> names = rows(hostileRows);
  if (names.empty()) throw std::runtime_error("no row of the hostile table was listed");
  const std::string figures = folder.path() + "/figures";
  const int core = sched_getcpu();
  for (const std::string& row : names) {
    std::printf("%s\n", row.substr(row.find('/') + 1).c_str());
    const Played played = play(row, figures, std::nullopt);
    if (!played.passed) report.check("  its test failed", 1, "", 0);
    for (const Budget& budget : kBudgets) checkFigure(report, row, played, budget);
    const Played alone = play(row, figures, core);
    if (!alone.passed) report.check("  its test failed on one core", 1, "", 0);
    checkFigure(report, row, alone, kOnOneCore);
  }
}

}  // namespace fm
