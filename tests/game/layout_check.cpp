#include "tests/game/layout_check.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <span>

#include "platform/render/typesetter.h"

namespace fm {
namespace {

constexpr Rect kStage{0, 0, Stage::kWidth, Stage::kHeight};
// The room's part of the stage while the inventory stands at its right.
constexpr double kInventoryLeft = 728;
// A sheet at least this large is meant to fill the part of the stage that it is shown in.
constexpr double kSpanningWidth = 600;
constexpr double kSpanningHeight = 200;
constexpr double kCentring = 1;
// The smallest picture that can be a panel's frame.
constexpr double kLeastFrame = 80;
// How far a panel's trim may stand out of its frame: the heading's ribbon, boughs and snow reach
// 30 above it, and the close button sits on its corner.
constexpr double kTrim = 36;
// Boxes that overlap by less than this only touch at their anti-aliased edges.
constexpr double kTouching = 1;
// A number no larger than this on a control's corner is the control's badge.
constexpr double kBadge = 32;
// A word and a number on one row, side by side: their middles this close in height, their boxes
// this close in width.
constexpr double kSameRow = 4;
constexpr double kBeside = 16;
// A backing is a piece under one control, no more than this many times its size.
constexpr double kBacking = 2;
// A bar is a strip across the stage, lower than a panel's frame.
constexpr double kBarWidth = Stage::kWidth - kTouching;
// A text of this many lines or fewer is short enough to balance.
constexpr std::size_t kShortText = 4;
// Its last line is at least this share of its longest.
constexpr double kLeastLastLine = 0.25;

struct Drawn {
  const Element* element;
  Rect rect;  // on the stage, cut by the windows around it
};

void collect(const Element& element, const Matrix& parent, double alpha, std::optional<Rect> window,
             std::vector<Drawn>& drawn) {
  constexpr double kInvisible = 0.05;
  if (!element.visible || element.aside || element.scaleX == 0 || element.scaleY == 0) return;
  alpha *= std::min(element.alpha, 1.0);
  if (alpha < kInvisible) return;
  const Matrix matrix = parent * element.toParent();
  const auto* clip = std::get_if<ClipArt>(&element.node().art);
  if (clip && clip->window) {
    const Rect own = matrix.map(*clip->window);
    window = window ? window->intersected(own) : own;
  }
  const bool blankText =
      std::holds_alternative<TextArt>(element.node().art) && element.text().empty();
  if (!clip && !blankText) {
    const Rect rect = matrix.map(element.ownRect()).intersected(window.value_or(kStage));
    if (!rect.empty()) drawn.push_back({&element, rect});
  }
  for (const ElementPtr& child : element.children()) {
    collect(*child, matrix, alpha, window, drawn);
  }
}

// Back to front.
std::vector<Drawn> drawnOn(const Stage& stage) {
  std::vector<Drawn> drawn;
  collect(stage.top(), Matrix{}, 1, std::nullopt, drawn);
  return drawn;
}

// The names of the element's named ancestors and its own, and the key of its text, or the text
// itself when it has none, so that a fault reads alike in every language.
std::string describe(const Element& element) {
  std::string path;
  for (const Element* above = &element; above; above = above->parent()) {
    if (above->name.empty()) continue;
    path = path.empty() ? above->name : std::string(above->name).append(".").append(path);
  }
  const auto* text = std::get_if<TextArt>(&element.node().art);
  if (!text) return path.empty() ? "(unnamed)" : path;
  return path + " \"" + (text->key.empty() ? element.text() : text->key) + '"';
}

// The innermost named element that holds it: the one that its piece belongs to.
const Element* namedHolder(const Element& element) {
  const Element* holder = element.parent();
  while (holder && holder->name.empty()) holder = holder->parent();
  return holder;
}

// Whether a touch is meant for it, rather than for something that merely holds it.
bool isControl(const Element& element) {
  const auto* clip = std::get_if<ClipArt>(&element.node().art);
  return clip && (clip->button || clip->hit);
}

// What is neither part of the screen nor touched: a notice or an effect that passes over all.
bool passesOver(const Element& element) {
  for (const Element* above = &element; above; above = above->parent()) {
    if (!above->takesInput) return true;
  }
  return false;
}

double overlap(const Rect& one, const Rect& other) {
  const Rect common = one.intersected(other);
  return std::min(common.width, common.height);
}

bool within(const Rect& inner, const Rect& outer, double slack) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.right() <= outer.right() + slack && inner.bottom() <= outer.bottom() + slack;
}

bool isShade(const Drawn& drawn) {
  const auto* box = std::get_if<BoxArt>(&drawn.element->node().art);
  return box && box->color.a < 255 && within(kStage, drawn.rect, kTouching);
}

// A backdrop that hides all beneath it.
bool coversAll(const Drawn& drawn) {
  const auto* picture = std::get_if<PictureArt>(&drawn.element->node().art);
  return picture && picture->opaque && within(kStage, drawn.rect, kTouching);
}

// The part of `rect`, in the element's coordinates, that the windows around it let show.
Rect onStage(const Element& element, const Rect& rect) {
  Rect shown = element.toStage().map(rect).intersected(kStage);
  for (const Element* above = &element; above; above = above->parent()) {
    const auto* clip = std::get_if<ClipArt>(&above->node().art);
    if (clip && clip->window) shown = shown.intersected(above->toStage().map(*clip->window));
  }
  return shown;
}

bool isPicture(const Drawn& drawn) {
  return std::holds_alternative<PictureArt>(drawn.element->node().art);
}

bool isText(const Drawn& drawn) {
  return std::holds_alternative<TextArt>(drawn.element->node().art);
}

// A text that shows a count, a price or a time.
bool isNumber(const Drawn& drawn) {
  if (!isText(drawn)) return false;
  const std::string text = drawn.element->text();
  return std::ranges::any_of(text, [](char c) { return c >= '0' && c <= '9'; }) &&
         std::ranges::all_of(text, [](char c) {
           return (c >= '0' && c <= '9') ||
                  std::string_view(" +-/:%.").find(c) != std::string_view::npos;
         });
}

// Whether the text begins in a script that runs from right to left: Hebrew, Arabic and those
// written beside them, whose letters are two bytes in UTF-8 with these first bytes.
bool rightToLeft(const std::string& text) {
  const auto first = std::ranges::find_if(
      text, [](char c) { return static_cast<unsigned char>(c) >= 0x80 || std::isalpha(c); });
  return first != text.end() && static_cast<unsigned char>(*first) >= 0xd7 &&
         static_cast<unsigned char>(*first) <= 0xdf;
}

class Check {
 public:
  Check(const Stage& stage, const std::vector<const Element*>& targets)
      : drawn_(drawnOn(stage)), reachable_(targets) {
    std::ranges::copy_if(targets, std::back_inserter(targets_),
                         [](const Element* target) { return isControl(*target); });
    const auto cover = std::ranges::find_if(drawn_.rbegin(), drawn_.rend(), coversAll);
    const auto shade = std::find_if(drawn_.rbegin(), cover, isShade);
    seen_ = floor_ = cover.base() - drawn_.begin();
    if (shade != cover) {
      shaded_ = true;
      seen_ = shade.base() - drawn_.begin();
    }
  }

