#include <gtest/gtest.h>
#include <turbojpeg.h>
#include <webp/encode.h>

#include <cmath>
#include <functional>
#include <thread>

#include "platform/render/canvas.h"
#include "platform/render/decoder.h"
#include "platform/render/jpeg_markers.h"
#include "platform/render/painter.h"
#include "platform/render/sprite_drawing.h"
#include "tests/support/memory_package.h"

namespace fm {
namespace {

DrawOp box(Rect rect, Color color, double alpha = 1) { return {{.alpha = alpha}, rect, color}; }

// In the colour channels: an opaque screen holds no alpha.
int largestDifference(const Bitmap& one, const Bitmap& other) {
  int largest = 0;
  for (std::size_t i = 0; i < one.pixels.size(); ++i) {
    for (const int shift : {0, 8, 16}) {
      const int difference = static_cast<int>(one.pixels[i] >> shift & 255) -
                             static_cast<int>(other.pixels[i] >> shift & 255);
      largest = std::max(largest, std::abs(difference));
    }
  }
  return largest;
}

// From the pixels of `bitmap` to the units of `rect`, which it fills.
Matrix filling(const Rect& rect, const Bitmap& bitmap) {
  return {rect.width / bitmap.width, 0, 0, rect.height / bitmap.height, rect.x, rect.y};
}

// What the painter must match: a bitmap as Cairo itself paints it over a screen of one colour.
struct CairoPaint {
  int width = 0;
  int height = 0;
  Color under{0, 0, 0};
  Matrix toScreen;  // from the bitmap's pixels
  double alpha = 1;
  cairo_filter_t filter = CAIRO_FILTER_BILINEAR;
  bool additive = false;
};

Bitmap paintedByCairo(const Bitmap& bitmap, const CairoPaint& paint) {
  Bitmap screen(paint.width, paint.height);
  screen.opaque = true;
  const Canvas canvas(screen);
  canvas.setColor(paint.under);
  cairo_paint(canvas);
  if (paint.additive) cairo_set_operator(canvas, CAIRO_OPERATOR_ADD);
  const Matrix& m = paint.toScreen;
  const cairo_matrix_t matrix{m.a, m.b, m.c, m.d, m.tx, m.ty};
  cairo_transform(canvas, &matrix);
  cairo_set_source_surface(canvas, surfaceOf(bitmap).get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(canvas), paint.filter);
  cairo_paint_with_alpha(canvas, paint.alpha);
  return screen;
}

// Jobs in an order of their own, as threads may take them: the last first, so that none can lean
// on one done before it.
const Sprites::Workers kBackwards = [](std::size_t count, const auto& job) {
  for (std::size_t index = count; index-- > 0;) job(index);
};

// Between `frame` painted with workers and without. With workers the first paint goes in bands,
// which may shade a pixel or two apart; a mix-up of sprites differs by far more.
int differenceWithWorkers(const DrawList& frame) {
  Journal journal;
  Painter alone(400, 225, journal);
  Painter together(400, 225, journal, kBackwards);
  alone.paint(frame);
  together.paint(frame);
  return largestDifference(together.screen(), alone.screen());
}

// The rows from `top` on of a JPEG of `width` x `height` pixels, shaded so that any misplaced pixel
// shows. Grey, it is the alpha of those rows.
std::string shadedBand(int width, int height, int top, int rows, bool grey = false, int flags = 0) {
  std::vector<unsigned char> pixels;
  for (int y = top; y < top + rows; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto across = static_cast<unsigned char>(x * 255 / width);
      const auto down = static_cast<unsigned char>(y * 255 / height);
      if (grey) {
        pixels.push_back(static_cast<unsigned char>(255 - across / 2));
      } else {
        pixels.insert(pixels.end(), {across, down, 90});
      }
    }
  }
  const std::unique_ptr<void, int (*)(tjhandle)> encoder(tjInitCompress(), tjDestroy);
  unsigned char* bytes = nullptr;
  unsigned long size = 0;
  tjCompress2(encoder.get(), pixels.data(), width, 0, rows, grey ? TJPF_GRAY : TJPF_RGB, &bytes,
              &size, grey ? TJSAMP_GRAY : TJSAMP_444, 95, flags);
  std::string jpeg(reinterpret_cast<const char*>(bytes), size);
  tjFree(bytes);
  return jpeg;
}

std::string shadedJpeg(int width, int height) { return shadedBand(width, height, 0, height); }

// A picture of 96 x 72 pixels in three bands, each with its alpha.
std::string bandedJpeg() {
  const int tops[] = {0, 32, 64, 72};
  std::string colours;
  std::string alphas;
  for (std::size_t band = 0; band + 1 < std::size(tops); ++band) {
    colours += shadedBand(96, 72, tops[band], tops[band + 1] - tops[band]);
    alphas += shadedBand(96, 72, tops[band], tops[band + 1] - tops[band], true);
  }
  return colours + alphas;
}

// A progressive JPEG of `scans` scans, its last one repeated: each pass goes over every block.
std::string rescanned(int width, int height, int scans) {
  const std::string jpeg = shadedBand(width, height, 0, height, false, TJFLAG_PROGRESSIVE);
  const std::vector<std::string_view> pieces = jpegPieces(jpeg);
  const auto isScan = [](std::string_view piece) { return piece.starts_with("\xff\xda"); };
  const auto scan = std::ranges::find_if(pieces.rbegin(), pieces.rend(), isScan);
  std::string made(jpeg.substr(0, jpeg.size() - 2));
  for (auto more = scans - std::ranges::count_if(pieces, isScan); more > 0; --more) made += *scan;
  return made + "\xff\xd9";
}

// A WebP of `width` x `height` pixels, shaded so that it does not pack into a few bytes.
std::string shadedWebp(int width, int height) {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels.insert(pixels.end(), {static_cast<std::uint8_t>(x * 7 ^ y * 13),
                                   static_cast<std::uint8_t>(y * 255 / height), 90});
    }
  }
  std::uint8_t* bytes = nullptr;
  const std::size_t size = WebPEncodeRGB(pixels.data(), width, height, width * 3, 90, &bytes);
  std::string webp(reinterpret_cast<const char*>(bytes), size);
  WebPFree(bytes);
  return webp;
}

// The header of an extended WebP of `width` x `height` pixels, with nothing after it.
std::string claimedWebp(int width, int height, char flags = 0) {
  std::string header = std::string("RIFF") + std::string(4, '\22') + "WEBPVP8X" +
                       std::string("\12\0\0\0", 4) + flags + std::string(3, '\0');
  for (const int length : {width - 1, height - 1}) {
    for (const int shift : {0, 8, 16}) header += static_cast<char>(length >> shift & 255);
  }
  return header;
}

// `webp`'s picture behind an extended header of `width` x `height`, which may be other than its
// own, or as the frames of an animation.
std::string wrappedWebp(const std::string& webp, int width, int height, int frames = 0) {
  const auto chunk = [](std::string_view tag, const std::string& body) {
    std::string made(tag);
    for (const int shift : {0, 8, 16, 24}) made += static_cast<char>(body.size() >> shift & 255);
    return made + body + (body.size() % 2 != 0 ? std::string(1, '\0') : "");
  };
  const std::string picture = webp.substr(12);
  std::string body = frames == 0 ? picture : chunk("ANIM", std::string(6, '\0'));
  const std::string frame = std::string(12, '\0') + "\x64" + std::string(3, '\0');
  for (int each = 0; each < frames; ++each) body += chunk("ANMF", frame + picture);
  const std::string header = claimedWebp(width, height, frames == 0 ? '\0' : '\2').substr(12);
  const std::string whole = "WEBP" + header + body;
  return chunk("RIFF", whole.substr(0));
}

