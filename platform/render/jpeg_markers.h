#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace fm {

// What a JPEG's markers say of the work that decoding it takes, read without decoding it.
struct JpegMarkers {
  std::size_t scans = 0;
  std::size_t segments = 0;  // scans, tables and everything else between its first and last marker
};

// Nothing where the markers do not run from the first to the last in order.
std::optional<JpegMarkers> jpegMarkersOf(std::string_view jpeg);

}  // namespace fm
