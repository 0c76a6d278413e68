/*
 * Times the frames of whole playthroughs and reports them beside their budgets. measureFrames
 * plays the game several times in one process, keeps the frames of each run and passes them to the
 * checks, where run 0 stands for the first showing and the later ones for warm screens. Still
 * scenes are then repainted in a game of their own. Last, the program starts itself again on one
 * core with the group "busiest", which ends in measureBusiest, and the exit status of that child
 * is folded into the report.
 */
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "platform/desktop/cores.h"
#include "tools/bench/frame_meter.h"
#include "tools/bench/game.h"
#include "tools/bench/groups.h"
#include "tools/bench/measure.h"
#include "tools/bench/tour.h"
#include "tools/driver/chapter_one_player.h"

namespace fm {
namespace {

// About 41.7 ms.
constexpr double kDisplayFrame = 1000.0 / 24;
// The first is a fresh process's: its fonts are cold and its picture cache empty, as a player
// meets them after an install or a launch. The others show the same screens warm.
constexpr int kPlaythroughs = 4;

using Frames = std::vector<Frame>;

// Also the longest that chapter 1 ran past its bounds in them, in milliseconds.
std::vector<Frames> playThroughs(Report& report, double& pastBounds) {
  std::vector<Frames> runs;
  for (int run = 0; run < kPlaythroughs; ++run) {
    Game game;
    // Declared after the game, so it is destroyed before the driver that it refers to.
    const FrameMeter meter(game.driver);
    playThrough(game.driver);
    // VmHWM is the process's high-water mark and does not fall by itself, so it is read after the
    // first run, before the later ones can raise it.
    if (run == 0) report.check("peak memory over a playthrough", memory("VmHWM"), "MB", 120);
    // Read while this run's game still lives. The caller starts the figure at 0, and the highest
    // of all runs stays.
    pastBounds =
        std::max(pastBounds, game.driver.app().core.frameWatch.longestHeld("FM_1").pastBounds);
    runs.emplace_back();
    for (const auto& [moment, frame] : meter.frames) runs.back().push_back(frame);
  }
  return runs;
}

// Gathers the frames of one kind from the runs in [first, end): 0 and 1 take the first showing
// alone, 1 and the number of runs take the warm ones.
Frames ofKind(const std::vector<Frames>& runs, std::size_t first, std::size_t end,
              Frame::Kind kind) {
  Frames frames;
  for (std::size_t run = first; run < end; ++run) {
    std::ranges::copy_if(runs[run], std::back_inserter(frames),
                         [kind](const Frame& frame) { return frame.kind == kind; });
  }
  return frames;
}

// Takes its own copy, as nth_element reorders it. An even count gives the upper of the two middle
// figures: 1, 2, 3, 4 gives 3. No figures give 0.
double median(std::vector<double> figures) {
  if (figures.empty()) return 0;
  const auto middle = figures.begin() + static_cast<std::ptrdiff_t>(figures.size() / 2);
  std::ranges::nth_element(figures, middle);
  return *middle;
}

// The worst beside `budget` and, where `withMedian`, the median beside half of it.
void checkTimes(Report& report, const std::string& what, const Frames& frames, double budget,
                bool withMedian) {
  // The maximum of an empty range is undefined, and a kind of frame that never occurred must not
  // pass as one within its budget.
  if (frames.empty()) throw std::runtime_error("the playthrough had no " + what);
  const Frame& worst = std::ranges::max(frames, {}, &Frame::total);
  report.check(what + ", worst (" + worst.place + ')', worst.total, "ms", budget);
  Report::note("  of which painting, with its decoding", worst.painting, "ms");
  if (!withMedian) return;
  // May be another frame than the worst, whose total can be high through the app's work instead of
  // its painting.
  const Frame& slowest = std::ranges::max(frames, {}, &Frame::painting);
  Report::note("  the longest painting of one (" + slowest.place + ')', slowest.painting, "ms");
  std::vector<double> totals;
  std::ranges::transform(frames, std::back_inserter(totals), &Frame::total);
  report.check(what + ", median of " + std::to_string(frames.size()), median(totals), "ms",
               budget / 2);
}

void checkChanges(Report& report, const std::vector<Frames>& runs) {
  const std::size_t all = runs.size();
  const Frames first = ofKind(runs, 0, 1, Frame::Kind::Change);
  checkTimes(report, "change of screen or view, first showing", first, kDisplayFrame, true);
  // The check above names the worst frame alone; these notes name each one that is over, so that
  // every slow place can be found from one run.
  for (const Frame& frame : first) {
    if (frame.total > kDisplayFrame)
      Report::note("  over budget: to " + frame.place, frame.total, "ms");
  }
  checkTimes(report, "change of screen or view, warm", ofKind(runs, 1, all, Frame::Kind::Change),
             kDisplayFrame, true);
  checkTimes(report, "other frame, as when a panel opens, first showing",
             ofKind(runs, 0, 1, Frame::Kind::Ordinary), kDisplayFrame, false);
  checkTimes(report, "other frame, as when a panel opens, warm",
             ofKind(runs, 1, all, Frame::Kind::Ordinary), kDisplayFrame, false);
  // An opening is allowed five display frames, about 208 ms, and has no median check.
  checkTimes(report, "opening chapter 1, first showing",
             ofKind(runs, 0, 1, Frame::Kind::ChapterOpening), 5 * kDisplayFrame, false);
  checkTimes(report, "opening chapter 1, warm", ofKind(runs, 1, all, Frame::Kind::ChapterOpening),
             5 * kDisplayFrame, false);
}

// Chapter 1 is watched as a downloaded chapter is, and must never come near being stopped.
void checkWatchMargin(Report& report, const std::vector<Frames>& runs, double pastBounds) {
  double longest = 0;
  for (const Frames& frames : runs) {
    for (const Frame& frame : frames) {
      // Takes frames of every kind from all runs, the chapter's opening among them, since its
      // scene is already stored when the frame is made.
      if (frame.inChapter) longest = std::max(longest, frame.total);
    }
  }
  report.check("chapter 1's longest frame, beside a slow turn of the frame watch", longest, "ms",
               FrameWatch::kSlowTurn);
  // How many times the longest frame fits into a slow turn; below 1, the check above has failed
  // too.
  Report::note("  its margin", FrameWatch::kSlowTurn / longest, "times");
  report.check("chapter 1's longest run of frames past its bounds", pastBounds, "ms",
               FrameWatch::kHeldFor);
}

// A label for the report: any count of cores but one, and a mask that cannot be read, gives "all
// cores".
std::string onCores() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  const bool pinned = sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) == 1;
  return pinned ? "one core" : "all cores";
}

