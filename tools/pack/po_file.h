#pragma once

#include <map>

#include "tools/pack/files.h"

namespace fm::pack {

// The texts of one gettext file, by key.
struct PoFile {
  std::string languageTag;
  std::map<std::string, std::string> texts;
};

// Empty when there is no such file.
PoFile readPoFile(const Path& path);

}  // namespace fm::pack
