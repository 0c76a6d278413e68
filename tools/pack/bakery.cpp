#include "tools/pack/bakery.h"

#include <atomic>
#include <future>
#include <set>
#include <sstream>
#include <thread>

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

void bakePicture(const Path& svg, int width, int height, const Path& out) {
  constexpr int kLargestLossless = 200 * 200;
  const Path png = Path(out).replace_extension(".png");
  run({"rsvg-convert", "-w", std::to_string(width), "-h", std::to_string(height), "-o", png, svg},
      svg);
  const char* manner = width * height <= kLargestLossless ? "-lossless" : "-sharp_yuv";
  run({"cwebp", "-quiet", manner, "-q", "88", "-m", "3", png, "-o", out}, svg);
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
  std::string name =
      hashOfDrawing(svg) + '-' + std::to_string(width) + 'x' + std::to_string(height) + ".webp";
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
