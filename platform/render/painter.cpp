#include "platform/render/painter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/mapped_blend.h"
#include "platform/render/sprite_drawing.h"
#include "platform/stage/stage.h"

namespace fm {
namespace {

Rect rounded(const Rect& rect) {
  const double x = std::round(rect.x);
  const double y = std::round(rect.y);
  return {x, y, std::round(rect.right()) - x, std::round(rect.bottom()) - y};
}

bool upright(const Matrix& m) { return m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0; }

bool touches(const Rect& one, const Rect& other) { return !one.intersected(other).empty(); }

// Keeps `areas` free of overlaps, so that no pixel is painted twice.
void addArea(std::vector<Rect>& areas, Rect area) {
  if (area.empty()) return;
  const auto overlapping = [&area](const Rect& other) { return touches(area, other); };
  for (auto other = std::ranges::find_if(areas, overlapping); other != areas.end();
       other = std::ranges::find_if(areas, overlapping)) {
    area = area.united(*other);
    areas.erase(other);
  }
  areas.push_back(area);
}

// What is left of `pieces` outside `hole`, unless that takes more pieces than a clip should hold.
void cutOut(std::vector<Rect>& pieces, const Rect& hole) {
  constexpr std::size_t kMostPieces = 64;
  std::vector<Rect> left;
  for (const Rect& piece : pieces) {
    const Rect common = piece.intersected(hole);
    if (common.empty()) {
      left.push_back(piece);
      continue;
    }
    const Rect around[] = {
        {piece.x, piece.y, piece.width, common.y - piece.y},
        {piece.x, common.bottom(), piece.width, piece.bottom() - common.bottom()},
        {piece.x, common.y, common.x - piece.x, common.height},
        {common.right(), common.y, piece.right() - common.right(), common.height}};
    for (const Rect& part : around) {
      if (!part.empty()) left.push_back(part);
    }
  }
  if (left.size() <= kMostPieces) pieces = std::move(left);
}

// Whether the first `count` operations of a frame were shown unchanged where they were.
bool inPlace(const std::vector<std::size_t>& before, std::size_t count) {
  if (count > before.size()) return false;
  for (std::size_t index = 0; index < count; ++index) {
    if (before[index] != index) return false;
  }
  return true;
}

void clipTo(const Canvas& canvas, const std::vector<Rect>& pieces) {
  for (const Rect& piece : pieces) canvas.rectangle(piece);
  cairo_clip(canvas);
}

}  // namespace

Painter::Painter(int width, int height, Journal& journal, Sprites::Workers workers)
    : screen_(width, height),
      toPixels_{width / Stage::kWidth, 0, 0, height / Stage::kHeight},
      sprites_({toPixels_.a, toPixels_.d}, journal),
      workers_(std::move(workers)) {
  screen_.opaque = true;
}

std::vector<Rect> Painter::paint(DrawList list) {
  // What lies under a backdrop is neither painted nor compared.
  const auto backdrop = std::find_if(list.rbegin(), list.rend(),
                                     [this](const DrawOp& op) { return coversScreen(op); });
  const bool covered = backdrop != list.rend();
  if (covered) list.erase(list.begin(), std::prev(backdrop.base()));

  const std::vector<std::size_t> before = shownBefore(list);
  std::vector<Rect> areas = valid_ ? damage(list, before) : std::vector{whole()};
  for (const Rect& waited : std::exchange(waiting_, {})) addArea(areas, waited);
  std::vector<bool> steady(list.size());
  for (std::size_t index = 0; index < list.size(); ++index)
    steady[index] = valid_ && before[index] != kNew;
  // The layer holds while what it holds is shown unchanged where it was.
  const bool layerHolds = inPlace(before, layer_.ops);
  ages_ = agesOf(before);
  shown_ = std::move(list);
  valid_ = true;
  if (!layerHolds) dropLayer();
  decodingSpent_ = 0;
  layoutSpent_ = 0;
  if (areas.empty()) return areas;

  const std::size_t layered = layer_.ops;
  const std::size_t still = std::max(stillOps(areas), layered);
  std::vector<Stroke> strokes;
  addStrokes(strokes, layered, still, {whole()}, steady);
  addStrokes(strokes, still, shown_.size(), areas, steady);
  fetch(strokes);
  const std::span<const Stroke> all(strokes);
  // Those that go into the layer come first, as far as they are shown.
  const auto intoLayer = static_cast<std::size_t>(
      std::ranges::partition_point(
          strokes, [&](const Stroke& stroke) { return stroke.op < shown_.data() + still; }) -
      strokes.begin());
  if (!waiting_.empty()) {
    // The layer is not made without what waits; all goes onto the screen, black where a backdrop
    // that waits would be.
    paintAreas({screen_, layer_.ops > 0 ? &layer_.bitmap : nullptr, false}, areas, all);
  } else {
    if (still > layered) growLayer(still, all.first(intoLayer), covered);
    paintAreas({screen_, layer_.ops > 0 ? &layer_.bitmap : nullptr, covered}, areas,
               all.subspan(intoLayer));
  }
  decodingSpent_ = sprites_.decodingSpent();
  layoutSpent_ = sprites_.layoutSpent();
  sprites_.endFrame();
  return areas;
}

void Painter::growLayer(std::size_t ops, std::span<const Stroke> strokes, bool covered) {
  const bool fresh = layer_.ops == 0;
  if (fresh) {
    layer_.bitmap = Bitmap(screen_.width, screen_.height);
    layer_.bitmap.opaque = true;
    sprites_.setAside(layer_.bitmap.pixels.size() * sizeof(std::uint32_t));
  }
  paintAreas({layer_.bitmap, fresh ? nullptr : &layer_.bitmap, covered}, {whole()}, strokes);
  layer_.ops = ops;
}

void Painter::dropLayer() {
  layer_ = {};
  sprites_.setAside(0);
}

void Painter::paintAreas(const Ground& ground, const std::vector<Rect>& areas,
                         std::span<const Stroke> strokes) {
  // Much to draw is painted in bands of rows side by side. Cairo rounds a turned picture's
  // position within the area it draws, so a band may place one a 65536th of a pixel aside. What
  // is mostly copied from the layer costs less than waking the workers.
  constexpr int kBands = 12;
  double drawn = 0;
  for (const Stroke& stroke : strokes) {
    for (const Rect& area : areas) {
      const Rect common = stroke.bounds.intersected(area);
      drawn += common.width * common.height;
    }
  }
  const bool banded = workers_ && drawn > whole().width * whole().height / 8;
  const int bands = banded ? kBands : 1;
  const auto paintBand = [&](std::size_t band) {
    const int top = screen_.height * static_cast<int>(band) / bands;
    const int bottom = screen_.height * static_cast<int>(band + 1) / bands;
    paintRows(ground, top, bottom, areas, strokes);
  };
  if (banded) {
    workers_(bands, paintBand);
  } else {
    paintBand(0);
  }
}

void Painter::addStrokes(std::vector<Stroke>& strokes, std::size_t first, std::size_t end,
                         const std::vector<Rect>& areas, const std::vector<bool>& steady) const {
  for (std::size_t index = first; index < end; ++index) {
    const Rect bounds = pixelBounds(shown_[index]);
    if (std::ranges::any_of(areas, [&](const Rect& area) { return touches(area, bounds); })) {
      strokes.push_back({&shown_[index], bounds, steady[index]});
    }
  }
}

void Painter::fetch(std::vector<Stroke>& strokes) {
  std::vector<const DrawOp*> touched(strokes.size());
  std::ranges::transform(strokes, touched.begin(), &Stroke::op);
  sprites_.decodeAhead(touched, workers_ ? workers_ : Sprites::oneAfterAnother);
  // The cache is not shared between threads, so every sprite is fetched before painting begins.
  for (Stroke& stroke : strokes) {
    const DrawOp& op = *stroke.op;
    if (std::holds_alternative<Color>(op.content)) continue;
    stroke.sprite = sprites_.of(op);
    if (!stroke.sprite.bitmap) {
      if (stroke.sprite.waits) waiting_.push_back(stroke.bounds);
      continue;
    }
    const Matrix matrix = toPixels_ * op.state.matrix;
    // Turning a picture anew for every frame costs far more than showing it turned once. One that
    // keeps still is turned once, and one that moves is not kept.
    if (matrix.b != 0 || matrix.c != 0) {
      stroke.turned = sprites_.turned(op, stroke.sprite, matrix,
                                      smoothWhenTurned(op, stroke.sprite), stroke.steady);
    }
  }
  std::erase_if(strokes, [](const Stroke& stroke) {
    return !std::holds_alternative<Color>(stroke.op->content) && !stroke.sprite.bitmap;
  });
  for (Stroke& stroke : strokes) stroke.solid = solidOf(stroke);
}

void Painter::paintRows(const Ground& ground, int top, int bottom, const std::vector<Rect>& areas,
                        std::span<const Stroke> strokes) {
  const Rect rows{0, static_cast<double>(top), static_cast<double>(screen_.width),
                  static_cast<double>(bottom - top)};
  std::vector<Rect> parts;
  for (const Rect& area : areas) {
    if (touches(area, rows)) parts.push_back(area.intersected(rows));
  }
  if (parts.empty()) return;
  // From the top down, what each stroke shows of the band: nothing that an opaque one above hides.
  std::vector<Rect> open = std::move(parts);
  std::vector<std::vector<Rect>> shown(strokes.size());
  for (std::size_t index = strokes.size(); index-- > 0 && !open.empty();) {
    const Stroke& stroke = strokes[index];
    for (const Rect& piece : open) {
      if (touches(piece, stroke.bounds)) shown[index].push_back(piece.intersected(stroke.bounds));
    }
    if (!stroke.solid.empty()) cutOut(open, stroke.solid);
  }
  const Blit rest{ground.onto, open};
  if (ground.under == nullptr) {
    if (!ground.covered) fillRect(rest, whole(), {0, 0, 0, 255});
  } else if (ground.under != &ground.onto) {
    copyPieces(rest, *ground.under);
  }
  // Each band draws on the whole screen, clipped to its own rows.
  const Canvas canvas(ground.onto);
  for (std::size_t index = 0; index < strokes.size(); ++index) {
    if (!shown[index].empty()) draw(canvas, ground.onto, strokes[index], shown[index]);
  }
}

Rect Painter::whole() const {
  return {0, 0, static_cast<double>(screen_.width), static_cast<double>(screen_.height)};
}

Rect Painter::pixelBounds(const DrawOp& op) const {
  const Rect exact = (toPixels_ * op.state.matrix).map(reachOf(op));
  // Rounding and filtering reach a little further.
  Rect bounds = rounded({exact.x - 3, exact.y - 3, exact.width + 6, exact.height + 6});
  if (op.state.window) bounds = bounds.intersected(rounded(toPixels_.map(*op.state.window)));
  return bounds.intersected(whole());
}

bool Painter::coversScreen(const DrawOp& op) const {
  const DrawState& state = op.state;
  if (state.alpha < 1 || state.additive || state.glow || state.window || !upright(state.matrix)) {
    return false;
  }
  if (rounded((toPixels_ * state.matrix).map(op.rect)).intersected(whole()) != whole())
    return false;
  if (const auto* color = std::get_if<Color>(&op.content)) return color->a == 255;
  const auto* picture = std::get_if<PictureDraw>(&op.content);
  return picture && picture->art->opaque;
}

Rect Painter::solidOf(const Stroke& stroke) const {
  const DrawOp& op = *stroke.op;
  const DrawState& state = op.state;
  const Matrix matrix = toPixels_ * state.matrix;
  if (state.alpha < 1 || state.additive || state.glow || stroke.turned || !upright(matrix)) {
    return {};
  }
  Rect solid;
  if (const auto* color = std::get_if<Color>(&op.content)) {
    if ((*color * state.tint).a < 255) return {};
    solid = rounded(matrix.map(op.rect));
  } else {
    const Sprite& sprite = stroke.sprite;
    const Bitmap& bitmap = *sprite.bitmap;
    const std::optional<Slicing>& slicing = sprite.slicing;
    // A sliced picture is measured as the copy that it stands for.
    const double width = slicing ? slicing->width : bitmap.width;
    const double height = slicing ? slicing->height : bitmap.height;
    const Rect& rect = sprite.rect;
    const Matrix within =
        matrix * Matrix{rect.width / width, 0, 0, rect.height / height, rect.x, rect.y};
    const Rect part =
        slicing ? nineSlicedSolid(bitmap, slicing->width, slicing->height, slicing->border)
                : solidPart(bitmap);
    // Smoothing blends a pixel with its neighbours, and placing on whole pixels moves an edge by
    // up to one more.
    solid = within.map(part).inward(std::max(within.a, within.d) + 1);
  }
  if (state.window) solid = solid.intersected(toPixels_.map(*state.window).inward(1));
  return solid.intersected(stroke.bounds);
}

std::vector<std::size_t> Painter::shownBefore(const DrawList& list) const {
  // Frames differ little, so a short look ahead finds where the two lists meet again.
  constexpr std::ptrdiff_t kLookAhead = 96;
  std::vector<std::size_t> before(list.size(), kNew);
  auto old = shown_.begin();
  for (std::size_t index = 0; index < list.size(); ++index) {
    const auto limit = old + std::min(kLookAhead, shown_.end() - old);
    const auto same = std::find(old, limit, list[index]);
    if (same == limit) continue;
    before[index] = static_cast<std::size_t>(same - shown_.begin());
    old = std::next(same);
  }
  return before;
}

std::vector<Rect> Painter::damage(const DrawList& list,
                                  const std::vector<std::size_t>& before) const {
  constexpr std::size_t kMostAreas = 160;
  // Whatever is not in both lists in the same order has changed.
  std::vector<Rect> areas;
  std::vector<bool> kept(shown_.size());
  for (std::size_t index = 0; index < list.size(); ++index) {
    if (before[index] == kNew) {
      addArea(areas, pixelBounds(list[index]));
    } else {
      kept[before[index]] = true;
    }
  }
  for (std::size_t index = 0; index < shown_.size(); ++index) {
    if (!kept[index]) addArea(areas, pixelBounds(shown_[index]));
  }
  return areas.size() > kMostAreas ? std::vector{whole()} : areas;
}

std::vector<unsigned> Painter::agesOf(const std::vector<std::size_t>& before) const {
  // A repaint of the same frame shows nothing anew, so it does not age what it paints.
  const unsigned step = valid_ ? 1 : 0;
  std::vector<unsigned> ages(before.size());
  for (std::size_t index = 0; index < before.size(); ++index) {
    if (before[index] != kNew) ages[index] = ages_[before[index]] + step;
  }
  return ages;
}

std::size_t Painter::stillOps(const std::vector<Rect>& areas) const {
  double changed = 0;
  for (const Rect& area : areas) changed += area.width * area.height;
  const unsigned frames =
      changed > whole().width * whole().height / 8 ? kStillFramesInLargeRepaint : kStillFrames;
  // A layer of one operation would cost as much to copy as that costs to paint.
  constexpr std::size_t kFewest = 2;
  const auto moving = std::ranges::find_if(ages_, [frames](unsigned age) { return age < frames; });
  const auto still = static_cast<std::size_t>(moving - ages_.begin());
  return still >= kFewest ? still : 0;
}

void Painter::draw(const Canvas& canvas, Bitmap& onto, const Stroke& stroke,
                   const std::vector<Rect>& pieces) {
  const DrawOp& op = *stroke.op;
  const Matrix matrix = toPixels_ * op.state.matrix;
  // Cairo would refuse all further drawing after a matrix without an inverse.
  if (std::abs(matrix.a * matrix.d - matrix.b * matrix.c) < 1e-6) return;
  const Blit blit{onto, pieces, op.state.alpha, op.state.additive};
  const auto* color = std::get_if<Color>(&op.content);
  if (color && op.state.glow) return;
  if (stroke.turned) {
    const Bitmap& turned = *stroke.turned->bitmap;
    const Rect at{stroke.turned->at.x, stroke.turned->at.y, static_cast<double>(turned.width),
                  static_cast<double>(turned.height)};
    blitSprite(blit, {&turned, at}, {});
    return;
  }
  if (color && upright(matrix))
    return fillRect(blit, rounded(matrix.map(op.rect)), *color * op.state.tint);
  if (!color && blitSprite(blit, stroke.sprite, matrix)) return;
  if (!color && !op.state.additive) {
    const Mapping mapping = mappingOf(stroke.sprite, matrix, op.state.alpha);
    if (blendMapped(onto, pieces, *stroke.sprite.bitmap, mapping.toScreen, op.state.alpha,
                    mapping.smooth)) {
      return;
    }
  }
  cairo_save(canvas);
  clipTo(canvas, pieces);
  if (op.state.additive) cairo_set_operator(canvas, CAIRO_OPERATOR_ADD);
  if (color) {
    canvas.setColor(*color * op.state.tint, op.state.alpha);
    transform(canvas, matrix);
    canvas.rectangle(op.rect);
    cairo_fill(canvas);
  } else {
    // A quarter turn fills its box, which strips would only cut up.
    const bool quarterTurn = matrix.a == 0 && matrix.d == 0;
    if ((matrix.b != 0 || matrix.c != 0) && !quarterTurn) {
      clipToPicture(canvas, stroke.bounds, matrix, stroke.sprite);
    }
    drawSprite(canvas, stroke.sprite, matrix, op.state.alpha);
  }
  cairo_restore(canvas);
}

}  // namespace fm
