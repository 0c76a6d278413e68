// libFuzzer's way in. FM_READER names one of the functions of readers.h or package_readers.h.

#include <cstdint>

#include "tools/fuzz/package_readers.h"
#include "tools/fuzz/readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t count) {
  fm::fuzz::FM_READER({bytes, bytes + count});
  return 0;
}