std::string panelWebp(int width, int height, int rim);

// A lossless WebP of 1920 x 1080 black pixels, in a few hundred bytes.
std::string blackScreenful() {
  const std::vector<std::uint8_t> black(std::size_t{3} * 1920 * 1080);
  std::uint8_t* bytes = nullptr;
  const std::size_t size = WebPEncodeLosslessRGB(black.data(), 1920, 1080, 1920 * 3, &bytes);
  std::string webp(reinterpret_cast<const char*>(bytes), size);
  WebPFree(bytes);
  return webp;
}

// `webp`, of `width` x `height`, made `size` bytes long by a chunk that the decoder skips.
std::string paddedWebp(const std::string& webp, std::size_t size, int width = 96, int height = 72) {
  const std::string wrapped = wrappedWebp(webp, width, height);
  std::string padding = "JUNK" + std::string(4, '\0') + std::string(size - wrapped.size() - 8, 'x');
  for (int shift = 0; shift < 32; shift += 8) {
    padding[4 + shift / 8] = static_cast<char>((padding.size() - 8) >> shift & 255);
  }
  std::string padded = wrapped + padding;
  for (int shift = 0; shift < 32; shift += 8) {
    padded[4 + shift / 8] = static_cast<char>((padded.size() - 8) >> shift & 255);
  }
  return padded;
}

// `jpeg` made `size` bytes long by notes after its start.
std::string paddedJpeg(const std::string& jpeg, std::size_t size) {
  std::string notes;
  for (std::size_t left = size - jpeg.size(); left > 0;) {
    // A note is its marker, its length and at most 65533 bytes; the last may need to be short.
    const std::size_t body = std::min<std::size_t>(left - 4, left > 65537 + 4 ? 65533 : left - 4);
    notes += std::string("\xff\xfe") + static_cast<char>((body + 2) >> 8) +
             static_cast<char>((body + 2) & 255) + std::string(body, 'x');
    left -= body + 4;
  }
  return jpeg.substr(0, 2) + notes + jpeg.substr(2);
}

TEST(Bitmap, TintsEachColourByItsOwnShareAndKeepsTheAlpha) {
  // Seven pixels a row, so that a row ends between groups of four.
  Bitmap bitmap(7, 3);
  for (std::size_t i = 0; i < bitmap.pixels.size(); ++i) {
    const auto alpha = static_cast<std::uint32_t>(255 - i * 9);
    const auto level = [&](std::uint32_t step) { return (i * step + 17) % (alpha + 1); };
    bitmap.pixels[i] = alpha << 24 | level(37) << 16 | level(53) << 8 | level(71);
  }
  const Color tint{200, 120, 90};
  const Bitmap result = tinted(bitmap, tint);
  for (std::size_t i = 0; i < bitmap.pixels.size(); ++i) {
    const std::uint32_t before = bitmap.pixels[i];
    const auto share = [&](int shift, int by) { return (before >> shift & 255) * (by + 1) >> 8; };
    EXPECT_EQ(result.pixels[i], (before & 0xff000000) | share(16, tint.r) << 16 |
                                    share(8, tint.g) << 8 | share(0, tint.b))
        << "pixel " << i;
  }
}

TEST(Decoder, DecodesOnlyWholePicturesWhoseHeadersClaimNoMoreThanTheStageShows) {
  const std::string jpeg = shadedJpeg(96, 72);
  const std::string webp = shadedWebp(96, 72);
  const struct {
    const char* what;
    std::string bytes;
    bool decoded;
  } cases[] = {
      {"a JPEG", jpeg, true},
      {"a JPEG and its alpha", jpeg + shadedBand(96, 72, 0, 72, true), true},
      {"a JPEG in bands, each with its alpha", bandedJpeg(), true},
      {"bands of different widths", jpeg + shadedJpeg(95, 8), false},
      {"alpha for some bands only", jpeg + jpeg + shadedBand(96, 72, 0, 72, true), false},
      {"a band below the alpha", jpeg + shadedBand(96, 72, 0, 72, true) + jpeg, false},
      {"bands of more rows than any picture shown", shadedJpeg(1920, 1080) + shadedJpeg(1920, 8),
       false},
      {"a WebP", webp, true},
      {"a JPEG of the largest size", shadedJpeg(1920, 1080), true},
      {"a JPEG larger than any picture shown", shadedJpeg(1921, 1080), false},
      {"a JPEG whose alpha is larger than itself", jpeg + shadedBand(96, 80, 0, 80, true), false},
      {"a WebP claiming 30000 x 30000", claimedWebp(30000, 30000), false},
      {"a truncated WebP", webp.substr(0, webp.size() / 2), false},
      {"a truncated JPEG", jpeg.substr(0, jpeg.size() / 2), false},
      {"a progressive JPEG", rescanned(96, 72, 0), true},
      {"a WebP in an extended header", wrappedWebp(webp, 96, 72), true},
      {"a WebP canvas larger than its picture", wrappedWebp(webp, 1920, 1080), false},
      {"a WebP canvas smaller than its picture", wrappedWebp(webp, 16, 16), false},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(decodePicture(each.bytes, {1, 1}).has_value(), each.decoded) << each.what;
  }
}

// Each scan of a progressive JPEG passes over all its blocks again, and the frames of an animation
// each take a decoding: a file within every limit of size could hold a frame for seconds.
TEST(Decoder, RefusesAtItsHeadersAPictureThatCostsFarMoreToDecodeThanItsSize) {
  const std::string webp = shadedWebp(96, 72);
  const std::string lossless = panelWebp(96, 72, 8);
  constexpr std::size_t kMost = PictureDecoding::kMostCost;
  // What is left of the most for the bytes of a file of 96 x 72 pixels.
  constexpr std::size_t room = kMost - 96 * 72 / 2;
  const std::string screenful = blackScreenful();
  const struct {
    const char* what;
    std::string bytes;
    bool read;
  } cases[] = {
      {"a progressive JPEG", rescanned(96, 72, 0), true},
      {"one of 32 scans", rescanned(96, 72, 32), true},
      {"one of 33 scans", rescanned(96, 72, 33), false},
      {"one of a thousand scans", rescanned(1920, 1080, 1000), false},
      {"bands of 32 scans each", rescanned(96, 72, 32) + rescanned(96, 72, 32), true},
      {"a band of many scans among others", rescanned(96, 72, 0) + rescanned(96, 72, 40), false},
      {"a JPEG of many notes",
       [] {
         const std::string jpeg = shadedJpeg(96, 72);
         std::string notes;
         for (int note = 0; note < 200; ++note) notes += std::string("\xff\xfe\0\2", 4);
         return jpeg.substr(0, 2) + notes + jpeg.substr(2);
       }(),
       false},
      {"an animated WebP", wrappedWebp(webp, 96, 72, 1000), false},
      // Its room in the cache is made before it is decoded.
      {"a WebP claiming 30000 x 30000", claimedWebp(30000, 30000), false},
      // A lossy WebP's bytes are the dearest to decode, then those of a JPEG in several passes.
      {"a lossy WebP of the most bytes", paddedWebp(webp, room / 12), true},
      {"a lossy WebP of a byte more", paddedWebp(webp, room / 12 + 1), false},
      {"a lossless WebP of as many", paddedWebp(lossless, room / 12 + 1), true},
      {"a lossless WebP of more than the most", paddedWebp(lossless, room + 1), false},
      {"a progressive JPEG of the most bytes", paddedJpeg(rescanned(96, 72, 0), room / 5), true},
      {"a progressive JPEG of a byte more", paddedJpeg(rescanned(96, 72, 0), room / 5 + 1), false},
      {"a plain JPEG of as many", paddedJpeg(shadedJpeg(96, 72), room / 5 + 1), true},
      {"a plain JPEG of more than the most", paddedJpeg(shadedJpeg(96, 72), room + 1), false},
      // Each pixel costs too, however few bytes tell of it.
      {"a screenful of one colour", paddedWebp(screenful, kMost - 1920 * 1080 / 2, 1920, 1080),
       true},
      {"a screenful with a byte more",
       paddedWebp(screenful, kMost - 1920 * 1080 / 2 + 1, 1920, 1080), false},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(PictureDecoding::of(each.bytes, {1, 1}).has_value(), each.read) << each.what;
  }
}

