/*
 * Builds the objects between title screen and chapter and links them by reference, then passes the
 * level files' unsaved signal on to the save notice.
 */
#include "progress/progress.h"

#include "services/services.h"

namespace fm {

// Members are built in the order the class declares them, whatever the order here: files and
// packages must stay declared ahead of host, and host ahead of selection, because the later ones
// take references to the earlier.
Progress::Progress(Core& core, Services& services, Promotions& promotions, Economy& economy,
                   ChapterHostInterface& gateway)
    : files(core.device.storage, core.stage, core.record),
      packages(core, services.analytics),
      host(core, services, files, packages, gateway),
      selection(core, services, economy, promotions, host),
      completion(core, services, promotions, economy, files, packages, host, selection),
      caseScreen_(core, economy, promotions, selection) {
  files.unsaved.connect(owner_, [&core] { core.saveNotice.tell(); });
}

}  // namespace fm