  std::set<std::string> faults() {
    panel();
    sheets();
    controls();
    numbers();
    backings();
    bars();
    lastLines();
    return std::move(faults_);
  }

 private:
  // What lies above the topmost shade, or else above the backdrop that hides all beneath it.
  std::span<const Drawn> topmost() const { return std::span(drawn_).subspan(seen_); }

  // The largest picture above the shade is the panel's frame, and the panel is what holds the
  // frame and the controls on it. Controls that stay live beside it, as the bar that a menu opens
  // from, may show above its shade.
  void panel() {
    if (!shaded_) return;
    const Drawn* frame = largestPicture(topmost());
    if (!frame) return;
    const Element& panel = panelOf(*frame);
    for (const Drawn& above : topmost()) {
      if (panel.holds(*above.element)) {
        if (!within(above.rect, frame->rect, kTrim)) {
          faults_.insert(describe(*above.element) + " shows out of the frame of " +
                         describe(panel));
        }
      } else if (!passesOver(*above.element) && !live(*above.element)) {
        faults_.insert(describe(*above.element) + " shows above the shade of " + describe(panel));
      }
    }
    centred(frame->rect, panel);
    covered(*frame, panel);
  }

  // The largest picture that can be a panel's frame, or none.
  static const Drawn* largestPicture(std::span<const Drawn> drawn) {
    const Drawn* largest = nullptr;
    for (const Drawn& picture : drawn) {
      if (isPicture(picture) && picture.rect.width >= kLeastFrame &&
          picture.rect.height >= kLeastFrame &&
          (!largest || area(picture.rect) > area(largest->rect))) {
        largest = &picture;
      }
    }
    return largest;
  }

