#include "progress/progress.h"

#include "services/services.h"

namespace fm {

Progress::Progress(Core& core, Services& services, Economy& economy, ChapterHostInterface& gateway)
    : files(core.device.storage, core.record),
      packages(core, services.analytics),
      host(core, services, files, packages, gateway),
      footer(core),
      selection(core, services, economy, footer, host),
      completion(core, services, economy, files, packages, host, selection),
      caseScreen_(core, economy, footer, selection) {}

}  // namespace fm
