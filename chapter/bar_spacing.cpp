/*
 * Evens out the gaps in a row, working in the row's own coordinates. The widest picture sets a
 * band, the shown children inside that band become pieces sorted from left to right, and
 * overlapping ones are merged. The first and the last piece stay put, and those between them are
 * moved sideways until the gaps are equal.
 */
#include "chapter/bar_spacing.h"

#include <algorithm>

namespace fm {
namespace {

// Pieces closer than this overlap only at their anti-aliased edges.
constexpr double kTouching = 1;

struct Piece {
  Rect bounds;  // in the row's coordinates
  std::vector<Element*> members;
};

Rect inRow(const Element& child) { return child.toParent().map(child.localBounds()); }

// Null when the row has no picture. Of two equally wide pictures the earlier child wins, and a
// hidden picture counts too.
const Element* widestPicture(const Element& row) {
  const Element* widest = nullptr;
  for (const ElementPtr& child : row.children()) {
    if (std::holds_alternative<PictureArt>(child->node().art) &&
        (!widest || inRow(*child).width > inRow(*widest).width)) {
      widest = child.get();
    }
  }
  return widest;
}

std::vector<Piece> piecesOn(const Element& row, const Element& bar) {
  const Rect band = inRow(bar);
  std::vector<Piece> pieces;
  for (const ElementPtr& child : row.children()) {
    const Rect bounds = inRow(*child);
    if (child.get() == &bar || !child->visible || bounds.empty() || bounds.y < band.y - kTouching ||
        bounds.bottom() > band.bottom() + kTouching) {
      continue;
    }
    pieces.push_back({bounds, {child.get()}});
  }
  // With the pieces in order of their left edges, the merge below need only compare each one with
  // the last merged piece.
  std::ranges::sort(pieces, {}, [](const Piece& piece) { return piece.bounds.x; });
  std::vector<Piece> merged;
  for (Piece& piece : pieces) {
    if (!merged.empty() && piece.bounds.x < merged.back().bounds.right() - kTouching) {
      merged.back().bounds = merged.back().bounds.united(piece.bounds);
      merged.back().members.push_back(piece.members.front());
    } else {
      merged.push_back(std::move(piece));
    }
  }
  return merged;
}

}  // namespace

void spreadEvenly(Element& row) {
  const Element* bar = widestPicture(row);
  if (!bar) return;
  const std::vector<Piece> pieces = piecesOn(row, *bar);
  // With two pieces nothing stands between them to move. Returning here also keeps front() and
  // back() off an empty list and the divisor below above zero.
  if (pieces.size() < 3) return;
  // Pieces at 0 to 10, 12 to 22 and 40 to 50 give a room of 40 - 10 - 10 = 20, so the gap is 10
  // and the middle piece moves by 8 to stand at 20.
  double room = pieces.back().bounds.x - pieces.front().bounds.right();
  for (auto piece = std::next(pieces.begin()); piece != std::prev(pieces.end()); ++piece) {
    room -= piece->bounds.width;
  }
  const double gap = room / static_cast<double>(pieces.size() - 1);
  double left = pieces.front().bounds.right() + gap;
  for (auto piece = std::next(pieces.begin()); piece != std::prev(pieces.end()); ++piece) {
    const double by = left - piece->bounds.x;
    for (Element* member : piece->members) member->moveTo({member->x + by, member->y});
    left += piece->bounds.width + gap;
  }
}

}  // namespace fm