  // A panel opened from another covers it, or the other steps aside: nothing of the panel beneath
  // the shade, over a shade of its own, shows beside the panel above.
  void covered(const Drawn& frame, const Element& panel) {
    const auto beneath = std::span(drawn_).subspan(floor_, seen_ - 1 - floor_);
    const auto shade = std::find_if(beneath.rbegin(), beneath.rend(), isShade);
    if (shade == beneath.rend()) return;
    const auto under = beneath.subspan(shade.base() - beneath.begin());
    const Drawn* lower = largestPicture(under);
    if (!lower) return;
    const Element& hidden = panelAround(*lower, under);
    for (const Drawn& piece : under) {
      if (hidden.holds(*piece.element) && !within(piece.rect, frame.rect, kTouching)) {
        faults_.insert(describe(*piece.element) + " shows beside " + describe(panel) +
                       ", which covers " + describe(hidden));
      }
    }
  }

  // The outermost named holder of a frame that shows nothing beyond the frame's trim: its panel.
  static const Element& panelAround(const Drawn& frame, std::span<const Drawn> drawn) {
    const Element* panel = frame.element;
    for (const Element* above = panel->parent(); above; above = above->parent()) {
      const bool spills = std::ranges::any_of(drawn, [&](const Drawn& piece) {
        return above->holds(*piece.element) && !within(piece.rect, frame.rect, kTrim);
      });
      if (spills) break;
      if (!above->name.empty()) panel = above;
    }
    return *panel;
  }

  const Element& panelOf(const Drawn& frame) const {
    const Element* panel = frame.element;
    for (const Element* control : targets_) {
      if (!frame.rect.contains(face(*control).centre())) continue;
      while (panel->parent() && !panel->holds(*control)) panel = panel->parent();
    }
    return *panel;
  }

  bool live(const Element& element) const {
    return std::ranges::any_of(reachable_,
                               [&](const Element* target) { return target->holds(element); });
  }

  // A wide sheet, a book or a panel, stands in the middle of the part of the stage that it fills.
  void sheets() {
    for (const Drawn& sheet : topmost()) {
      if (isPicture(sheet) && sheet.rect.height >= kSpanningHeight)
        centred(sheet.rect, *sheet.element);
    }
  }

  void centred(const Rect& rect, const Element& element) {
    const double middle = roomOnly() ? kInventoryLeft / 2 : Stage::kWidth / 2;
    if (rect.width < kSpanningWidth || rect.width >= middle * 2 - kTouching) return;
    if (std::abs(rect.centre().x - middle) > kCentring) {
      faults_.insert(describe(element) + " spans the stage but stands " +
                     std::to_string(std::lround(rect.centre().x - middle)) + " off its middle");
    }
  }

  // While the inventory can be touched and no panel covers it, the room's part of the stage lies
  // to its left.
  bool roomOnly() const {
    return !shaded_ && std::ranges::any_of(targets_, [](const Element* target) {
      for (const Element* above = target; above; above = above->parent()) {
        if (above->name == "_mcScrollbar") return true;
      }
      return false;
    });
  }

  // What a finger sees of the control: its touch area as far as it shows.
  static Rect face(const Element& control) { return onStage(control, control.ownRect()); }

  // Controls keep apart, and the pictures on a control's face, a slot's prize or a button's icon,
  // keep within it.
  void controls() {
    for (const Element* control : targets_) framed(*control);
    for (auto one = targets_.begin(); one != targets_.end(); ++one) {
      for (auto other = std::next(one); other != targets_.end(); ++other) {
        if ((*one)->holds(**other) || (*other)->holds(**one)) continue;
        if (overlap(face(**one), face(**other)) > kTouching) {
          faults_.insert(describe(**one) + " and " + describe(**other) + " overlap");
        }
      }
    }
  }

