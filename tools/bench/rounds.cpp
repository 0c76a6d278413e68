#include "platform/desktop/cores.h"
#include "platform/render/sprites.h"
#include "tools/bench/frame_meter.h"
#include "tools/bench/game.h"
#include "tools/bench/groups.h"
#include "tools/bench/measure.h"
#include "tools/bench/tour.h"

namespace fm {
namespace {

constexpr int kRepeats = 3;

// In bare durable writes of the same bytes. The two take turns, so that they meet the same disk.
double costOfWrite(Game& game) {
  MainRecord& record = game.driver.app().core.record;
  record.saveNow();
  const std::string bytes = game.storage.read("Frostmere.conf").value();
  double bare = std::numeric_limits<double>::infinity();
  double own = bare;
  for (int run = 0; run < 4 * kRepeats; ++run) {
    bare = std::min(bare, fastest([&] { writeBare(game.folder.path(), bytes); }));
    own = std::min(own, fastest([&] { record.saveNow(); }));
  }
  Report::note("a bare durable write of " + std::to_string(bytes.size()) + " bytes", bare, "ms");
  return own / bare;
}

}  // namespace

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
  // The record must not grow with the starts, so its write costs what a bare write of it does.
  report.check("writing it after 1,000 starts", costOfWrite(game), "writes", 1.1);
}

void measureRounds(Report& report) {
  constexpr int kWarmUp = 10;
  Game game;
  passFirstLaunch(game.driver);
  // One picture of each screen is enough to fill and to turn over the painter's cache.
  Painter painter(1920, 1080, game.driver.runtime().journal, paintingWorkers());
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

}  // namespace fm
