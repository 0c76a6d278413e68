// The geometry of an Element and how it is drawn.

#include <cmath>
#include <numbers>

#include "platform/stage/element.h"
#include "platform/stage/stage.h"

namespace fm {
namespace {

constexpr double kPressedScale = 0.94;
// In instructions of a script's budget, for each child that a script's question measures.
constexpr double kMeasuredChild = 4;
constexpr Color kPressedTint{205, 200, 195};

// Mapping the centre gives the centre back, so the scaled art stays in place: with a centre x of
// 100 and a scale of 0.94, tx is 6 and 100 maps to 94 + 6.
Matrix scaledAbout(Point centre, double scale) {
  return {scale, 0, 0, scale, centre.x * (1 - scale), centre.y * (1 - scale)};
}

}  // namespace

void Element::moveTo(Point point) {
  x = point.x;
  y = point.y;
}

void Element::setScale(double scale) { scaleX = scaleY = scale; }

void Element::setSize(double width, double height) {
  const Rect bounds = localBounds();
  // Nothing can be stretched to a size when the bounds have none, and dividing by a zero width or
  // height would spoil the scale.
  if (bounds.empty()) return;
  // The bounds are measured before the element's own scale, so the new scale replaces the old one:
  // art 50 wide that is set to 100 gets a scaleX of 2, whatever it had before.
  scaleX = width / bounds.width;
  scaleY = height / bounds.height;
}

Matrix Element::toParent() const {
  const double angle = rotation * std::numbers::pi / 180;
  const double cos = rotation == 0 ? 1 : std::cos(angle);
  const double sin = rotation == 0 ? 0 : std::sin(angle);
  Matrix matrix{cos * scaleX, sin * scaleX, -sin * scaleY, cos * scaleY};
  // The matrix has no offset yet. The offset is then chosen so that turning and scaling leave the
  // pivot at (x, y) + pivot. With a pivot x of 10 and a scaleX of 2, moved.x is 20 and tx is x -
  // 10, so the pivot lands at x + 10.
  const Point moved = matrix.map(node_.pivot);
  matrix.tx = x + node_.pivot.x - moved.x;
  matrix.ty = y + node_.pivot.y - moved.y;
  return matrix;
}

Matrix Element::toStage() const { return parent_ ? parent_->toStage() * toParent() : toParent(); }

Rect Element::ownRect() const {
  return std::visit(
      [](const auto& art) {
        // Chosen at compile time for each kind of art: one without a rect must have an optional
        // `hit`, and counts as empty while that is not set.
        if constexpr (requires { art.rect; }) {
          return art.rect;
        } else {
          return art.hit.value_or(Rect{});
        }
      },
      node_.art);
}

// Recurses through the whole subtree, hidden children included, and charges the meter at each
// level for the children there.
Rect Element::localBounds() const {
  Rect bounds = ownRect();
  stage_.meter().charge(kMeasuredChild * static_cast<double>(children_.size()));
  for (const ElementPtr& child : children_) {
    bounds = bounds.united(child->toParent().map(child->localBounds()));
  }
  const auto* clip = std::get_if<ClipArt>(&node_.art);
  return clip && clip->window ? bounds.intersected(*clip->window) : bounds;
}

bool Element::overlaps(const Element& other) const {
  return !stageBounds().intersected(other.stageBounds()).empty();
}

void Element::draw(DrawList& list, const DrawState& inherited) const {
  if (!visible || aside || alpha <= 0 || scaleX == 0 || scaleY == 0) return;
  DrawState state = inherited;
  state.matrix = state.matrix * toParent();
  // An alpha above 1 counts as 1, so that a child cannot undo the fade it inherits: 0.5 inherited
  // with an alpha of 2 stays 0.5.
  state.alpha *= std::min(alpha, 1.0);
  state.tint = state.tint * node_.tint;
  state.additive = state.additive || node_.additive;
  if (const auto* clip = std::get_if<ClipArt>(&node_.art)) {
    if (clip->button && stage_.pointer().isPressing(*this)) {
      const Rect face = clip->hit ? *clip->hit : localBounds();
      // This comes before the window is mapped, so the window of a pressed button shrinks with its
      // content.
      state.matrix = state.matrix * scaledAbout(face.centre(), kPressedScale);
      state.tint = state.tint * kPressedTint;
    }
    if (clip->window) {
      const Rect window = state.matrix.map(*clip->window);
      state.window = state.window ? state.window->intersected(window) : window;
    }
  }
  // The content goes into the list twice, first as the halo and then as itself. While a halo is
  // being drawn, the glow of elements inside it is ignored, or nested glows would multiply the
  // passes.
  if (glow && !state.glow) {
    DrawState halo = state;
    halo.glow = glow;
    drawContent(list, halo);
  }
  drawContent(list, state);
}

void Element::drawContent(DrawList& list, const DrawState& state) const {
  if (const auto* picture = std::get_if<PictureArt>(&node_.art)) {
    const Rect area = state.window.value_or(Rect{0, 0, Stage::kWidth, Stage::kHeight});
    // A picture wholly outside its window is dropped before `emit`, and its children are not
    // visited either.
    if (state.matrix.map(picture->rect).intersected(area).empty()) return;
    emit(list, {state, picture->rect, PictureDraw{package_, picture}});
  } else if (const auto* box = std::get_if<BoxArt>(&node_.art); box && box->color.a > 0) {
    emit(list, {state, box->rect, box->color});
  }
  for (const ElementPtr& child : children_) child->draw(list, state);
}

void Element::emit(DrawList& list, DrawOp op) const {
  if (stage_.mayDraw(owner_, op)) list.push_back(std::move(op));
}

}  // namespace fm
