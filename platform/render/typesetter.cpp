#include "platform/render/typesetter.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/render/canvas.h"
#include "platform/render/line_balance.h"

namespace fm {
namespace {

template <class T>
using Object = std::unique_ptr<T, void (*)(void*)>;

std::string familiesFor(const std::string& tag) {
  // The same Han character has another form in each of these languages.
  constexpr std::pair<std::string_view, const char*> kOwnFonts[] = {
      {"ar", "Noto Naskh Arabic"}, {"hi", "Noto Serif Devanagari"}, {"ja", "Noto Serif CJK JP"},
      {"ko", "Noto Serif CJK KR"}, {"zh-CN", "Noto Serif CJK SC"},  {"zh-TW", "Noto Serif CJK TC"}};
  std::string families = "Vollkorn,";
  for (const auto& [language, family] : kOwnFonts) {
    if (tag != language) continue;
    // Among Han characters, Vollkorn's letters and digits would stand above the line.
    if (std::string_view(family).find("CJK") != std::string_view::npos) families.clear();
    families += std::string(family) + ',';
  }
  return families + "Noto Serif,Noto Naskh Arabic,Noto Serif Devanagari,Noto Serif CJK SC";
}

// The fonts' own line spacing is far too wide for a button; these scripts need more than Latin.
double lineHeightFor(const std::string& tag) { return tag == "ar" || tag == "hi" ? 1.36 : 1.2; }

// The fonts that a warm-up has loaded, until a typesetter takes them over. Pango keeps the fonts
// of each thread apart and serves one thread at a time, so they are handed over whole, once.
std::atomic<PangoFontMap*> warmedFonts = nullptr;

}  // namespace

// Lays text out in stage units and without hinting, so that it breaks alike on every display.
struct Typesetter::Layout {
  explicit Layout(PangoFontMap* fonts) : fonts(fonts, g_object_unref) {
    const std::unique_ptr<cairo_font_options_t, void (*)(cairo_font_options_t*)> options(
        cairo_font_options_create(), cairo_font_options_destroy);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context.get(), options.get());
    pango_context_set_round_glyph_positions(context.get(), false);
    PangoAttrList* features = pango_attr_list_new();
    pango_attr_list_insert(features, pango_attr_font_features_new("lnum, tnum"));
    pango_layout_set_attributes(layout.get(), features);
    pango_attr_list_unref(features);
    pango_layout_set_auto_dir(layout.get(), false);
  }