TEST(Decoder, APictureInBandsDecodedInAnyOrderIsThePictureInOne) {
  const std::string whole = shadedJpeg(96, 72) + shadedBand(96, 72, 0, 72, true);
  const std::string bands = bandedJpeg();
  for (const Point scale : {Point{1, 1}, Point{0.3, 0.4}}) {
    std::optional<PictureDecoding> banded = PictureDecoding::of(bands, scale);
    ASSERT_TRUE(banded);
    ASSERT_EQ(banded->parts(), 3U);
    banded->allocate();
    for (std::size_t part = banded->parts(); part-- > 0;) banded->decode(part);
    const std::optional<Bitmap> fromBands = banded->finish();
    const std::optional<Bitmap> fromOne = decodePicture(whole, scale);
    ASSERT_TRUE(fromBands && fromOne);
    EXPECT_EQ(fromBands->width, fromOne->width);
    EXPECT_EQ(fromBands->height, fromOne->height);
    EXPECT_FALSE(fromBands->opaque);
    // The bands hold whole blocks, which compress as they do in one picture.
    EXPECT_TRUE(fromBands->pixels == fromOne->pixels) << "at " << scale.x;
  }
}

TEST(Painter, ReadsAheadABoundedShareOfAFramesPicturesAndJournalsThoseThatCannotBeShown) {
  constexpr std::size_t kPictureSize = 3 << 20;
  // Counts the bytes read from it.
  class Counted : public Archive {
   public:
    bool has(const std::string& /*entry*/) const override { return true; }
    std::vector<std::string> entries() const override { return {}; }
    std::optional<std::string> read(const std::string& entry) const override {
      std::string bytes =
          entry == "claimed.webp" ? claimedWebp(30000, 30000) : std::string(kPictureSize, 'x');
      bytesRead += bytes.size();
      return bytes;
    }
    mutable std::size_t bytesRead = 0;
  };
  auto archive = std::make_unique<Counted>();
  const Counted& counted = *archive;
  const PackagePtr package = std::make_shared<Package>("test", std::move(archive));
  constexpr int kPictures = 20;
  std::vector<PictureArt> arts;
  arts.reserve(kPictures + 1);
  for (int picture = 0; picture < kPictures; ++picture) {
    arts.push_back({std::to_string(picture) + ".webp", {0, 0, 40, 40}});
  }
  arts.push_back({"claimed.webp", {0, 0, 40, 40}});
  DrawList frame;
  frame.reserve(arts.size());
  for (const PictureArt& art : arts) {
    frame.push_back({{}, {frame.size() * 30.0, 100, 40, 40}, PictureDraw{package, &art}});
  }
  Journal journal;
  const Owner owner;
  std::size_t errors = 0;
  journal.noted.connect(
      owner, [&](const JournalEntry& entry) { errors += entry.kind == JournalEntry::Kind::Error; });
  std::optional<std::size_t> readAhead;
  Painter painter(400, 225, journal, [&](std::size_t count, const auto& job) {
    if (!readAhead) readAhead = counted.bytesRead;
    kBackwards(count, job);
  });
  EXPECT_FALSE(painter.paint(frame).empty());
  // Beside the one that found the budget spent.
  EXPECT_LE(readAhead.value(), Sprites::kReadAhead + kPictureSize);
  EXPECT_EQ(errors, arts.size());
}

TEST(Painter, PaintingOnlyTheChangesGivesThePictureOfAFullPaint) {
  const DrawOp backdrop = box({0, 0, 800, 450}, {10, 20, 30});
  const DrawOp red = box({100, 100, 90, 90}, {255, 0, 0}, 0.5);
  const DrawOp blue = box({150, 120, 90, 90}, {0, 0, 255}, 0.5);
  const DrawOp word{
      {.matrix = {0.8, 0.3, -0.3, 0.8, 160, 140}}, {-50, -20, 100, 40}, TextDraw{"Snow"}};
  Journal journal;
  Painter stepwise(400, 225, journal);
  for (const DrawList& frame : {DrawList{backdrop, red, blue}, DrawList{backdrop, blue, red},
                                DrawList{backdrop, word, red}, DrawList{red}, DrawList{}}) {
    Painter fresh(400, 225, journal);
    fresh.paint(frame);
    EXPECT_FALSE(stepwise.paint(frame).empty());
    EXPECT_TRUE(stepwise.screen().pixels == fresh.screen().pixels);
    EXPECT_TRUE(stepwise.paint(frame).empty());
  }
}

TEST(Painter, PaintingInBandsGivesThePictureOfOnePiece) {
  DrawList frame{box({0, 0, 800, 450}, {10, 20, 30}),
                 box({100, 40, 600, 380}, {200, 180, 20}, 0.4),
                 {{.matrix = {1.5, 0.9, -0.9, 1.5, 400, 200}, .alpha = 0.8},
                  {-90, -30, 180, 60},
                  TextDraw{"Frozen lake", "en", {.size = 30}}},
                 {{.matrix = {0.6, -0.5, 0.5, 0.6, 300, 100}, .additive = true},
                  {0, 0, 250, 250},
                  Color{90, 40, 200, 160}}};
  Journal journal;
  Painter whole(800, 450, journal);
  Painter banded(800, 450, journal, kBackwards);
  whole.paint(frame);
  banded.paint(frame);
  // The turned text may come out a shade or two apart, and nothing else may.
  EXPECT_LE(largestDifference(banded.screen(), whole.screen()), 2);
  frame.resize(2);
  whole.invalidate();
  banded.invalidate();
  whole.paint(frame);
  banded.paint(frame);
  EXPECT_TRUE(banded.screen().pixels == whole.screen().pixels);
}

