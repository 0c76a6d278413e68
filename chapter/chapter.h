#pragma once

#include <memory>

#include "chapter/host.h"
#include "core/core.h"

namespace fm {

// Adds `package` to the library, runs its script and builds its root, which is not yet on the
// stage. Null, with the library as it was, when the script fails or the package has no scene. The
// UI kit package must be in the library.
std::unique_ptr<LoadedChapter> loadChapter(Core& core, ChapterHostInterface& host,
                                           const PackagePtr& package);

}  // namespace fm
