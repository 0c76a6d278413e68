/*
 * Paints the driver's stage whenever it settles and records what the frame cost. The `delivering`
 * handler stamps the start of the work, and paint() takes that stamp, paints the draw list and
 * stores a Frame under its virtual time. The screen and scene kept from the last paint tell a
 * change from an ordinary frame.
 */
#include "tools/bench/frame_meter.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop/cores.h"
#include "tools/bench/measure.h"

namespace fm {
namespace {

std::size_t mostElementsOfAPackage(const Element& element) {
  std::size_t most = element.owner() ? element.owner()->load().elements : 0;
  for (const ElementPtr& child : element.children()) {
    most = std::max(most, mostElementsOfAPackage(*child));
  }
  return most;
}

}  // namespace

FrameMeter::FrameMeter(Driver& driver)
    : driver_(driver), painter_(1920, 1080, driver.runtime().journal, paintingWorkers()) {
  driver.delivering.connect(owner_, [this] { workBegan_ = realTime(); });
  driver.settled.connect(owner_, [this] { paint(); });
  // This paint has no stamp, so it is not recorded, but it stores the screen and scene that the
  // next frame is compared with.
  paint();
}

void FrameMeter::paint() {
  constexpr int kFramesBetweenRepaints = 12;
  const std::optional<double> workBegan = std::exchange(workBegan_, std::nullopt);
  const Stage& stage = driver_.runtime().stage;
  const double began = realTime();
  const bool drawn = !painter_.paint(stage.drawList()).empty();
  const double ended = realTime();
  // Braced initialisers run in the order written, so kindOfFrame() has stored the new screen and
  // scene before `place` and `inChapter` read them.
  Frame frame{.kind = kindOfFrame(),
              .place = scene_.value_or(screen_),
              .total = ended - workBegan.value_or(began),
              .painting = ended - began,
              .decoding = static_cast<double>(painter_.decodingSpent()) / 1e6,
              .held = static_cast<double>(painter_.cachedBytes()) / 1e6,
              .elements = static_cast<double>(mostElementsOfAPackage(stage.top())),
              .screenfuls = stage.mostDrawnByAPackage(),
              .laidOut = static_cast<double>(painter_.layoutSpent()) / 1024,
              .inChapter = scene_.has_value()};
  if (drawn) ++framesDrawn;
  // The first frame belongs to the launch.
  if (!workBegan) return;
  const double now = driver_.runtime().scheduler.now();
  // Keeps the keys unique: frames at 500, 500 and 540 become (500, 0), (500, 1) and (540, 0).
  moment_ = {now, now == moment_.first ? moment_.second + 1 : 0};
  const bool sampled = std::lround(now * Stage::kFrameRate / 1000) % kFramesBetweenRepaints == 0;
  // Runs after the frame's times were taken, so the extra repaints do not count in them.
  if (drawn && (sampled || frame.kind != Frame::Kind::Ordinary)) frame.whole = repaintCost();
  frames[moment_] = frame;
}

// What painting the whole frame once more costs, whatever else wakes meanwhile on the same core.
double FrameMeter::repaintCost() {
  const DrawList list = driver_.runtime().stage.drawList();
  // The first repaint brings back the pictures that the cache has dropped.
  painter_.invalidate();
  painter_.paint(list);
  return inCopies([&] {
    painter_.invalidate();
    painter_.paint(list);
  });
}

Frame::Kind FrameMeter::kindOfFrame() {
  const std::string screen = std::exchange(screen_, driver_.screen());
  const std::optional<std::string> scene = std::exchange(scene_, driver_.scene());
  // Going from no scene to one is an opening; leaving a chapter falls through and counts as a
  // Change.
  if (scene_ && !scene) return Frame::Kind::ChapterOpening;
  return screen == screen_ && scene == scene_ ? Frame::Kind::Ordinary : Frame::Kind::Change;
}

}  // namespace fm