TEST(Painter, TurnsStretchesAndMirrorsAPictureAsCairoDoes) {
  const TextDraw text{"Snowed in at the manor", "en", {.size = 40}};
  const Rect line{-150, -30, 300, 60};
  const double margin = Typesetter::kMargin;
  const Rect reach{line.x - margin, line.y - margin, line.width + 2 * margin,
                   line.height + 2 * margin};
  const Bitmap bitmap = Typesetter().render(text, line, {0.5, 0.5});
  const auto turn = [](double angle) {
    return Matrix{std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 400, 225};
  };
  // Turned far enough that no corner may be cut off; stretched; turned upside down and squeezed;
  // stretched as light is, added to what lies under it. A text is set anew for the width it is
  // shown at, so these keep its width.
  struct Placement {
    Matrix matrix;
    double alpha = 1;
    bool additive = false;
  };
  const Placement placements[] = {{turn(0.3)},
                                  {turn(1.2)},
                                  {turn(2.5), 0.6},
                                  {turn(-0.7), 0.35},
                                  {{1, 0, 0, 1.63, 390.3, 220.6}},
                                  {{1, 0, 0, -0.71, 410.8, 230.2}, 0.6},
                                  {{1, 0, 0, 1.9, 400.4, 225.5}, 0.7, true}};
  const Color under{40, 60, 90};
  for (const auto& [placed, alpha, additive] : placements) {
    SCOPED_TRACE(testing::Message() << placed.a << ' ' << placed.b << ' ' << placed.d);
    Journal journal;
    Painter painter(400, 225, journal);
    painter.paint({box({0, 0, 800, 450}, under),
                   {{.matrix = placed, .alpha = alpha, .additive = additive}, line, text}});
    const Bitmap expected = paintedByCairo(
        bitmap, {.width = 400,
                 .height = 225,
                 .under = under,
                 .toScreen = Matrix{0.5, 0, 0, 0.5} * placed * filling(reach, bitmap),
                 .alpha = alpha,
                 .additive = additive});
    EXPECT_LE(largestDifference(painter.screen(), expected), 2);
  }
}

TEST(Painter, StretchesAndShrinksAPictureAsCairoDoes) {
  // A picture at its own size on a screen of 1080 lines, before it is placed. Texts are set anew
  // for the width they are shown at, so only a picture shows stretching across.
  const std::string bytes = shadedWebp(300, 200);
  const PackagePtr package = memoryPackage({{"ice.webp", bytes}});
  const PictureArt art{"ice.webp", {-62.5, -41.25, 125, 82.5}};
  const Bitmap bitmap = decodePicture(bytes, {1, 1}).value();
  // Grown; squeezed and faded; shrunk to a few pixels, nearly all of them edge; mirrored.
  const struct {
    double across, down, alpha;
  } cases[] = {{1.7, 1.3, 1}, {0.55, 1.1, 0.6}, {0.21, 0.3, 1}, {-1.4, 0.8, 0.8}};
  const Color under{40, 60, 90};
  for (const auto& [across, down, alpha] : cases) {
    SCOPED_TRACE(testing::Message() << across << ' ' << down);
    const Matrix placed{across, 0, 0, down, 313.7, 120.2};
    Journal journal;
    Painter painter(1920, 1080, journal);
    painter.paint({box({0, 0, 800, 450}, under),
                   {{.matrix = placed, .alpha = alpha}, art.rect, PictureDraw{package, &art}}});
    const Bitmap expected = paintedByCairo(
        bitmap, {.width = 1920,
                 .height = 1080,
                 .under = under,
                 .toScreen = Matrix{2.4, 0, 0, 2.4} * placed * filling(art.rect, bitmap),
                 .alpha = alpha});
    EXPECT_LE(largestDifference(painter.screen(), expected), 2);
  }
}

TEST(Painter, ShowsAShrunkPictureFarFromTheCornerAsNearIt) {
  const std::string bytes = shadedWebp(400, 250);
  const PackagePtr package = memoryPackage({{"flake.webp", bytes}});
  const PictureArt art{"flake.webp", {0, 0, 400, 250}};
  // As a picture that grows out of nothing begins: a speck, then a little more.
  for (const double scale : {0.004, 0.3}) {
    SCOPED_TRACE(scale);
    const auto shown = [&](Point at) {
      Journal journal;
      Painter painter(800, 450, journal);
      painter.paint(
          {box({0, 0, 800, 450}, {40, 60, 90}),
           {{.matrix = {scale, 0, 0, scale, at.x, at.y}}, art.rect, PictureDraw{package, &art}}});
      return painter.screen();
    };
    const Bitmap near = shown({0.3, 0.6});
    const Bitmap far = shown({680.3, 330.6});
    int apart = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) {
        apart += near.pixels[y * 800 + x] != far.pixels[(y + 330) * 800 + x + 680];
      }
    }
    EXPECT_EQ(apart, 0);
  }
}

TEST(Painter, MirrorsAPictureAtItsOwnSizeOntoWholePixels) {
  const DrawOp word{{.matrix = {1, 0, 0, 1, 400.2, 224.9}},
                    {-150, -30, 300, 60},
                    TextDraw{"Snowed in", "en", {.size = 40}}};
  DrawOp mirrored = word;
  mirrored.state.matrix.a = -1;
  Journal journal;
  Painter upright(400, 225, journal);
  Painter mirror(400, 225, journal);
  upright.paint({word});
  mirror.paint({mirrored});
  Bitmap flipped = upright.screen();
  for (int y = 0; y < flipped.height; ++y) {
    const auto row = flipped.pixels.begin() + static_cast<std::ptrdiff_t>(y) * flipped.width;
    std::reverse(row, row + flipped.width);
  }
  EXPECT_EQ(largestDifference(mirror.screen(), flipped), 0);
}

TEST(Painter, TurnsALargeTranslucentPictureByTheNearestPixelAsCairoDoes) {
  // Decoded at its own size, and large enough to go unsmoothed. Its pattern shows a pixel taken
  // from beside the right one.
  const std::string bytes = shadedWebp(400, 250);
  const PackagePtr package = memoryPackage({{"mist.webp", bytes}});
  const PictureArt art{"mist.webp", {-83, -52, 167, 104}};
  const Bitmap bitmap = decodePicture(bytes, {1, 1}).value();
  ASSERT_FALSE(smoothWhenTurned(0.5, bitmap));
  const Matrix turn{std::cos(0.4), std::sin(0.4), -std::sin(0.4), std::cos(0.4), 400, 225};
  Journal journal;
  Painter painter(1920, 1080, journal);
  painter.paint({{{.matrix = turn, .alpha = 0.5}, art.rect, PictureDraw{package, &art}}});
  const Bitmap expected =
      paintedByCairo(bitmap, {.width = 1920,
                              .height = 1080,
                              .toScreen = Matrix{2.4, 0, 0, 2.4} * turn * filling(art.rect, bitmap),
                              .alpha = 0.5,
                              .filter = CAIRO_FILTER_NEAREST});
  // A point that falls on the border between two pixels may be given to either.
  int apart = 0;
  for (std::size_t pixel = 0; pixel < expected.pixels.size(); ++pixel) {
    for (const int shift : {0, 8, 16}) {
      if (std::abs(static_cast<int>(painter.screen().pixels[pixel] >> shift & 255) -
                   static_cast<int>(expected.pixels[pixel] >> shift & 255)) > 2) {
        ++apart;
        break;
      }
    }
  }
  EXPECT_LT(apart, static_cast<int>(bitmap.pixels.size() / 200));
}

