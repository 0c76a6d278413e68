// frostmere-bench: speed and memory, each figure beside its budget. Fails when one is missed.

#include <cstdio>
#include <filesystem>

#include "platform/desktop/cores.h"
#include "platform/desktop/file_storage.h"
#include "platform/desktop/folders.h"
#include "platform/desktop/heap.h"
#include "tests/support/scratch_folder.h"
#include "tools/bench/frame_meter.h"
#include "tools/bench/measure.h"
#include "tools/bench/tour.h"

namespace {

using namespace fm;

constexpr double kDisplayFrame = 1000.0 / 24;
constexpr int kRepeats = 3;

struct Report {
  static void note(const std::string& what, double figure, const char* unit) {
    std::printf("%-62s %8.2f %s\n", what.c_str(), figure, unit);
  }
  void check(const std::string& what, double figure, const char* unit, double budget) {
    const bool met = figure <= budget;
    std::printf("%-62s %8.2f %-7s budget %6.1f  %s\n", what.c_str(), figure, unit, budget,
                met ? "ok" : "MISS");
    missed = missed || !met;
  }
  bool missed = false;
};

// A first launch, offline, that keeps its progress in a real folder.
struct Game {
  Game() {
    driver.storage = &storage;
    driver.desktop.adverts = false;
    driver.epochAtStart = 1'766'577'600'000;
    driver.start();
  }
  ScratchFolder folder;
  FileStorage storage{folder.path()};
  Driver driver;
};

// Each frame of a playthrough at its best of several runs, which leaves out the machine's hiccups.
std::vector<Frame> playedFrames(Report& report) {
  std::map<std::pair<double, int>, Frame> best;
  for (int run = 0; run < kRepeats; ++run) {
    Game game;
    const FrameMeter meter(game.driver);
    playThrough(game.driver);
    if (run == 0) report.check("peak memory over a playthrough", memory("VmHWM"), "MB", 150);
    for (const auto& [moment, frame] : meter.frames) {
      Frame& kept = best.try_emplace(moment, frame).first->second;
      for (const auto time : {&Frame::total, &Frame::whole}) {
        kept.*time = std::min(kept.*time, frame.*time);
      }
    }
  }
  std::vector<Frame> frames;
  frames.reserve(best.size());
  for (const auto& [moment, frame] : best) frames.push_back(frame);
  return frames;
}

void measureFrames(Report& report) {
  const std::vector<Frame> frames = playedFrames(report);
  const double copy = fullScreenCopyTime();
  const auto worst = [&frames](Frame::Kind kind, double Frame::*time) {
    return std::ranges::max(
        frames, {}, [=](const Frame& frame) { return frame.kind == kind ? frame.*time : 0; });
  };
  const Frame slowest = worst(Frame::Kind::Ordinary, &Frame::total);
  const Frame whole = std::ranges::max(frames, {}, &Frame::whole);
  const Frame change = worst(Frame::Kind::Change, &Frame::total);
  Report::note("one full-screen opaque copy", copy, "ms");
  report.check("busiest frame, wholly repainted (" + whole.place + ')', whole.whole / copy,
               "copies", 15);
  report.check("slowest change of screen or view (to " + change.place + ')', change.total, "ms",
               kDisplayFrame);
  for (const Frame& frame : frames) {
    if (frame.kind == Frame::Kind::Change && frame.total > kDisplayFrame * 0.8) {
      Report::note("  near or over that budget: " + frame.place, frame.total, "ms");
    }
  }
  report.check("slowest other frame, as when a panel opens (" + slowest.place + ')', slowest.total,
               "ms", kDisplayFrame);
  report.check("opening chapter 1", worst(Frame::Kind::ChapterOpening, &Frame::total).total, "ms",
               5 * kDisplayFrame);
}

// In bare durable writes of the same bytes. The two take turns, so that they meet the same disk.
double costOfWrite(Game& game) {
  MainRecord& record = game.driver.app().core.record;
  record.MainStorage();
  const std::string bytes = game.storage.read("Frostmere.conf").value();
  double bare = std::numeric_limits<double>::infinity();
  double own = bare;
  for (int run = 0; run < 4 * kRepeats; ++run) {
    bare = std::min(bare, fastest([&] { writeBare(game.folder.path(), bytes); }));
    own = std::min(own, fastest([&] { record.MainStorage(); }));
  }
  Report::note("a bare durable write of " + std::to_string(bytes.size()) + " bytes", bare, "ms");
  return own / bare;
}

void measureWrites(Report& report) {
  Game game;
  playThrough(game.driver);
  for (int chapter = 2; chapter <= kChapterCount; ++chapter) {
    game.driver.app().progress.completion.shared_object(chapter);
  }
  report.check("writing the main record of a finished game", costOfWrite(game), "writes", 1.5);
  for (int start = 0; start < 1000; ++start) {
    game.driver.start();
    game.driver.untilScreen("Title");
  }
  Report::note("writing it after 1,000 starts", costOfWrite(game), "writes");
}

void measureRounds(Report& report) {
  constexpr int kWarmUp = 10;
  Game game;
  passFirstLaunch(game.driver);
  // One picture of each screen is enough to fill and to turn over the painter's cache.
  Painter painter(1920, 1080, game.driver.runtime().journal, onAllCores);
  const Owner owner;
  std::string shown;
  game.driver.settled.connect(owner, [&] {
    const std::string now = game.driver.scene().value_or(game.driver.screen());
    if (std::exchange(shown, now) != now) painter.paint(game.driver.runtime().stage.drawList());
  });
  for (int round = 0; round < kWarmUp; ++round) enterAndLeaveChapter(game.driver);
  const double before = heapInUse();
  for (int round = 0; round < 200; ++round) {
    enterAndLeaveChapter(game.driver);
    game.driver.events();
  }
  report.check("growth of the heap over 200 rounds of a chapter", heapInUse() - before, "MB", 1);
  report.check("resident memory after them", memory("VmRSS"), "MB", 150);
  // Over its budget only while one frame needs more.
  Report::note("pictures and texts that the cache holds, of " +
                   std::to_string(Sprites::kBudget >> 20) + " MiB kept",
               painter.cachedBytes() / 1e6, "MB");

  game.driver.tap("Achievemc");
  game.driver.wait(5000);
  FrameMeter meter(game.driver);
  meter.framesDrawn = 0;
  game.driver.wait(10'000);
  report.check("frames drawn in 10 s of a still screen", meter.framesDrawn, "frames", 0);
}

void measureIdleWindow(Report& report) {
  const std::string command = "xvfb-run -a -s '-screen 0 1920x1080x24' '" IDLE_SCRIPT "' '" +
                              std::filesystem::path(bundleFolder()).parent_path().string() + "'";
  const std::unique_ptr<FILE, int (*)(FILE*)> script(popen(command.c_str(), "r"), pclose);
  for (const std::string when : {"on a still screen", "in the background"}) {
    std::array<char, 32> line{};
    if (!script || !std::fgets(line.data(), line.size(), script.get())) {
      throw std::runtime_error("the real window could not be measured");
    }
    report.check("the real window's share of a core " + when, std::stod(line.data()), "%", 1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  tuneHeapForPictures();
  constexpr std::pair<std::string_view, void (*)(Report&)> kGroups[] = {
      {"frames", measureFrames},
      {"writes", measureWrites},
      {"rounds", measureRounds},
      {"idle", measureIdleWindow}};
  Report report;
  bool measured = false;
  try {
    for (const auto& [name, measure] : kGroups) {
      if (argc > 1 && name != argv[1]) continue;
      measure(report);
      measured = true;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 2;
  }
  if (!measured) std::fputs("Usage: frostmere-bench [frames|writes|rounds|idle]\n", stderr);
  return measured && !report.missed ? 0 : 1;
}
