#pragma once

#include <cstddef>
#include <string_view>

namespace fm {

// Each costs memory from the opening on, before any is read.
inline constexpr std::size_t kMostZipEntries = 10'000;

// Whether `zip` is laid out as the packer lays out a package, told from its bytes alone so that
// the zip library never reads one that is not: exactly one end of its directory that the library
// would read as one, where the length of the zip's comment puts it, which no wider end of the
// zip64 form accompanies (a mark that compressed bytes hold by chance is no such end); a directory
// that lies just before it and holds exactly the entries that the end counts, at most
// `kMostZipEntries`; and every entry stored or deflated. The library would try each end it finds
// in the comment, reading the whole directory again for each, and it accepts methods whose
// decoding costs far more than the limits of inflation price.
bool packageLayout(std::string_view zip);

}  // namespace fm