TEST(Painter, KeepsAStillTurnedPictureTurnedAsItWouldTurnItAnew) {
  const DrawOp word{
      {.matrix = {0.8, 0.5, -0.5, 0.8, 200.3, 120.7}}, {-60, -20, 120, 40}, TextDraw{"Snow"}};
  Journal journal;
  Painter painter(400, 225, journal);
  // A box that passes over the word has it painted again, from the second frame on as kept: the
  // same pixels, so that nothing shifts when a turning picture comes to rest.
  for (const double x : {100.0, 150.0, 180.0}) {
    const DrawList frame{box({0, 0, 800, 450}, {10, 20, 30}), word,
                         box({x, 100, 60, 60}, {250, 0, 0}, 0.5)};
    Painter fresh(400, 225, journal);
    fresh.paint(frame);
    EXPECT_FALSE(painter.paint(frame).empty());
    EXPECT_EQ(largestDifference(painter.screen(), fresh.screen()), 0);
  }
}

TEST(Painter, WhatMovesUnderABackdropCostsNothing) {
  Journal journal;
  Painter painter(400, 225, journal);
  const DrawOp backdrop = box({0, 0, 800, 450}, {10, 20, 30});
  painter.paint({box({0, 0, 9, 9}, {}), backdrop});
  EXPECT_TRUE(painter.paint({box({50, 0, 9, 9}, {}), backdrop}).empty());
}

TEST(Painter, TextsSetSideBySideLookAsThoseSetOneAfterTheOther) {
  const TextStyle outlined{.size = 20, .color = {250, 240, 200}, .outline = Color{40, 20, 10}};
  const auto text = [&](Rect rect, TextDraw draw, DrawState state = {}) {
    if (!draw.style.outline) draw.style = outlined;
    return DrawOp{state, rect, std::move(draw)};
  };
  const DrawList frame{
      box({0, 0, 800, 450}, {10, 20, 30}),
      text({20, 20, 200, 40}, {"Snow on the lake", "en"}),
      text({20, 80, 200, 40}, {"Snow on the lake", "en"}),
      text({20, 140, 120, 40}, {"العربية", "ar"}, {.tint = {200, 120, 90}}),
      text({260, 20, 160, 80}, {"日本語", "ja", {.size = 30, .outline = {}}, true}),
      text({-60, -20, 120, 40}, {"Ελληνικά"}, {.matrix = {0.9, 0.4, -0.4, 0.9, 500, 300}}),
      text({300, 200, 200, 40}, {"Glow"}, {.glow = Glow{{255, 255, 0}, 8}})};
  EXPECT_LE(differenceWithWorkers(frame), 2);
}

TEST(Painter, StretchesALargeSlicedPictureAsItPaintsAsTheCopySlicedAheadWouldLook) {
  // 800 x 450 pixels: a pixel a unit, and the pictures decoded at 1 / 2.4 of their files.
  const std::string bytes = bandedJpeg();
  const PackagePtr package = memoryPackage({{"panel.jpg", bytes}});
  const PictureArt art{"panel.jpg", {0, 0, 40, 30}, 8, {40, 30}};
  const Rect at{50, 40, 600, 360};
  Journal journal;
  Painter painter(800, 450, journal);
  painter.paint({DrawOp{{}, at, PictureDraw{package, &art}}});
  const Bitmap source = decodePicture(bytes, {1 / 2.4, 1 / 2.4}).value();
  ASSERT_EQ(source.width, 40);
  EXPECT_EQ(painter.cachedBytes(), source.pixels.size() * 4) << "no copy is made";
  const Bitmap copy = nineSliced(source, 600, 360, {8, 8});
  int largest = 0;
  for (int y = 0; y < copy.height; ++y) {
    for (int x = 0; x < copy.width; ++x) {
      const std::uint32_t made = copy.pixels[static_cast<std::size_t>(y) * copy.width + x];
      const std::uint32_t shown =
          painter.screen()
              .pixels[static_cast<std::size_t>(y + 40) * 800 + static_cast<std::size_t>(x + 50)];
      for (const int shift : {0, 8, 16}) {
        largest = std::max(largest, std::abs(static_cast<int>(made >> shift & 255) -
                                             static_cast<int>(shown >> shift & 255)));
      }
    }
  }
  // The middle may take its pixels from a neighbour of the copy's, a shade apart in the shading.
  EXPECT_LE(largest, 12);
}

TEST(Painter, ReleasesTheBitmapsOfTheScreenBeforeAsItDecodesTheNext) {
  // Half of what the cache keeps each, on a screen of 1920 x 1080.
  const std::string backdrop = shadedJpeg(1920, 1080);
  const PackagePtr package = memoryPackage(
      {{"a.jpg", backdrop}, {"b.jpg", backdrop}, {"c.jpg", backdrop}, {"d.jpg", backdrop}});
  const PictureArt a{"a.jpg", {0, 0, 800, 450}};
  const PictureArt b{"b.jpg", {0, 0, 800, 450}};
  const PictureArt c{"c.jpg", {0, 0, 800, 450}};
  const PictureArt d{"d.jpg", {0, 0, 800, 450}};
  const auto halves = [&](const PictureArt& left, const PictureArt& right) {
    return DrawList{{{}, {0, 0, 400, 450}, PictureDraw{package, &left}},
                    {{}, {400, 0, 400, 450}, PictureDraw{package, &right}}};
  };
  Journal journal;
  std::optional<Painter> painter;
  std::vector<std::size_t> heldAsWorkBegan;
  painter.emplace(1920, 1080, journal, [&](std::size_t count, const auto& job) {
    heldAsWorkBegan.push_back(painter->cachedBytes());
    for (std::size_t index = 0; index < count; ++index) job(index);
  });
  painter->paint(halves(a, b));
  const std::size_t screen = painter->cachedBytes();
  ASSERT_LE(screen, Sprites::kBudget) << "kept for a screen that may come back";
  heldAsWorkBegan.clear();
  painter->paint(halves(c, d));
  ASSERT_FALSE(heldAsWorkBegan.empty());
  EXPECT_EQ(heldAsWorkBegan.front(), 0U) << "what the new screen needs does not fit beside them";
  EXPECT_EQ(painter->cachedBytes(), screen);
}

TEST(Painter, NeverReadsAgainAPictureThatCouldNotBeShown) {
  // Counts the reads of each entry of the package that it stands for.
  class Counted : public Archive {
   public:
    explicit Counted(PackagePtr files) : files_(std::move(files)) {}
    bool has(const std::string& entry) const override { return files_->archive().has(entry); }
    std::vector<std::string> entries() const override { return files_->archive().entries(); }
    std::optional<std::string> read(const std::string& entry) const override {
      ++reads[entry];
      return files_->archive().read(entry);
    }
    mutable std::map<std::string, int> reads;

   private:
    PackagePtr files_;
  };
  const std::string backdrop = shadedJpeg(1920, 1080);
  auto archive =
      std::make_unique<Counted>(memoryPackage({{"scanned.jpg", rescanned(1920, 1080, 100)},
                                               {"claimed.webp", claimedWebp(30000, 30000)},
                                               {"a.jpg", backdrop},
                                               {"b.jpg", backdrop}}));
  const Counted& counted = *archive;
  const PackagePtr package = std::make_shared<Package>("test", std::move(archive));
  const PictureArt scanned{"scanned.jpg", {0, 0, 100, 100}};
  const PictureArt claimed{"claimed.webp", {0, 0, 100, 100}};
  const PictureArt a{"a.jpg", {0, 0, 800, 450}};
  const PictureArt b{"b.jpg", {0, 0, 800, 450}};
  const auto showing = [&](const PictureArt& backdrop, bool refused) {
    DrawList frame{{{}, {0, 0, 800, 450}, PictureDraw{package, &backdrop}}};
    if (refused) {
      frame.push_back({{}, {0, 0, 100, 100}, PictureDraw{package, &scanned}});
      frame.push_back({{}, {100, 0, 100, 100}, PictureDraw{package, &claimed}});
    }
    return frame;
  };
  Journal journal;
  const Owner owner;
  int errors = 0;
  journal.noted.connect(
      owner, [&](const JournalEntry& entry) { errors += entry.kind == JournalEntry::Kind::Error; });
  Painter painter(1920, 1080, journal, kBackwards);
  // The backdrops crowd the refused pictures' stand-ins out of the cache between their showings.
  for (const PictureArt* shown : {&a, &b, &a, &b}) painter.paint(showing(*shown, shown == &a));
  EXPECT_EQ(counted.reads.at("scanned.jpg"), 1);
  EXPECT_EQ(counted.reads.at("claimed.webp"), 1);
  EXPECT_EQ(errors, 2);
}