  // Where the fonts of a warm-up are ready, they serve from now on in place of this thread's own.
  void takeWarmedFonts() {
    if (warmedFonts.load(std::memory_order_relaxed) == nullptr) return;
    PangoFontMap* warmed = warmedFonts.exchange(nullptr);
    if (warmed == nullptr) return;
    fonts.reset(warmed);
    pango_context_set_font_map(context.get(), warmed);
    // A typesetter made later on this thread, as for a window of another size, finds them too.
    pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(warmed));
  }

  TextFit fit(const TextDraw& text, const Rect& box) {
    takeWarmedFonts();
    rightToLeft = text.languageTag == "ar";
    pango_context_set_base_dir(context.get(),
                               rightToLeft ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);
    pango_context_set_language(
        context.get(),
        pango_language_from_string(text.languageTag.empty() ? "en" : text.languageTag.c_str()));
    pango_layout_context_changed(layout.get());
    const std::unique_ptr<char, void (*)(void*)> valid(g_utf8_make_valid(text.text.c_str(), -1),
                                                       g_free);
    pango_layout_set_text(layout.get(), valid.get(), -1);
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD);
    // The layout is scaled by the size, which must leave something to scale.
    constexpr double kSmallestSize = 1;
    for (size = std::max(kSmallestSize, text.style.size);;
         size = std::max(TextStyle::kLeastSize, size - 1)) {
      setFont(text);
      // Pango holds a width in an int; a line that long would never wrap anyway.
      constexpr double kWidestLayout = 1e6;
      pango_layout_set_width(
          layout.get(), text.style.singleLine
                            ? -1
                            : pango_units_from_double(std::min(kWidestLayout, box.width / zoom())));
      if (fitsIn(box)) {
        balanceLines(layout.get());
        return {size, true};
      }
      if (size <= TextStyle::kLeastSize) break;
    }
    // A broken word is still better than one that runs out of its box.
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    return {size, false};
  }

  void setFont(const TextDraw& text) {
    constexpr PangoWeight kWeights[] = {PANGO_WEIGHT_MEDIUM, PANGO_WEIGHT_SEMIBOLD,
                                        PANGO_WEIGHT_BOLD};
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, familiesFor(text.languageTag).c_str());
    pango_font_description_set_weight(font, kWeights[static_cast<int>(text.style.font)]);
    pango_font_description_set_absolute_size(font, kLayoutSize * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);
    lineHeight = size * lineHeightFor(text.languageTag);
  }

  // From the size laid out to the size shown. Unhinted glyphs scale exactly, so a text laid out
  // at one size and scaled looks as if laid out at the other; and the matching of fonts, which is
  // slow, is done once for each font rather than again for each size.
  static constexpr double kLayoutSize = 100;
  double zoom() const { return size / kLayoutSize; }

  int lines() const { return pango_layout_get_line_count(layout.get()); }
  PangoLayoutLine* line(int index) const {
    return pango_layout_get_line_readonly(layout.get(), index);
  }
  double widthOf(int index) const {
    PangoRectangle logical;
    pango_layout_line_get_extents(line(index), nullptr, &logical);
    return pango_units_to_double(logical.width) * zoom();
  }
  double height() const { return (lines() - 1) * lineHeight + size * 1.1; }

  bool fitsIn(const Rect& box) const {
    for (int index = 0; index < lines(); ++index) {
      if (widthOf(index) > box.width + 0.5) return false;
    }
    return height() <= box.height;
  }

  // Calls `draw` with the current point at the start of each line; returns where the last ends.
  Point forEachLine(cairo_t* canvas, const TextStyle& style, const Rect& box,
                    void (*draw)(cairo_t*, PangoLayoutLine*)) const {
    double share = 0.5;
    if (style.align != TextStyle::Align::Center) {
      share = (style.align == TextStyle::Align::End) != rightToLeft ? 1 : 0;
    }
    Point pen{0, (style.top ? 0 : (box.height - height()) / 2) + size * 0.88 - lineHeight};
    for (int index = 0; index < lines(); ++index) {
      pen = {(box.width - widthOf(index)) * share, pen.y + lineHeight};
      // The path stays as drawn when the scale is restored.
      cairo_save(canvas);
      cairo_translate(canvas, pen.x, pen.y);
      cairo_scale(canvas, zoom(), zoom());
      cairo_move_to(canvas, 0, 0);
      draw(canvas, line(index));
      cairo_restore(canvas);
      pen.x += widthOf(index);
    }
    return pen;
  }

  Object<PangoFontMap> fonts;
  Object<PangoContext> context{pango_font_map_create_context(fonts.get()), g_object_unref};
  Object<PangoLayout> layout{pango_layout_new(context.get()), g_object_unref};
  bool rightToLeft = false;
  double size = 0;
  double lineHeight = 0;
};

Typesetter::Typesetter()
    : Typesetter(std::make_unique<Layout>(
          PANGO_FONT_MAP(g_object_ref(pango_cairo_font_map_get_default())))) {}

Typesetter::Typesetter(std::unique_ptr<Layout> layout) : layout_(std::move(layout)) {}

Typesetter::~Typesetter() = default;

