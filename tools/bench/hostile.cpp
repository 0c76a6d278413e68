// Plays every row of the hostile packages' table, each in a child process of the game's tests so
// that each row's peak memory is its own, and prints what the row cost beside its budgets. The
// rows are those that the tests list, so that rows added to the table are measured too.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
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

// A frame as the display wants it. A row may write what the app's start writes (the promotion
// packages, about 0.4 MB) and its files at their largest (1 MiB for the main record, 4 MiB for a
// level file) once over. What the window prints of its errors is a minute's at most for each of
// the row's two starts. Its requests are the dozen of a start, the analytics of some busy seconds
// (20 events a second at most) and a few downloads. Its memory is the test process's, which holds
// the loopback server too, with its copies of whatever hostile answers it sends to the two starts
// of a row: it may reach what the table itself allows.
constexpr Budget kBudgets[] = {
    {"frame", "its longest step of the app", "ms", 1, 100},
    {"bytes", "its bytes written", "MB", 1e-6, 6},
    {"requests", "its requests to the server", "", 1, 200},
    {"peak", "its peak memory, with the loopback server's", "MB", 1, 400},
    {"printed", "what the window would print of its errors", "KiB", 1.0 / 1024, 128},
};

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

// The tests' own listing: the suite's line, then one indented line for each row. FM_HOSTILE_ROWS,
// a pattern of the tests' filter such as "*Voices*", keeps only the rows that it names.
std::vector<std::string> rows() {
  const char* chosen = std::getenv("FM_HOSTILE_ROWS");
  const std::string pattern = chosen ? std::string("*/") + chosen : "*";
  std::istringstream listing(output("'" + testProgram() + "' --gtest_list_tests --gtest_filter='" +
                                    kSuite + pattern + "'"));
  std::vector<std::string> names;
  for (std::string line; std::getline(listing, line);) {
    if (line.starts_with("  ")) names.push_back(line.substr(2, line.find(' ', 2) - 2));
  }
  return names;
}

struct Played {
  bool passed = false;
  std::map<std::string, double> figures;
};

Played play(const std::string& row, const std::string& figures) {
  const std::string command = "FM_HOSTILE_FIGURES='" + figures + "' '" + testProgram() +
                              "' --gtest_filter='" + kSuite + row + "' > /dev/null 2>&1";
  Played played{.passed = std::system(command.c_str()) == 0};
  std::ifstream file(figures);
  std::string name;
  double figure = 0;
  while (file >> name >> figure) played.figures[name] = figure;
  return played;
}

}  // namespace

void measureHostile(Report& report) {
  const ScratchFolder folder;
  const std::vector<std::string> names = rows();
  if (names.empty()) throw std::runtime_error("the hostile table could not be listed");
  for (const std::string& row : names) {
    const std::string figures = folder.path() + "/figures";
    std::filesystem::remove(figures);
    const Played played = play(row, figures);
    std::printf("%s\n", row.substr(row.find('/') + 1).c_str());
    if (!played.passed) report.check("  its test failed", 1, "", 0);
    for (const Budget& budget : kBudgets) {
      const auto found = played.figures.find(budget.name);
      if (found == played.figures.end()) throw std::runtime_error(row + " gave no figures");
      report.check(std::string("  ") + budget.what, found->second * budget.scale, budget.unit,
                   budget.most);
    }
  }
}

}  // namespace fm
