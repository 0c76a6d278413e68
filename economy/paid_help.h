#pragma once

#include <functional>

#include "economy/coin_wallet.h"

namespace fm {

// Called at most once: true when the help is granted, false when its pay panel is closed.
using HelpCallback = std::function<void(bool granted)>;

// What the earn-coins panel was opened for.
enum EarnState {
  JUST_EARN_COINS = 0,
  SKIP_PUZZLE_EARN_COINS = 1,
  ENABLE_WALKTHROUGH_COINS = 5,
  HINT_PUZZLE_EARN_COINS = 7,
  VIDEO_PUZZLE_EARN_COINS = 11,
  SKIP_LEVEL_EARN_COINS = 18,
  BANK_EARN_COINS = 19,  // keys, which are never on offer
};

// One help that a chapter buys with coins, and its pay panel.
class PaidHelp {
 public:
  struct Kind {
    EarnState state;
    const char* symbol;
    const char* holder;
    const char* name;   // of the instance on the stage
    const char* panel;  // the panel inside it; null when the instance is the panel
    Input trigger;      // what the panel's controls act on
    int weight;         // added to the spend tally by a charge
    Stored<bool> StoredFields::*dontShow;  // the flag of its don't-show-again box, or null
  };

  PaidHelp(Core& core, CoinWallet& wallet, const Kind& kind)
      : core_(core), wallet_(wallet), kind_(kind) {}
  virtual ~PaidHelp() = default;

  void createPanel();
  EarnState state() const { return kind_.state; }
  bool visible() const { return container_ && container_->visible; }
  void hide();
  // The same, as the player closes it.
  void close();
  // Forgets the request without an answer.
  void drop();
  // A request waits for its answer, and the run that made it still plays.
  bool pending() const { return funSuccess_ && core_.chapter.inPlay(); }
  bool isEnoughCoinAvaiable() const { return wallet_.covers(price()); }

  // Makes the pending request again, after a video that was watched from the panel.
  virtual void updatePanel() = 0;
  // Goes on with the pending request, now that the earn-coins panel has brought its price.
  virtual void resume() { updatePanel(); }

  // The player is sent to the earn-coins panel; `chosen`: by the panel's get-coins button.
  Signal<bool /*chosen*/> shortOfCoins;
  Signal<> videoWanted;
  // The video has ended, one way or another.
  void stopWaiting();

 protected:
  virtual int price() const = 0;
  // Hands the help over, charging for it unless it is free.
  virtual void deductCoins() = 0;
  // Whether `deductCoins` would need no coins.
  virtual bool free() const { return false; }

  void keep(HelpCallback callback) { funSuccess_ = std::move(callback); }
  // Shows the panel at `view`.
  Element& show(int view);
  void sendToEarn(bool chosen);
  void addToTally() { wallet_.CalculateCoinsSpent(kind_.weight); }
  // Charges and tallies unless `list` holds `key`, as it does afterwards; tells whether it did.
  bool chargeOnce(Stored<ArrayPtr>& list, const std::string& key);
  void answer(bool granted);
  // The key of the free-use lists. Stored lists rely on its form, collisions and all.
  std::string HintKey(int id) const;
  int chapterNo() const { return core_.record.ssst(); }

  Core& core_;
  CoinWallet& wallet_;

 private:
  Element& panel() const { return kind_.panel ? (*container_)[kind_.panel] : *container_; }
  // A tap on a control of the pay panel; all five helps share it.
  void mcHintPuzzleAction(const std::string& control);
  void confirm();
  void showBalance();
  void showDontShowBox();

  Kind kind_;
  ElementPtr container_;
  HelpCallback funSuccess_;  // of the pending request
  Owner owner_;
};

}  // namespace fm
