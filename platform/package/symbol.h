#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/ease.h"
#include "platform/base/geometry.h"

namespace fm {

// Where an element stands in its parent: all that keyframes and tweens can move.
struct Placement {
  double x = 0;
  double y = 0;
  double scaleX = 1;
  double scaleY = 1;
  double rotation = 0;  // degrees, clockwise
  double alpha = 1;
};

// The keyframes of one property, in frame order.
struct Track {
  struct Key {
    int frame = 1;
    double value = 0;
    Ease ease = Ease::Linear;  // of the way to this key
  };
  double Placement::*property = nullptr;
  std::vector<Key> keys;

  double at(int frame) const;
};

struct TextStyle {
  enum class Font { Body, Bold, Heading };
  enum class Align { Center, Start, End };
  static constexpr double kLeastSize = 14;

  double size = 18;
  Color color;
  std::optional<Color> outline;
  Font font = Font::Body;
  Align align = Align::Center;
  bool top = false;  // at the top of its box, not in the middle
  bool singleLine = false;
  bool operator==(const TextStyle&) const = default;
};

struct SymbolNode;

struct ClipArt {
  struct Label {
    std::string name;
    int frame = 1;
  };
  int frames = 1;
  std::vector<Label> labels;  // in frame order
  std::vector<int> stops;
  bool play = false;
  bool button = false;
  std::optional<Rect> hit;
  std::optional<Rect> window;
  std::vector<SymbolNode> children;
};

struct PictureArt {
  std::string entry;  // the baked file in the package
  Rect rect;
  double slice = 0;  // width of the border that is not stretched, in units
  Point size;        // of the unstretched picture, in units; only with `slice`
  bool opaque = false;
};

struct TextArt {
  std::string key;  // empty for a literal text
  std::string value;
  Rect rect;
  TextStyle style;
  bool editable = false;
  int maxLength = 0;  // in characters; 0: no limit
};

struct BoxArt {
  Color color;
  Rect rect;
};

// One node of a library symbol; docs/assets.md describes the source form.
struct SymbolNode {
  std::string name;
  Placement placement;
  Point pivot;
  bool visible = true;
  Color tint;
  bool additive = false;
  bool takesInput = true;
  bool childrenTakeInput = true;
  int firstFrame = 1;  // of the parent
  int lastFrame = 1;
  std::vector<Track> tracks;
  std::variant<ClipArt, PictureArt, TextArt, BoxArt> art;
};

struct SymbolError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads a packed symbol: the source form with its pieces expanded, and with each picture node
// holding "picture": its entry, "rect": [x, y, w, h], "opaque" and, if sliced, "slice" and "size":
// [w, h]. Throws SymbolError, which names the node and the reason.
SymbolNode parseSymbol(std::string_view json);

}  // namespace fm
