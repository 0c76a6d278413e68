#pragma once

#include "platform/render/painter.h"
#include "tools/driver/driver.h"

namespace fm {

// What one frame cost, in milliseconds.
struct Frame {
  enum class Kind { Ordinary, Change, ChapterOpening };

  Kind kind = Kind::Ordinary;
  std::string place;
  double total = 0;     // the app's work with its writes, and the painting with its decoding
  double painting = 0;  // of `total`
  double whole = 0;     // painting all of it once more, in full-screen copies; 0 where not tried
  double decoding = 0;  // what its pictures cost to decode, in MB of a plain JPEG's file
  double held = 0;      // MB of bitmaps that the painter's cache holds after it
  // What content made and drew: the most live elements of one package after it, and the most
  // that one package's elements covered of its draw list, in screenfuls.
  double elements = 0;
  double screenfuls = 0;
  double laidOut = 0;      // KiB of texts, as the painter counts them against its bound
  bool inChapter = false;  // a chapter was hosted after it
};

// Paints a running app at 1920 x 1080 as its window would, and times every frame.
class FrameMeter {
 public:
  explicit FrameMeter(Driver& driver);

  // By virtual time and order, which are the same in every run of the same touches.
  std::map<std::pair<double, int>, Frame> frames;
  int framesDrawn = 0;

 private:
  void paint();
  double repaintCost();
  Frame::Kind kindOfFrame();

  Driver& driver_;
  Painter painter_;
  std::optional<double> workBegan_;
  std::string screen_;
  std::optional<std::string> scene_;
  std::pair<double, int> moment_;
  Owner owner_;
};

}  // namespace fm
