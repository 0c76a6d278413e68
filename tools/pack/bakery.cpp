#include "tools/pack/bakery.h"

#include <turbojpeg.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <set>
#include <sstream>
#include <thread>

#include "platform/render/canvas.h"

namespace fm::pack {
namespace {

// Adds `svg` and each file that it names in href="..." or url(...), and so on from there.
void collectDrawings(const Path& svg, std::set<Path>& found) {
  if (!found.insert(svg.lexically_normal()).second) return;
  const std::string text = readFile(svg);
  for (std::size_t end = 0; (end = text.find(".svg", end + 1)) != std::string::npos;) {
    const std::size_t start = text.find_last_of("\"'( ", end) + 1;
    if (text[start - 1] == ' ') continue;  // prose in a comment
    const Path other = svg.parent_path() / text.substr(start, end + 4 - start);
    if (!std::filesystem::exists(other))
      throw SourceError(svg, "refers to missing " + other.string());
    collectDrawings(other, found);
  }
}

// Whether WebP would take too long to decode within a frame. JPEG is several times faster.
bool isLarge(int width, int height) { return width * height >= 200'000; }

std::string jpegOf(const unsigned char* pixels, int width, int height, TJPF format,
                   TJSAMP sampling) {
  // Noise in an outline shows sooner than noise in a colour.
  const bool outline = format == TJPF_GRAY;
  const std::unique_ptr<void, int (*)(tjhandle)> encoder(tjInitCompress(), tjDestroy);
  unsigned long size = tjBufSize(width, height, TJSAMP_444);
  std::string jpeg(size, '\0');
  auto* bytes = reinterpret_cast<unsigned char*>(jpeg.data());
  if (tjCompress2(encoder.get(), pixels, width, 0, height, format, &bytes, &size,
                  outline ? TJSAMP_GRAY : sampling, outline ? 98 : 90,
                  TJFLAG_NOREALLOC | TJFLAG_ACCURATEDCT) != 0) {
    throw std::runtime_error(tjGetErrorStr2(encoder.get()));
  }
  jpeg.resize(size);
  return jpeg;
}

// The colours with the alpha multiplied in; then, unless the picture is opaque, the alpha. Each
// comes in bands, one JPEG below the other, so that several cores can decode one picture.
std::string jpegsOf(const Path& png) {
  // A quarter of a screenful, in whole blocks of colour at half the resolution.
  constexpr int kBandRows = 272;
  const SurfacePtr picture(cairo_image_surface_create_from_png(png.c_str()), cairo_surface_destroy);
  const unsigned char* pixels = cairo_image_surface_get_data(picture.get());
  const int width = cairo_image_surface_get_width(picture.get());
  const int height = cairo_image_surface_get_height(picture.get());
  std::vector<unsigned char> alpha(static_cast<std::size_t>(width) * height);
  for (std::size_t pixel = 0; pixel < alpha.size(); ++pixel) alpha[pixel] = pixels[pixel * 4 + 3];
  // An opaque picture is a backdrop, which a change of screen waits for: colour at half the
  // resolution decodes a third faster and does not show. Where there is an edge to the alpha, the
  // colour keeps its full resolution, or it would bleed past the outline.
  const bool opaque = std::ranges::min(alpha) == 255;
  std::string colours;
  std::string alphas;
  for (int top = 0; top < height; top += kBandRows) {
    const int rows = std::min(kBandRows, height - top);
    const std::size_t first = static_cast<std::size_t>(top) * width;
    colours += jpegOf(pixels + first * 4, width, rows, TJPF_BGRX, opaque ? TJSAMP_420 : TJSAMP_444);
    if (!opaque) alphas += jpegOf(&alpha[first], width, rows, TJPF_GRAY, TJSAMP_GRAY);
  }
  return colours + alphas;
}

void bakePicture(const Path& svg, int width, int height, const Path& out) {
  constexpr int kLargestLossless = 200 * 200;
  const Path png = Path(out).replace_extension(".png");
  run({"rsvg-convert", "-w", std::to_string(width), "-h", std::to_string(height), "-o", png, svg},
      svg);
  const char* manner = width * height <= kLargestLossless ? "-lossless" : "-sharp_yuv";
  if (isLarge(width, height)) {
    writeFile(out, jpegsOf(png));
  } else {
    run({"cwebp", "-quiet", manner, "-q", "88", "-m", "3", png, "-o", out}, svg);
  }
  std::filesystem::remove(png);
}

}  // namespace

Rect Bakery::viewBox(const Path& svg) {
  const auto [known, isNew] = viewBoxes_.try_emplace(svg);
  Rect& box = known->second;
  if (!isNew) return box;
  constexpr std::string_view kAttribute = "viewBox=\"";
  const std::string text = readFile(svg);
  if (const std::size_t at = text.find(kAttribute); at != std::string::npos) {
    std::istringstream(text.substr(at + kAttribute.size())) >> box.x >> box.y >> box.width >>
        box.height;
  }
  if (box.empty()) throw SourceError(svg, "has no viewBox");
  return box;
}

const std::string& Bakery::hashOfDrawing(const Path& svg) {
  std::string& hash = hashes_[svg];
  if (!hash.empty()) return hash;
  std::set<Path> drawings;
  collectDrawings(svg, drawings);
  std::string all = readFile(svg);
  for (const Path& drawing : drawings) all += readFile(drawing);
  return hash = hashOf(all);
}

std::string Bakery::orderPicture(const Path& svg, int width, int height) {
  // The cache knows a picture by its name, so a change in how JPEGs are baked renames them all.
  constexpr std::string_view kJpegManner = "opaque in 4:2:0, in bands of 272 rows";
  const bool large = isLarge(width, height);
  const std::string& drawing = hashOfDrawing(svg);
  std::string name = (large ? hashOf(drawing + std::string(kJpegManner)) : drawing) + '-' +
                     std::to_string(width) + 'x' + std::to_string(height) +
                     (large ? ".jpg" : ".webp");
  orders_[name] = [=](const Path& out) { bakePicture(svg, width, height, out); };
  return name;
}

std::string Bakery::orderSound(const Path& source, const Path& baker) {
  std::string name = hashOf(readFile(source) + readFile(baker)) + ".ogg";
  orders_[name] = [=](const Path& out) { run({"bash", baker, source, out}, source); };
  return name;
}

void Bakery::bake() {
  std::filesystem::create_directories(cache_);
  const std::vector<decltype(orders_)::value_type> orders(orders_.begin(), orders_.end());
  std::atomic<std::size_t> next = 0;
  const auto work = [&] {
    for (std::size_t index = 0; (index = next++) < orders.size();) {
      const Path out = cache_ / orders[index].first;
      if (std::filesystem::exists(out)) continue;
      orders[index].second(scratchBeside(out));
      std::filesystem::rename(scratchBeside(out), out);
    }
  };
  std::vector<std::future<void>> workers(std::max(1U, std::thread::hardware_concurrency()));
  for (auto& worker : workers) worker = std::async(std::launch::async, work);
  for (auto& worker : workers) worker.get();
}

}  // namespace fm::pack
