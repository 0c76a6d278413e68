#pragma once

#include <functional>
#include <map>

#include "platform/base/geometry.h"
#include "tools/pack/files.h"

namespace fm::pack {

// Bakes pictures and sounds. Results are kept in a cache under a hash of all that went into them.
class Bakery {
 public:
  explicit Bakery(Path cache) : cache_(std::move(cache)) {}

  Rect viewBox(const Path& svg);
  // Each orders a file, and returns the name that it will have in the cache.
  std::string orderPicture(const Path& svg, int width, int height);
  std::string orderSound(const Path& source, const Path& baker);

  // Bakes, on all cores, what has been ordered and is not in the cache.
  void bake();
  std::string read(const std::string& name) const { return readFile(cache_ / name); }

 private:
  // Of an SVG and of all the files that it refers to.
  const std::string& hashOfDrawing(const Path& svg);

  Path cache_;
  std::map<Path, Rect> viewBoxes_;
  std::map<Path, std::string> hashes_;
  std::map<std::string, std::function<void(const Path& out)>> orders_;
};

}  // namespace fm::pack