void Typesetter::warmUp() {
  // The language screen of a first start is in English and names each language in its own script,
  // in bold. Only that weight is warmed: each other weight of a script, and each language's own
  // choice of fonts, would keep further megabytes of its font files resident for the whole run.
  static std::atomic_flag started;
  if (started.test_and_set()) return;
  constexpr const char* kNames =
      "Snow \u0394\u0436 Vi\u1ec7t \u010ce\u0161tina T\u00fcrk\u00e7e \u062b\u0644\u062c "
      "\u0939\u093f\u092e \u96ea\u3086\u304d \ub208";
  Typesetter typesetter(std::make_unique<Layout>(pango_cairo_font_map_new()));
  typesetter.set({kNames, "en", {.font = TextStyle::Font::Bold}}, {0, 0, 200, 40}, {1, 1});
  // Whatever an earlier warm-up left and nobody took is given up.
  PangoFontMap* const warmed = typesetter.layout_->fonts.release();
  if (PangoFontMap* const unused = warmedFonts.exchange(warmed)) g_object_unref(unused);
}

TextFit Typesetter::measure(const TextDraw& text, const Rect& box) {
  TextFit fit = layout_->fit(text, box);
  fit.missingGlyphs = pango_layout_get_unknown_glyphs_count(layout_->layout.get());
  for (int index = 0; index < layout_->lines(); ++index) {
    fit.lineWidths.push_back(layout_->widthOf(index));
  }
  return fit;
}

SetText::SetText(const TextStyle& style, double size, int width, int height, Point scale)
    : style_(style),
      size_(size),
      width_(width),
      height_(height),
      scale_(scale),
      outlines_(nullptr, cairo_path_destroy) {}

SetText::SetText(SetText&&) noexcept = default;
SetText& SetText::operator=(SetText&&) noexcept = default;
SetText::~SetText() = default;

SetText Typesetter::set(const TextDraw& text, const Rect& box, Point scale) {
  const double size = layout_->fit(text, box).size;
  // A box comes from a package, and may be of any size: a text is painted no larger than the
  // largest screen, as a picture is decoded.
  const auto pixels = [](double units) {
    return static_cast<int>(std::lround(std::clamp(units, 1.0, kLargestSide)));
  };
  SetText set(text.style, size, pixels((box.width + 2 * kMargin) * scale.x),
              pixels((box.height + 2 * kMargin) * scale.y), scale);
  // Cairo leaves out of a path the glyphs that fall beyond its target, so the target has the size
  // of the bitmap to be painted. It is an image, as that bitmap is, so that the glyphs come out the
  // same; one bit a pixel, as nothing is drawn on it.
  const std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> target(
      cairo_image_surface_create(CAIRO_FORMAT_A1, set.width_, set.height_), cairo_surface_destroy);
  const std::unique_ptr<cairo_t, void (*)(cairo_t*)> outlining(cairo_create(target.get()),
                                                               cairo_destroy);
  cairo_t* outliner = outlining.get();
  cairo_scale(outliner, scale.x, scale.y);
  cairo_translate(outliner, kMargin, kMargin);
  // Paths rather than glyph images: one way for fill and outline, at any scale.
  const Point end = layout_->forEachLine(outliner, text.style, box, pango_cairo_layout_line_path);
  if (text.caret) cairo_rectangle(outliner, end.x + 1, end.y - size * 0.82, 1.5, size);
  // In pixels, so that painting needs nothing of this context.
  cairo_identity_matrix(outliner);
  set.outlines_.reset(cairo_copy_path(outliner));
  return set;
}

Bitmap SetText::paint() const {
  Bitmap bitmap(width_, height_);
  const Canvas canvas(bitmap);
  // Edges sampled on a grid of 4 x 4 a pixel look as smooth as Cairo's finest at the sizes that
  // texts are shown at, and are set in half the time or less: an outline costs the most.
  cairo_set_antialias(canvas, CAIRO_ANTIALIAS_FAST);
  cairo_append_path(canvas, outlines_.get());
  // The pen's width is in units.
  cairo_scale(canvas, scale_.x, scale_.y);
  if (style_.outline) {
    canvas.setColor(*style_.outline);
    cairo_set_line_width(canvas, std::min(4.0, size_ / 7));
    cairo_set_line_join(canvas, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(canvas);
  }
  canvas.setColor(style_.color);
  cairo_fill(canvas);
  return bitmap;
}

}  // namespace fm