// A screen of pictures that cost more to decode than one frame may spend shows them over the
// frames that follow, without being asked, and only then keeps a still layer of them.
TEST(Painter, AFrameDecodesOnlySoMuchAndTheNextShowTheRest) {
  constexpr std::size_t kPictures = Sprites::kDecodingEachFrame / PictureDecoding::kMostCost + 1;
  // Its pixels cost half a byte each, and its bytes twelve times as much.
  const std::string dearest =
      paddedWebp(shadedWebp(96, 72), (PictureDecoding::kMostCost - 96 * 72 / 2) / 12);
  std::map<std::string, std::string> entries;
  std::vector<PictureArt> arts;
  for (std::size_t index = 0; index < kPictures; ++index) {
    entries["p" + std::to_string(index) + ".webp"] = dearest;
  }
  const PackagePtr package = memoryPackage(entries);
  for (std::size_t index = 0; index < kPictures; ++index) {
    arts.push_back({"p" + std::to_string(index) + ".webp", {0, 0, 80, 60}});
  }
  DrawList list;
  for (std::size_t index = 0; index < kPictures; ++index) {
    list.push_back({{}, {80.0 * index, 0, 80, 60}, PictureDraw{package, &arts[index]}});
  }
  const auto shown = [](const Painter& painter, std::size_t index) {
    const Bitmap& screen = painter.screen();
    return screen.pixels[screen.width * 30 + 80 * index + 40] != 0xff000000;
  };
  for (const Sprites::Workers& workers : {Sprites::Workers(), Sprites::Workers(kBackwards)}) {
    Journal journal;
    Painter painter(800, 450, journal, workers);
    painter.paint(list);
    EXPECT_TRUE(painter.unfinished());
    std::size_t left = 0;
    for (std::size_t index = 0; index < kPictures; ++index) left += shown(painter, index) ? 0 : 1;
    EXPECT_EQ(left, 1U);
    // Something moving above them has the layer made, and a repaint start from it.
    for (unsigned frame = 0; frame <= Painter::kStillFrames; ++frame) {
      DrawList moving = list;
      moving.push_back(box({10.0 * frame, 300, 20, 20}, {255, 0, 0}));
      painter.paint(moving);
    }
    EXPECT_FALSE(painter.unfinished());
    EXPECT_EQ(painter.layered(), kPictures);
    painter.invalidate();
    painter.paint(list);
    for (std::size_t index = 0; index < kPictures; ++index) EXPECT_TRUE(shown(painter, index));
  }
}

// Pictures of a few bytes may stand for screenfuls of pixels: a frame holds only so many, and
// leaves out the rest without waiting for them.
TEST(Painter, LeavesOutWhatWouldFillTheCacheToTheBrim) {
  const std::string blank = blackScreenful();
  constexpr std::size_t kPictures = Sprites::kMostHeld / (std::size_t{4} * 1920 * 1080) + 3;
  std::map<std::string, std::string> entries;
  std::vector<PictureArt> arts;
  for (std::size_t index = 0; index < kPictures; ++index) {
    entries["p" + std::to_string(index) + ".webp"] = blank;
    arts.push_back({"p" + std::to_string(index) + ".webp", {0, 0, 60, 40}});
  }
  const PackagePtr package = memoryPackage(entries);
  DrawList list;
  for (std::size_t index = 0; index < kPictures; ++index) {
    list.push_back({{}, {60.0 * index, 0, 60, 40}, PictureDraw{package, &arts[index]}});
  }
  Journal journal;
  std::vector<std::string> errors;
  const Owner owner;
  journal.noted.connect(owner, [&](const JournalEntry& entry) { errors.push_back(entry.name); });
  Painter painter(1920, 1080, journal, kBackwards);
  painter.paint(list);
  EXPECT_FALSE(painter.unfinished()) << "it would wait for ever";
  EXPECT_LE(painter.cachedBytes(), Sprites::kMostHeld);
  EXPECT_EQ(errors.size(), 1U);
  painter.invalidate();
  painter.paint(list);
  EXPECT_LE(painter.cachedBytes(), Sprites::kMostHeld);
  EXPECT_EQ(errors.size(), 1U);
}

TEST(Painter, PicturesDecodedSideBySideLookAsThoseDecodedOneAfterTheOther) {
  const PackagePtr package =
      memoryPackage({{"a.jpg", bandedJpeg()}, {"b.jpg", shadedJpeg(40, 40)}});
  const PictureArt plain{"b.jpg", {0, 0, 80, 80}};
  // In bands, which the copies stretched from it wait for.
  const PictureArt framed{"a.jpg", {0, 0, 192, 144}, 12, {192, 144}};
  const auto picture = [&](const PictureArt& art, Rect rect, Color tint = {}) {
    return DrawOp{{.tint = tint}, rect, PictureDraw{package, &art}};
  };
  const DrawList frame{picture(framed, {0, 0, 800, 450}),
                       picture(framed, {40, 40, 300, 120}),
                       picture(framed, {400, 60, 150, 300}, {180, 200, 255}),
                       picture(framed, {40, 40, 300, 120}),
                       picture(plain, {600, 300, 80, 80}),
                       picture(plain, {600, 200, 160, 60})};
  EXPECT_LE(differenceWithWorkers(frame), 2);
}

// A WebP of a panel: opaque within, its rim of `rim` pixels clear and then half seen.
std::string panelWebp(int width, int height, int rim) {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int edge = std::min({x, y, width - 1 - x, height - 1 - y});
      const int alpha = edge < rim / 2 ? 0 : edge < rim ? 128 : 255;
      pixels.insert(pixels.end(), {static_cast<std::uint8_t>(x * 255 / width),
                                   static_cast<std::uint8_t>(y * 255 / height), 200,
                                   static_cast<std::uint8_t>(alpha)});
    }
  }
  std::uint8_t* bytes = nullptr;
  const std::size_t size = WebPEncodeLosslessRGBA(pixels.data(), width, height, width * 4, &bytes);
  std::string webp(reinterpret_cast<const char*>(bytes), size);
  WebPFree(bytes);
  return webp;
}

