#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/package/package.h"

namespace fm {

// An outer glow that follows the outline of what is drawn.
struct Glow {
  Color color;
  double blur = 20;  // in stage units
  double strength = 2;
  bool operator==(const Glow&) const = default;
};

// What an element inherits from its ancestors.
struct DrawState {
  Matrix matrix;  // to stage coordinates
  double alpha = 1;
  Color tint;
  bool additive = false;
  std::optional<Rect> window;  // in stage coordinates
  std::optional<Glow> glow;    // when set, only the glow is drawn; the element itself follows later
  bool operator==(const DrawState&) const = default;
};

struct PictureDraw {
  PackagePtr package;
  const PictureArt* art = nullptr;
  bool operator==(const PictureDraw&) const = default;
};

struct TextDraw {
  std::string text;
  std::string languageTag;
  TextStyle style;
  bool caret = false;
  // The package whose tree the text stands in, which its layout turning work away tells.
  PackagePtr owner;
  bool operator==(const TextDraw&) const = default;
};

// A picture, a text or a plain colour, filling `rect` under `state.matrix`.
struct DrawOp {
  DrawState state;
  Rect rect;
  std::variant<PictureDraw, TextDraw, Color> content;
  bool operator==(const DrawOp&) const = default;
};

// A frame, back to front. Equal lists look the same, which is how a still screen costs nothing.
using DrawList = std::vector<DrawOp>;

}  // namespace fm