  // A picture that stands on one of the control's faces, a slot's prize or a button's icon, keeps
  // within that face. Faces are the nine-sliced pictures of the control's own pieces.
  void framed(const Element& control) {
    std::vector<Rect> faces;
    for (const Drawn& part : topmost()) {
      if (namedHolder(*part.element) != &control || !isPicture(part) || passesOver(*part.element)) {
        continue;
      }
      if (std::get<PictureArt>(part.element->node().art).slice > 0) {
        faces.push_back(part.rect);
        continue;
      }
      const auto under = std::find_if(faces.rbegin(), faces.rend(), [&](const Rect& face) {
        return face.contains(part.rect.centre());
      });
      if (under != faces.rend() && !within(part.rect, *under, kTouching)) {
        faults_.insert(describe(*part.element) + " spills over a face of " + describe(control));
      }
    }
  }

  // A count lies wholly on a control or wholly off it, and a word and its number follow their
  // script's direction.
  void numbers() {
    for (const Drawn& number : topmost()) {
      if (!isNumber(number)) continue;
      ordered(number);
      if (number.rect.width > kBadge || number.rect.height > kBadge) across(number);
    }
  }

  void across(const Drawn& number) {
    for (const Element* control : targets_) {
      const Rect touched = face(*control);
      // A wheel's digit under the touch area that turns it is on it, as a button's own count is.
      if (overlap(number.rect, touched) > kTouching && !within(number.rect, touched, kTouching)) {
        faults_.insert(describe(*number.element) + " lies across " + describe(*control));
      }
    }
  }

  void ordered(const Drawn& number) {
    for (const Drawn& word : topmost()) {
      if (!isText(word) || isNumber(word) || !rightToLeft(word.element->text()) ||
          word.element->parent() != number.element->parent()) {
        continue;
      }
      const bool sameRow = std::abs(word.rect.centre().y - number.rect.centre().y) <= kSameRow &&
                           overlap(Rect{word.rect.x - kBeside, word.rect.y,
                                        word.rect.width + 2 * kBeside, word.rect.height},
                                   number.rect) > 0;
      if (sameRow && number.rect.centre().x > word.rect.centre().x) {
        faults_.insert(describe(*word.element) + " stands left of " + describe(*number.element) +
                       " in a script that reads from the right");
      }
    }
  }

  // Controls of one size in a row or a column stand all on a backing of their own, or none does.
  void backings() {
    std::vector<std::pair<const Element*, bool>> controls;
    for (const Element* control : targets_) {
      const auto first = std::ranges::find_if(
          topmost(), [&](const Drawn& piece) { return control->holds(*piece.element); });
      if (first != topmost().end()) controls.emplace_back(control, backed(*control, *first));
    }
    for (const auto& [one, backed] : controls) {
      for (const auto& [other, alsoBacked] : controls) {
        if (backed && !alsoBacked && aligned(face(*one), face(*other))) {
          faults_.insert(describe(*one) + " stands on a backing that " + describe(*other) +
                         " in its row lacks");
        }
      }
    }
  }

  // Whether a picture or a fill beneath the control's first piece, just larger than its face, lies
  // under it.
  bool backed(const Element& control, const Drawn& first) const {
    const Rect touched = face(control);
    return std::any_of(topmost().data(), &first, [&](const Drawn& under) {
      return !isText(under) && !control.holds(*under.element) &&
             within(touched, under.rect, kTouching) && area(under.rect) <= kBacking * area(touched);
    });
  }

  // Alike in size, and side by side or one above the other, at most their size apart.
  static bool aligned(const Rect& one, const Rect& other) {
    if (std::abs(one.width - other.width) > kTouching ||
        std::abs(one.height - other.height) > kTouching) {
      return false;
    }
    const double across = std::abs(one.centre().x - other.centre().x);
    const double down = std::abs(one.centre().y - other.centre().y);
    return (down <= kSameRow && across <= 2 * one.width) ||
           (across <= kSameRow && down <= 2 * one.height);
  }

