#pragma once

#include <set>

#include "tools/pack/bakery.h"
#include "tools/pack/pieces.h"

namespace fm::pack {

struct PackOptions {
  Path source;
  Path assets;  // holds kit/ and languages.txt
  Path cache;
  Path soundBaker;
  bool chapter = false;  // a chapter gets the kit's sounds
};

// Turns a package's folder into the entries of its archive. Throws SourceError.
class Packer {
 public:
  explicit Packer(PackOptions options);

  std::map<std::string, std::string> entries();

 private:
  Path kit() const { return options_.assets / "kit"; }
  void resolve(Json& node, Point scale, const Path& file);
  void resolvePicture(Json& node, Point scale);
  void markOpaque(Json& node);
  void orderSounds(const Path& folder);
  void addTexts();

  PackOptions options_;
  Bakery bakery_;
  std::map<std::string, std::string> entries_;
  std::map<std::string, std::string> baked_;  // by entry: the name in the bakery
  std::map<std::string, Path> textKeys_;      // with a file that asks for each
};

}  // namespace fm::pack