// The frame in which `figure` was highest.
Frame highest(const std::vector<Frames>& runs, double Frame::*figure) {
  Frame found;
  for (const Frames& frames : runs) {
    for (const Frame& frame : frames) {
      // Starts from a Frame of zeros and compares strictly, so the earliest of equal frames wins,
      // and a figure that never rose above 0 leaves `place` empty.
      if (frame.*figure > found.*figure) found = frame;
    }
  }
  return found;
}

// What the dearest frame decoded and the fullest held, beside what the painter allows a frame.
void checkDecoding(Report& report, const std::vector<Frames>& runs) {
  const Frame dearest = highest(runs, &Frame::decoding);
  // The painter's limits are in bytes; both sides are brought to MB of a million bytes.
  report.check("decoding in one frame, in MB of a plain JPEG (" + dearest.place + ')',
               dearest.decoding, "MB", static_cast<double>(Sprites::kDecodingEachFrame) / 1e6);
  const Frame fullest = highest(runs, &Frame::held);
  report.check("pictures held after one frame (" + fullest.place + ')', fullest.held, "MB",
               static_cast<double>(Sprites::kMostHeld) / 1e6);
}

// What content made and drew at its most, beside what the stage allows a package.
void checkContent(Report& report, const std::vector<Frames>& runs) {
  const Frame fullest = highest(runs, &Frame::elements);
  report.check("live elements of one package (" + fullest.place + ')', fullest.elements, "",
               static_cast<double>(Stage::kMostElements));
  const Frame widest = highest(runs, &Frame::screenfuls);
  report.check("area that one package's elements cover in a frame (" + widest.place + ')',
               widest.screenfuls, "screenfuls", Stage::kMostScreenfuls);
  const Frame wordiest = highest(runs, &Frame::laidOut);
  report.check(
      "texts laid out in a frame, each once for every size it may take (" + wordiest.place + ')',
      wordiest.laidOut, "KiB", static_cast<double>(Sprites::kLaidOutEachFrame) / 1024);
}