  // The pieces on a bar across the stage keep one spacing: a bar without one of them closes up,
  // or spreads what it has. The spacing is the one that most of its gaps keep, give or take the
  // odd unit of a badge or a glow; a gap of more than twice that is a hole.
  void bars() {
    for (auto bar = topmost().begin(); bar != topmost().end(); ++bar) {
      if (!isPicture(*bar) || bar->rect.width < kBarWidth || bar->rect.height >= kLeastFrame) {
        continue;
      }
      std::vector<const Drawn*> pieces;
      for (auto piece = std::next(bar); piece != topmost().end(); ++piece) {
        if (within(piece->rect, bar->rect, kTouching) && !passesOver(*piece->element)) {
          pieces.push_back(&*piece);
        }
      }
      gaps(*bar, pieces);
    }
  }

  void gaps(const Drawn& bar, std::vector<const Drawn*>& pieces) {
    std::ranges::sort(pieces, {}, [](const Drawn* piece) { return piece->rect.x; });
    // Pieces that overlap make one: a button and its badge, a plaque and its text.
    std::vector<std::pair<const Drawn*, const Drawn*>> runs;  // the first and the last to end
    for (const Drawn* piece : pieces) {
      if (!runs.empty() && piece->rect.x <= runs.back().second->rect.right() + kTouching) {
        if (piece->rect.right() > runs.back().second->rect.right()) runs.back().second = piece;
      } else {
        runs.emplace_back(piece, piece);
      }
    }
    if (runs.size() < 3) return;
    std::vector<double> widths;
    for (auto run = std::next(runs.begin()); run != runs.end(); ++run) {
      widths.push_back(run->first->rect.x - std::prev(run)->second->rect.right());
    }
    std::vector<double> sorted = widths;
    std::ranges::sort(sorted);
    const double spacing = sorted[sorted.size() / 2];
    for (std::size_t gap = 0; gap < widths.size(); ++gap) {
      if (widths[gap] > 2 * spacing + kTouching) {
        faults_.insert(describe(*bar.element) + " leaves a gap of " +
                       std::to_string(std::lround(widths[gap])) + " between " +
                       describe(*runs[gap].second->element) + " and " +
                       describe(*runs[gap + 1].first->element));
      }
    }
  }

  // A short text that wraps is balanced across its lines.
  void lastLines() {
    for (const Drawn& text : topmost()) {
      const auto* art = std::get_if<TextArt>(&text.element->node().art);
      if (!art || art->style.singleLine) continue;
      DrawList list;
      text.element->draw(list, {});
      const auto* draw = list.empty() ? nullptr : std::get_if<TextDraw>(&list.back().content);
      if (!draw) continue;
      const std::vector<double>& lines = lineWidths(*draw, art->rect);
      if (lines.size() < 2 || lines.size() > kShortText) continue;
      if (lines.back() < kLeastLastLine * std::ranges::max(lines)) {
        faults_.insert(describe(*text.element) +
                       " ends on a line less than a quarter of its longest");
      }
    }
  }

  // As the painter lays them out; many texts show on many screens.
  static const std::vector<double>& lineWidths(const TextDraw& text, const Rect& box) {
    static Typesetter typesetter;
    static std::map<std::string, std::vector<double>> known;
    std::string key = text.text;
    for (const double number : {text.style.size, box.width, box.height}) {
      key.append(1, '\0').append(std::to_string(number));
    }
    key.append(1, '\0').append(text.languageTag).append(1, static_cast<char>(text.style.font));
    const auto [at, added] = known.try_emplace(key);
    if (added) at->second = typesetter.measure(text, box).lineWidths;
    return at->second;
  }

  static double area(const Rect& rect) { return rect.width * rect.height; }

  std::vector<Drawn> drawn_;
  const std::vector<const Element*>& reachable_;
  std::vector<const Element*> targets_;  // those of them that are controls
  std::size_t seen_ = 0;
  std::size_t floor_ = 0;  // the first drawn above the backdrop that hides all beneath it
  bool shaded_ = false;    // whether a shade lies under what is seen
  std::set<std::string> faults_;
};

}  // namespace

std::set<std::string> layoutFaults(const Stage& stage, const std::vector<const Element*>& targets) {
  return Check(stage, targets).faults();
}

bool shaded(const Stage& stage) { return std::ranges::any_of(drawnOn(stage), isShade); }

}  // namespace fm
