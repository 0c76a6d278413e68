/*
 * Keeps the coin balance in the record, and the tally of the chapters beside it. earn() and
 * charge() change the stored balance; updateCoins() then shows it and calls MainStorage(), so it
 * comes after the change.
 */
#include "economy/coin_wallet.h"

#include <algorithm>

namespace fm {

int CoinWallet::balance() const {
  constexpr double kMostCoins = 999'999'999;
  const double stored = core_.record.TotalHintCount();
  // A fraction is cut off, 2.9 to 2; a negative number or NaN counts as 0.
  return stored > 0 ? static_cast<int>(std::min(stored, kMostCoins)) : 0;
}

void CoinWallet::earn(int coins) {
  // Charging 10 from a balance of 4 leaves 0, not a debt; covers() tells beforehand. The sum is
  // made in double, where it cannot overflow an int.
  core_.record.TotalHintCount.store(std::max(0.0, static_cast<double>(balance()) + coins));
}

void CoinWallet::updateCoins() {
  if (!open_) return;
  changed.emit();
  if (core_.chapter.inPlay()) core_.chapter->SupFun();
  if (core_.chapter.at("cong") && core_.chapter->mcGameCong()) {
    (*core_.chapter->mcGameCong())["starText"].setText(balanceText());
  }
  core_.record.TotalHintCount.store();
  core_.record.NewTotalKeyCount.store();
  core_.record.MainStorage();
}

void CoinWallet::CalculateCoinsSpent(int weight) {
  MainRecord& record = core_.record;
  const double tally = record.SpentCount->get(record.ssst()).toInt();
  storeChapterSlot(record, record.SpentCount, Value(tally + weight).toInt());
}

void CoinWallet::handOverTally() {
  MainRecord& record = core_.record;
  UseCoinCount_ = record.SpentCount->get(record.ssst()).toInt();
  // The slot starts again at 0, so a replay is tallied on its own.
  storeChapterSlot(record, record.SpentCount, 0);
}

void CoinWallet::saveHintCount(int chapter) {
  if (!core_.record.StarTaken->pushOnce(chapter)) return;
  earn(1);
  core_.record.StarTaken.storeCopy();
  core_.record.MainStorage();
}

void CoinWallet::coinReset() {
  core_.record.totalCoins.store(0);
  core_.record.sharedobj3->set("totalCoins", 0);
  core_.record.TotalHintCount.store(0);
  updateCoins();
}

void storeChapterSlot(MainRecord& record, Stored<ArrayPtr>& list, int value) {
  // A chapter outside 1 to kChapterCount changes no slot, though the list is stored all the same.
  if (record.ssst() >= 1 && record.ssst() <= kChapterCount) list->set(record.ssst(), value);
  list.store();
}

}  // namespace fm
