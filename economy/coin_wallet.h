#pragma once

#include <string>

#include "core/core.h"

namespace fm {

// The coin balance, and the tally of what each chapter's helps have cost.
class CoinWallet {
 public:
  explicit CoinWallet(Core& core) : core_(core) {}

  // A whole number, never below 0, whatever the record holds.
  int balance() const;
  std::string balanceText() const { return std::to_string(balance()); }
  bool covers(int price) const { return balance() >= price; }
  // Both change the balance and copy it into the record; neither writes the file.
  void earn(int coins);
  void charge(int price) { earn(-price); }

  // Refreshes every coin display and writes the balances. Until `open` it does nothing.
  void updateCoins();
  // The coin displays exist from now on.
  void open() { open_ = true; }
  // Emitted by updateCoins: whoever shows a balance shows it anew.
  Signal<> changed;

  // Adds a help's weight to the current chapter's tally.
  void CalculateCoinsSpent(int weight);
  // At a completion: moves the current chapter's tally into UseCoinCount.
  void handOverTally();
  int UseCoinCount() const { return UseCoinCount_; }

  // Pays the hidden star of `chapter`, once.
  void saveHintCount(int chapter);
  // For developers: empties the wallet.
  void coinReset();

 private:
  Core& core_;
  bool open_ = false;
  int UseCoinCount_ = 0;
};

// Sets the current chapter's slot of a per-chapter list and copies the list into the record.
void storeChapterSlot(MainRecord& record, Stored<ArrayPtr>& list, int value);

}  // namespace fm
