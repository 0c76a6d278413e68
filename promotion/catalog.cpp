/*
 * Finds a game in two steps: the section's row holds a game number, and that number picks the
 * entry in the list that all sections share.
 */
#include "promotion/catalog.h"

#include <algorithm>

namespace fm {

OtherGame MoreGamesCatalog(const BuildSettings& settings, std::string_view section, int row) {
  const RecordPtr catalog = settings.value("MoreGamesCatalog").record();
  const ArrayPtr rows = catalog->get(section).array();
  // Rows and game numbers both count from 1. In a section of 11 rows, row 14 is clamped to 11 and
  // read at index 10.
  const int game = rows->get(std::clamp(row, 1, static_cast<int>(rows->items.size())) - 1).toInt();
  const ArrayPtr entry = catalog->get("games").array()->get(game - 1).array();
  return {entry->get(0).toText(), entry->get(1).toText()};
}

}  // namespace fm