TEST(Painter, LeavesOutOnlyWhatAnOpaqueSpriteAboveHides) {
  const PackagePtr package = memoryPackage({{"panel.webp", panelWebp(60, 40, 8)}});
  const PictureArt plain{"panel.webp", {0, 0, 150, 100}};
  const PictureArt framed{"panel.webp", {0, 0, 150, 100}, 20, {150, 100}};
  const DrawList under{
      box({0, 0, 800, 450}, {10, 20, 30}),
      box({80, 60, 200, 200}, {255, 0, 0}, 0.5),
      box({20, 20, 700, 400}, {0, 0, 0}, 0.4),
      {{.matrix = {0.8, 0.3, -0.3, 0.8, 300, 140}}, {-50, -20, 100, 40}, TextDraw{"Snow"}}};
  // Barely translucent, the same sprites hide nothing, so all under them is drawn.
  const auto withCover = [&](double alpha) {
    DrawList frame = under;
    frame.push_back({{.alpha = alpha}, {40, 30, 600, 380}, PictureDraw{package, &framed}});
    frame.push_back({{.alpha = alpha}, {500, 250, 150, 100}, PictureDraw{package, &plain}});
    frame.push_back(box({200, 100, 100, 100}, {250, 250, 250}, alpha));
    frame.push_back(box({220, 120, 200, 60}, {0, 200, 0}, 0.5));
    return frame;
  };
  Journal journal;
  Painter hiding(400, 225, journal);
  Painter drawingAll(400, 225, journal);
  hiding.paint(withCover(1));
  drawingAll.paint(withCover(0.999));
  EXPECT_LE(largestDifference(hiding.screen(), drawingAll.screen()), 2);
}

// Still sprites of every kind: a picture at its own size and one sliced, a turned text, and what
// is translucent, laid over `ground`; a box moves over them from frame to frame.
struct StillScene {
  StillScene() : package(memoryPackage({{"panel.webp", panelWebp(60, 40, 8)}})) {}

  DrawList frame(double moverX) const {
    DrawList list{
        ground,
        {{}, {500, 250, 150, 100}, PictureDraw{package, &plain}},
        {{.alpha = 0.7}, {40, 30, 300, 200}, PictureDraw{package, &framed}},
        {{.matrix = {0.8, 0.3, -0.3, 0.8, 300, 140}}, {-50, -20, 100, 40}, TextDraw{"Snow"}},
        box({80, 60, 200, 200}, {255, 0, 0}, 0.5)};
    list.push_back(box({moverX, 100, 60, 60}, {0, 200, 0}, 0.6));
    return list;
  }
  static constexpr std::size_t kStill = 5;
  // Enough frames with the box moving for what lies under it to stand still.
  static constexpr int kFrames = Painter::kStillFrames + 2;
  static double moverAt(int step) { return 20.0 + 20 * step; }

  DrawOp ground = box({0, 0, 800, 450}, {10, 20, 30});
  PackagePtr package;
  PictureArt plain{"panel.webp", {0, 0, 150, 100}};
  PictureArt framed{"panel.webp", {0, 0, 150, 100}, 20, {150, 100}};
};

// Each frame as a painter that has never shown another paints it.
void expectAsFresh(const Painter& painter, const DrawList& frame) {
  Journal journal;
  Painter fresh(400, 225, journal);
  fresh.paint(frame);
  EXPECT_EQ(largestDifference(painter.screen(), fresh.screen()), 0);
}

TEST(Painter, RepaintsFromItsStillLayerWhatPaintingThePartsGives) {
  StillScene scene;
  // Over a backdrop that covers the screen, and over a translucent one, which shows the black
  // under it.
  for (const double groundAlpha : {1.0, 0.5}) {
    scene.ground = box({0, 0, 800, 450}, {10, 20, 30}, groundAlpha);
    Journal journal;
    Painter painter(400, 225, journal);
    for (int step = 0; step < StillScene::kFrames; ++step) {
      const DrawList frame = scene.frame(StillScene::moverAt(step));
      EXPECT_FALSE(painter.paint(frame).empty());
      expectAsFresh(painter, frame);
    }
    EXPECT_EQ(painter.layered(), StillScene::kStill);
    EXPECT_GE(painter.cachedBytes(), std::size_t{400} * 225 * 4);
    painter.invalidate();
    painter.paint(scene.frame(300));
    EXPECT_EQ(painter.layered(), StillScene::kStill);
    expectAsFresh(painter, scene.frame(300));
  }
}

TEST(Painter, RepaintsOnlyWhereSmallSpritesFallThroughAStillScene) {
  // Flakes of 3 by 3 pixels spread across the screen, each falling a pixel a frame between the
  // scene's pictures and the box above them.
  constexpr int kFlakes = 40;
  const StillScene scene;
  const auto frame = [&scene](int step) {
    DrawList list = scene.frame(20);
    for (int flake = 0; flake < kFlakes; ++flake) {
      const double y = 10 + (flake * 37 + step * 2) % 400;
      list.insert(list.begin() + 3, box({15.0 + flake * 19, y, 6, 6}, {240, 240, 255}, 0.8));
    }
    return list;
  };
  Journal journal;
  Painter painter(400, 225, journal);
  painter.paint(frame(0));
  for (int step = 1; step <= 3; ++step) {
    const std::vector<Rect> areas = painter.paint(frame(step));
    double pixels = 0;
    for (const Rect& area : areas) pixels += area.width * area.height;
    // Each flake's old and new place, widened by what rounding and filtering reach.
    EXPECT_LE(pixels, kFlakes * (3 + 6) * (4 + 6)) << step;
    EXPECT_GE(areas.size(), std::size_t{kFlakes} / 2) << step;
    expectAsFresh(painter, frame(step));
  }
}

TEST(Painter, MakesItsStillLayerSoonerWhereAFrameRepaintsMuchOfTheScreen) {
  StillScene scene;
  Journal journal;
  Painter underABox(400, 225, journal);
  Painter underAShade(400, 225, journal);
  for (unsigned step = 0; step <= Painter::kStillFramesInLargeRepaint; ++step) {
    underABox.paint(scene.frame(StillScene::moverAt(static_cast<int>(step))));
    DrawList shaded = scene.frame(0);
    shaded.back() = box({0, 0, 800, 450}, {0, 0, 0}, 0.2 + 0.05 * step);
    underAShade.paint(shaded);
    expectAsFresh(underAShade, shaded);
  }
  EXPECT_EQ(underABox.layered(), 0U);
  EXPECT_EQ(underAShade.layered(), StillScene::kStill);
}

