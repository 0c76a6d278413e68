/*
 * Builds the service components and has the adverts load interstitials when the network recovers.
 */
#include "services/services.h"

namespace fm {

// Members are built in the order the class declares them: analytics and coins must precede invite,
// cloudStatus must precede games, and both must precede cloud.
Services::Services(Core& core, const DeviceServices& device)
    : analytics(device.analytics, core.journal, core.scheduler),
      adverts(core, device.adverts),
      network(core),
      invite(core, device, analytics, coins),
      update(core, device.updates, coins),
      rating(core, device.review),
      notices(core.display),
      cloudStatus(core, device.gameServices),
      games(core, device.gameServices, cloudStatus),
      cloud(core, device.savedGames, games, cloudStatus) {
  network.recovered.connect(owner_, [this] { adverts.LoadIronsourceInterstitials(); });
}

}  // namespace fm
