#pragma once

#include <functional>

namespace fm {

// What the invite and update rewards need of the wallet, which the app plugs in.
struct CoinAccount {
  std::function<int()> balance;
  // Raises the balance and copies it into the record, without writing the file.
  std::function<void(int coins)> earn;
  // Refreshes every coin display.
  std::function<void()> updateCoins;
};

}  // namespace fm