TEST(Painter, RedoesItsStillLayerFromWhereAnythingInItChanges) {
  StillScene scene;
  const PictureArt smaller{"panel.webp", {0, 0, 100, 70}};
  struct Change {
    std::size_t at;
    std::function<void(DrawOp&)> make;
  };
  const std::vector<Change> changes{
      {1, [](DrawOp& op) { op.state.matrix.tx = 3; }},
      {1, [&](DrawOp& op) { std::get<PictureDraw>(op.content).art = &smaller; }},
      {2, [](DrawOp& op) { op.state.alpha = 0.6; }},
      {3, [](DrawOp& op) { std::get<TextDraw>(op.content).text = "Ice"; }},
      {4,
       [](DrawOp& op) {
         op.state.tint = {200, 100, 100};
       }},
      {4, [](DrawOp& op) { op.rect.width = 150; }},
  };
  for (const Change& change : changes) {
    Journal journal;
    Painter painter(400, 225, journal);
    for (int step = 0; step < StillScene::kFrames; ++step)
      painter.paint(scene.frame(StillScene::moverAt(step)));
    ASSERT_EQ(painter.layered(), StillScene::kStill);
    DrawList changed = scene.frame(100);
    change.make(changed[change.at]);
    painter.paint(changed);
    // What lies below the change stays in the layer; from the change up it is painted anew.
    EXPECT_LE(painter.layered(), change.at) << change.at;
    expectAsFresh(painter, changed);
    for (int step = 0; step < StillScene::kFrames; ++step) {
      changed.back().rect.x = StillScene::moverAt(step);
      painter.paint(changed);
    }
    EXPECT_EQ(painter.layered(), StillScene::kStill);
    expectAsFresh(painter, changed);
  }
  // With nothing left of it on the screen, the layer no longer takes room in the cache.
  Journal journal;
  Painter painter(400, 225, journal);
  for (int step = 0; step < StillScene::kFrames; ++step)
    painter.paint(scene.frame(StillScene::moverAt(step)));
  painter.paint({});
  EXPECT_EQ(painter.layered(), 0U);
  EXPECT_LT(painter.cachedBytes(), std::size_t{400} * 225 * 4);
}

TEST(Typesetter, WrapsThenShrinksAndSaysWhenThatIsNotEnough) {
  Typesetter typesetter;
  const TextDraw text{"The manor by the frozen lake", "en", {.size = 24}};
  EXPECT_EQ(typesetter.measure(text, {0, 0, 200, 80}).size, 24);
  const TextFit shrunk = typesetter.measure(text, {0, 0, 220, 28});
  EXPECT_TRUE(shrunk.fits);
  EXPECT_LT(shrunk.size, 24);
  const TextFit broken = typesetter.measure(text, {0, 0, 30, 400});
  EXPECT_FALSE(broken.fits);
  EXPECT_EQ(broken.size, TextStyle::kLeastSize);
  EXPECT_GT(typesetter.measure({"\U000F0000"}, {0, 0, 99, 99}).missingGlyphs, 0);
  EXPECT_GT(typesetter.measure({"Snow", "en", {.size = 0}}, {0, 0, 99, 99}).size, 0)
      << "a text is laid out at one size and scaled, which a size of nothing cannot be";
}

// At every width, in a script with spaces and in one that breaks between any two characters.
TEST(Typesetter, SharesAShortTextOutOverItsLines) {
  Typesetter typesetter;
  const TextDraw texts[] = {
      {"Snow falls on the old manor by the frozen lake tonight", "en", {.size = 20}},
      {"\u96ea\u306e\u591c\u306b\u53e4\u3044\u9928\u306e\u6249\u304c\u3072\u3068\u308a"
       "\u3067\u306b\u958b\u304d\u307e\u3057\u305f\u3002",
       "ja",
       {.size = 20}}};
  for (const TextDraw& text : texts) {
    for (double width = 100; width <= 420; width += 8) {
      const TextFit fit = typesetter.measure(text, {0, 0, width, 200});
      const std::vector<double>& lines = fit.lineWidths;
      ASSERT_FALSE(lines.empty());
      if (lines.size() < 2 || lines.size() > 4) continue;
      EXPECT_TRUE(fit.fits && fit.size == text.style.size) << text.languageTag << " in " << width;
      EXPECT_GE(lines.back(), std::ranges::max(lines) / 4)
          << text.languageTag << " in " << width << ": " << lines.size() << " lines";
    }
  }
}

TEST(Typesetter, SetsAsBeforeWithTheFontsThatAnotherThreadWarmed) {
  const TextDraw text{"Snow \u96ea \u062b\u0644\u062c \u0939\u093f\u092e", "en", {.size = 20}};
  Typesetter typesetter;
  const Bitmap before = typesetter.render(text, {0, 0, 200, 40}, {2, 2});
  std::thread(&Typesetter::warmUp).join();
  EXPECT_EQ(typesetter.render(text, {0, 0, 200, 40}, {2, 2}).pixels, before.pixels);
}

// A box comes from a package and may claim any size.
TEST(Typesetter, PaintsNoLargerThanTheLargestScreen) {
  const TextDraw text{"Snowed in", "en", {.size = 18}};
  Typesetter typesetter;
  const Bitmap bitmap = typesetter.render(text, {0, 0, 20000, 20000}, {2.4, 2.4});
  EXPECT_LE(bitmap.width, Typesetter::kLargestSide);
  EXPECT_LE(bitmap.height, Typesetter::kLargestSide);
}

TEST(Typesetter, PaintsALongLineToItsEnd) {
  // Starts flush left and runs nearly to the right edge of its box.
  const TextDraw text{"Choose one gift. Another awaits you tomorrow.",
                      "en",
                      {.size = 18, .align = TextStyle::Align::Start}};
  Typesetter typesetter;
  for (const double scale : {1.2, 2.4}) {
    const Bitmap bitmap = typesetter.render(text, {0, 0, 400, 30}, {scale, scale});
    int inkedTo = 0;
    for (int y = 0; y < bitmap.height; ++y) {
      for (int x = 0; x < bitmap.width; ++x) {
        if (bitmap.pixels[static_cast<std::size_t>(y) * bitmap.width + x] >> 24) {
          inkedTo = std::max(inkedTo, x);
        }
      }
    }
    EXPECT_GT(inkedTo, bitmap.width * 3 / 4) << scale;
  }
}

// Texts that a frame cannot afford to lay out wait for the frames that follow, and one that no
// frame could afford is laid out as far as one frame goes: a long one, or one whose size would
// have it fitted again at a billion sizes.
TEST(Painter, LaysOutOnlySoMuchTextInAFrame) {
  const auto wordsOf = [](std::size_t bytes, char letter) {
    std::string text;
    while (text.size() < bytes) text += std::string(1 + text.size() % 7, letter) + ' ';
    return text;
  };
  constexpr std::size_t kTexts = 40;
  DrawList many;
  for (std::size_t index = 0; index < kTexts; ++index) {
    const std::string text =
        wordsOf(1024, static_cast<char>('a' + index % 26)) + std::to_string(index);
    many.push_back({{.matrix = {1, 0, 0, 1, 20.0 * index, 10}}, {0, 0, 100, 60}, TextDraw{text}});
  }
  const DrawList longText{
      {{}, {0, 0, 800, 450}, TextDraw{wordsOf(1 << 20, 'x'), "en", {.size = 40}}}};
  const DrawList hugeSize{{{}, {0, 0, 80, 40}, TextDraw{"Snow", "en", {.size = 1e9}}}};
  for (const DrawList* list : std::initializer_list<const DrawList*>{&many, &longText, &hugeSize}) {
    const bool several = list == &many;
    Journal journal;
    std::vector<std::string> errors;
    const Owner owner;
    journal.noted.connect(owner, [&](const JournalEntry& entry) { errors.push_back(entry.name); });
    Painter painter(800, 450, journal);
    int frames = 0;
    do {
      painter.paint(*list);
      EXPECT_LE(painter.layoutSpent(), Sprites::kLaidOutEachFrame);
      ++frames;
    } while (painter.unfinished() && frames < 100);
    EXPECT_FALSE(painter.unfinished());
    EXPECT_EQ(frames > 1, several);
    EXPECT_EQ(errors.size(), 1U);
  }
}

}  // namespace
}  // namespace fm
