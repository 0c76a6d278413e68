#pragma once

#include <string_view>
#include <vector>

namespace fm {

// The pieces of a JPEG from its first marker to its last, each beginning with its marker: the
// start, the segments (a scan with its coded data) and the end. Empty where they do not follow one
// another in order up to the end. Read without decoding, to tell what decoding would cost.
std::vector<std::string_view> jpegPieces(std::string_view jpeg);

}  // namespace fm
