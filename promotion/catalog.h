#pragma once

#include <string>

#include "core/build_settings.h"

namespace fm {

struct OtherGame {
  std::string name;
  std::string link;
};

// The game in `row`, from 1, of a section of the setting MoreGamesCatalog. A row beyond either end
// gives the nearest one, as the frames of the art do.
OtherGame MoreGamesCatalog(const BuildSettings& settings, std::string_view section, int row);

}  // namespace fm
