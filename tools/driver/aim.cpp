/*
 * Turns element paths into points where a touch would land. Shown elements are gathered back to
 * front, a path is matched against names and ancestors, and candidate points are put to the
 * stage's own hit test, so what lies on top is taken into account. It only looks and sends no
 * touch.
 */
#include "tools/driver/aim.h"

#include <algorithm>
#include <cmath>

namespace fm {
namespace {

constexpr Rect kStage{0, 0, Stage::kWidth, Stage::kHeight};

// Back to front.
void collectShown(Element& element, std::vector<Element*>& shown) {
  if (!element.visible) return;
  shown.push_back(&element);
  for (const ElementPtr& child : element.children()) collectShown(*child, shown);
}

std::vector<Element*> shownIn(Element& element) {
  std::vector<Element*> shown;
  collectShown(element, shown);
  return shown;
}

bool matches(const Element& element, std::string_view path) {
  const std::size_t dot = path.rfind('.');
  // Without a dot, rfind gives npos and npos + 1 wraps to 0, so the whole path is taken as the
  // name.
  if (element.name.empty() || element.name != path.substr(dot + 1)) return false;
  if (dot == std::string_view::npos) return true;
  // Ancestors may be skipped: "a.c" matches a c whose parent is b within a. The search goes on
  // past a namesake that lacks the rest of the path.
  for (const Element* above = element.parent(); above; above = above->parent()) {
    if (matches(*above, path.substr(0, dot))) return true;
  }
  return false;
}

// Where a finger might try: from the middle of the element outwards, then each of its parts.
std::vector<Point> pointsOn(Element& element) {
  constexpr int kSteps = 15;
  const Rect area = element.stageBounds().intersected(kStage);
  std::vector<Point> points;
  if (area.empty()) return points;
  for (int row = 0; row < kSteps; ++row) {
    for (int column = 0; column < kSteps; ++column) {
      points.push_back({area.x + area.width * (column + 0.5) / kSteps,
                        area.y + area.height * (row + 0.5) / kSteps});
    }
  }
  std::ranges::stable_sort(points, {}, [middle = area.centre()](Point point) {
    return std::hypot(point.x - middle.x, point.y - middle.y);
  });
  // Small parts can fall between the grid's points, so the centre of each is tried as well.
  for (const Element* part : shownIn(element)) {
    const Rect own = part->toStage().map(part->ownRect()).intersected(kStage);
    if (!own.empty()) points.push_back(own.centre());
  }
  return points;
}

}  // namespace

Element* findShown(const Stage& stage, std::string_view path) {
  const std::vector<Element*> shown = shownIn(stage.top());
  const auto topmost = std::find_if(shown.rbegin(), shown.rend(), [&](const Element* element) {
    return matches(*element, path);
  });
  return topmost == shown.rend() ? nullptr : *topmost;
}

std::optional<Point> aimAt(Element& element) {
  std::optional<Point> inside;
  for (const Point point : pointsOn(element)) {
    const Element& target = element.stage().pointer().targetAt(point);
    if (&target == &element) return point;
    // A hit on a descendant is only the fallback, as a later point may still land on the element
    // itself.
    if (!inside && element.holds(target)) inside = point;
  }
  return inside;
}

std::vector<std::string> reachableTargets(const Stage& stage) {
  std::vector<std::string> paths;
  for (Element* element : shownIn(stage.top())) {
    if (element->name.empty() || !element->takesInput) continue;
    const auto point = aimAt(*element);
    // aimAt may have settled for a descendant, so the hit is tested again.
    if (point && &element->stage().pointer().targetAt(*point) == element) {
      paths.push_back(element->path());
    }
  }
  return paths;
}

}  // namespace fm