void checkBusiest(Report& report, const std::vector<Frames>& runs) {
  Report::note("one full-screen opaque copy, on " + onCores(), fullScreenCopyTime(), "ms");
  Frame busiest;
  for (const Frames& frames : runs) {
    // Frames that were not repainted hold 0 in `whole` and lose to any that were. Each run must
    // hold at least one frame, as the inner maximum has no value for an empty range.
    busiest = std::max(busiest, std::ranges::max(frames, {}, &Frame::whole),
                       [](const Frame& a, const Frame& b) { return a.whole < b.whole; });
  }
  report.check("busiest frame wholly repainted on " + onCores() + " (" + busiest.place + ')',
               busiest.whole, "copies", 15);
}

// A full repaint of what the app shows now, in full-screen copies: as it is first shown, and once
// it has kept still for a few frames.
void checkRepaintOfStill(Report& report, Driver& driver, const std::string& what) {
  // A painter of its own starts with no still layer, whatever was painted before.
  Painter painter(1920, 1080, driver.runtime().journal, paintingWorkers());
  const DrawList list = driver.runtime().stage.drawList();
  const auto repaint = [&] {
    painter.invalidate();
    painter.paint(list);
  };
  // Painted once untimed, so that a new painter's first work on these pictures stays out of the
  // figure.
  painter.paint(list);
  // Must be measured before the loop below, which paints the unchanged list often enough for the
  // still layer to form.
  const double firstShown = inCopies(repaint);
  for (unsigned frame = 0; frame < Painter::kStillFrames; ++frame) painter.paint(list);
  // One untimed repaint with the layer in place, so that the timed ones all start alike.
  repaint();
  report.check("full repaint of " + what + " on " + onCores(), inCopies(repaint), "copies", 3);
  Report::note("  the same as first shown, before its still layer forms", firstShown, "copies");
}

void checkStillScenes(Report& report) {
  Game game;
  passFirstLaunch(game.driver);
  game.driver.wait(5000);
  checkRepaintOfStill(report, game.driver, "the still title screen");
  ChapterOnePlayer player(game.driver);
  // The same game goes on from the title into the chapter, so the title has to be measured first.
  player.enter();
  player.clearTheWay();
  game.driver.wait(5000);
  checkRepaintOfStill(report, game.driver, "chapter 1's still first room");
}

// This program again, on the core that this one runs on now.
void measureBusiestOnOneCore(Report& report) {
  // The child prints to the same output. Lines still in this process's buffer would otherwise
  // appear after the child's.
  std::fflush(stdout);
  const int core = sched_getcpu();
  const pid_t child = fork();
  if (child == 0) {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    CPU_SET(core, &cores);
    // The affinity mask survives execl, so the new program runs on this core from its start, and
    // onCores() there finds one core.
    if (sched_setaffinity(0, sizeof cores, &cores) == 0) {
      execl("/proc/self/exe", "frostmere-bench", "busiest", nullptr);
    }
    // Reached when the pinning failed or execl returned, which it does only on failure. _exit
    // leaves the parent's exit handlers and copied buffers alone.
    _exit(127);
  }
  int status = 0;
  // The program exits 0 when all budgets are met and 1 when one is missed, both of which are valid
  // results. A higher status, such as 2 for an error or 127 from above, or an end by a signal
  // means that nothing reliable was measured.
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) > 1) {
    throw std::runtime_error("the run on one core failed");
  }
  // A miss in the child counts as one here, and an earlier miss is kept.
  report.missed = report.missed || WEXITSTATUS(status) != 0;
}

}  // namespace

void measureFrames(Report& report) {
  // The times of a change of screen rise with what else the machine runs.
  Report::note("load of the machine before the playthroughs", loadAverage(), "");
  double pastBounds = 0;
  const std::vector<Frames> runs = playThroughs(report, pastBounds);
  Report::note("load of the machine after them", loadAverage(), "");
  checkChanges(report, runs);
  checkWatchMargin(report, runs, pastBounds);
  checkDecoding(report, runs);
  checkContent(report, runs);
  checkBusiest(report, runs);
  checkStillScenes(report);
  measureBusiestOnOneCore(report);
}

// One playthrough is put into a list of one run, so that checkBusiest serves both groups. It
// starts no further process, which keeps the run on one core from starting itself again.
void measureBusiest(Report& report) {
  Game game;
  const FrameMeter meter(game.driver);
  playThrough(game.driver);
  std::vector<Frames> runs(1);
  for (const auto& [moment, frame] : meter.frames) runs.back().push_back(frame);
  checkBusiest(report, runs);
  checkStillScenes(report);
}

}  // namespace fm
