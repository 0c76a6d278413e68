/*
 * Builds the coin features around one wallet and joins them to the record, the chapter and the
 * services. Signals carry the events between them, so a finished run drops waiting requests and a
 * payment starts a cloud save check. createPanels must run before a help can show its panel.
 */
#include "economy/economy.h"

#include "services/services.h"

namespace fm {

// Members are built in the order of the class, not of this list: earnPanel connects to the helps'
// signals in its constructor, so they must be declared above it.
Economy::Economy(Core& core, Services& services)
    : wallet(core),
      hint(core, wallet),
      puzzleSkip(core, wallet, services.analytics),
      puzzleVideo(core, wallet),
      chapterSkip(core, wallet),
      walkthrough(core, wallet),
      earnPanel(core, wallet, helps()),
      endReward(core, wallet),
      dailyGift(core, wallet, services.analytics),
      dailyGiftClock(core, dailyGift),
      giftBox(core, wallet, services.analytics),
      levelBonus(core, wallet, endReward, services.analytics),
      achievements(core, wallet),
      achievementsScreen_(core, wallet, achievements),
      payouts_(core, wallet, services.adverts, services.analytics,
               {helps(), earnPanel, endReward, dailyGift}) {
  core.record.restored.connect(owner_, [this] { wallet.updateCoins(); });
  core.chapter.runEnded.connect(owner_, [this] {
    // Dropped without an answer, since the run that would take it is over.
    for (PaidHelp* help : helps()) help->drop();
    earnPanel.reset();
  });
  giftBox.doubleUpWanted.connect(owner_, [this] { payouts_.DoubleUp(); });
  connectServices(services);
}

void Economy::connectServices(Services& services) {
  services.coins = {[this] { return wallet.balance(); }, [this](int coins) { wallet.earn(coins); },
                    [this] { wallet.updateCoins(); }};
  earnPanel.inviteWanted.connect(owner_, [&services] { services.invite.invitepopuptrue(); });
  for (Signal<>* paid : {&payouts_.paid, &giftBox.paid}) {
    paid->connect(owner_, [&services] { services.cloud.CheckNetBeforeSave(); });
  }
}

void Economy::createPanels() {
  earnPanel.calEarnPage();
  earnPanel.reset();
  for (PaidHelp* help : helps()) help->createPanel();
}

void Economy::hidePanels() {
  earnPanel.close();
  for (PaidHelp* help : helps()) help->close();
}

std::vector<PaidHelp*> Economy::helps() {
  return {&puzzleVideo, &hint, &puzzleSkip, &chapterSkip, &walkthrough};
}

}  // namespace fm
