#include "platform/render/line_balance.h"

#include <algorithm>

namespace fm {
namespace {

constexpr int kMostLines = 4;
// How close to the least width the search comes, as a share of the width it starts from.
constexpr int kSteps = 256;

struct Lines {
  int longest = 0;  // in Pango units
  int total = 0;
};

Lines measure(PangoLayout* layout) {
  Lines lines;
  for (GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next) {
    PangoRectangle logical;
    pango_layout_line_get_extents(static_cast<PangoLayoutLine*>(line->data), nullptr, &logical);
    lines.longest = std::max(lines.longest, logical.width);
    lines.total += logical.width;
  }
  return lines;
}

}  // namespace

void balanceLines(PangoLayout* layout) {
  const int lines = pango_layout_get_line_count(layout);
  const int width = pango_layout_get_width(layout);
  if (lines < 2 || lines > kMostLines || width <= 0) return;
  const auto keeps = [&](int narrower) {
    pango_layout_set_width(layout, narrower);
    return pango_layout_get_line_count(layout) == lines && measure(layout).longest <= narrower;
  };
  // Lines narrower than an even share of the whole would need more of them.
  int low = measure(layout).total / lines;
  int high = width;
  const int precision = std::max(1, width / kSteps);
  while (high - low > precision) {
    const int middle = low + (high - low) / 2;
    (keeps(middle) ? high : low) = middle;
  }
  pango_layout_set_width(layout, high);
}

}  // namespace fm
