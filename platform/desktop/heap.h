#pragma once

namespace fm {

// Makes the memory of a large picture quick to get, and gives it back to the system as soon as it
// is freed. Call this before any thread starts.
void tuneHeapForPictures();

}  // namespace fm
