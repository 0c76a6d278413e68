#pragma once

#include <string>
#include <string_view>

// Pictures and sounds shaped from the fuzzer's bytes. The first few bytes choose changes to the
// structure of the file that follows them, which random bytes would seldom come upon: scans
// repeated or dropped, sizes claimed, bands stacked; a canvas, frames and chunks around a WebP's
// picture; an Ogg's channels, rate and comments rewritten, its pages repeated and its stream
// chained. A file that does not parse goes on as it is.
namespace fm::fuzz {

inline constexpr std::size_t kShapingBytes = 8;

std::string shapedPicture(std::string_view bytes);
std::string shapedSound(std::string_view bytes);

}  // namespace fm::fuzz
