// frostmere-bench: speed and memory, each figure beside its budget. Fails when one is missed.

#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "platform/desktop/heap.h"
#include "tools/bench/groups.h"

namespace {

using namespace fm;

// One choice of the command line. printHelp prints `name` through data(), so it must come from a
// literal, which ends in a null character.
struct Group {
  std::string_view name;
  void (*measure)(Report&);
  const char* what;
};

// The order here is that of the help and of a run of all groups. Further lines of a text are
// indented by 11 spaces, the width of "  %-8s " in printHelp, so a name longer than 8 characters
// would break the columns.
constexpr Group kGroups[] = {
    {"frames", measureFrames,
     "every frame of four playthroughs at 1920 x 1080: the changes of screen on their first\n"
     "           showing after a launch and warm, the busiest frame on all cores and on one, a\n"
     "           still screen's full repaint, the most that one package makes, draws and lays\n"
     "           out beside its bounds, and the peak memory of a playthrough (1 to 2 min)"},
    {"busiest", measureBusiest,
     "the busiest frame of one playthrough and a still screen's full repaint, on the cores\n"
     "           that this process may use; 'frames' runs it on one core (10 to 40 s)"},
    {"writes", measureWrites,
     "the durable write of the main record, against a bare write of the same bytes\n"
     "           (about 70 s)"},
    {"rounds", measureRounds,
     "the heap's growth over 200 rounds of chapter 1, and the frames drawn on a still screen\n"
     "           (about 35 s)"},
    {"idle", measureIdleWindow,
     "the real window under xvfb-run: its memory on the title screen, its share of a core\n"
     "           and its wake-ups on the title while its snow falls and at rest after it, in\n"
     "           the background and on a still screen (about 85 s)"},
    {"hostile", measureHostile,
     "each row of the hostile packages' table in a process of its own, on all cores and\n"
     "           again on one: its longest step of the app, its bytes written, its requests\n"
     "           and its peak memory. Further words choose the rows whose names hold one of\n"
     "           them (about 2 min for all)"},
    {"packages", measurePackages,
     "opening the largest package allowed, and refusing one whose zip has the zip library\n"
     "           search its directory over and over (about 5 s)"},
};

void printHelp() {
  std::puts(
      "Usage: frostmere-bench [GROUP [WORD...]]\n"
      "Measures speed and memory and prints each figure beside its budget. Without a GROUP it\n"
      "measures all but 'busiest', which 'frames' runs itself. It exits 1 when a budget is\n"
      "missed. It wants an otherwise idle machine.\n");
  for (const Group& group : kGroups) {
    std::printf("  %-8s %s\n", group.name.data(), group.what);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Comes before any group runs, so that all of them are measured with the same heap settings.
  tuneHeapForPictures();
  const std::string_view chosen = argc > 1 ? argv[1] : "";
  // Choosing "hostile" means argc is at least 2, so the range is valid; with no further words it
  // is empty, which selects every row.
  if (chosen == "hostile") hostileRows.assign(argv + 2, argv + argc);
  if (chosen == "--help" || chosen == "-h") {
    printHelp();
    return 0;
  }
  Report report;
  bool measured = false;
  try {
    for (const Group& group : kGroups) {
      // Without a choice this skips just 'busiest', which would otherwise be measured twice; with
      // one, it skips every group of another name.
      if (chosen.empty() ? group.name == "busiest" : group.name != chosen) continue;
      group.measure(report);
      measured = true;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    // 2 says that measuring failed, apart from 1 for a missed budget. The one-core run in 'frames'
    // relies on this difference, so the codes must change together.
    return 2;
  }
  // No group bore the chosen name.
  if (!measured) {
    std::fputs("Usage: frostmere-bench [GROUP]; see --help\n", stderr);
    return 2;
  }
  return report.missed ? 1 : 0;
}
