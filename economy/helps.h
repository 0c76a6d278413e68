#pragma once

#include "economy/paid_help.h"
#include "services/analytics_events.h"

namespace fm {

// Charged at once; its panel shows only when the wallet is empty.
class HintHelp : public PaidHelp {
 public:
  static constexpr int REQUIRED_HINT_PUZZLE_COINS = 1;

  HintHelp(Core& core, CoinWallet& wallet);

  // Kind 0, a scene hint, has a free-use list of its own.
  void deductHintPuzzleCoins(HelpCallback callback, int chapter, int hintId, int kind);
  // For a hint that has been paid before.
  void reduceHint(HelpCallback callback);
  // Earning the coin does not buy the hint: the player asks for it again.
  void updatePanel() override { drop(); }

 private:
  int price() const override { return REQUIRED_HINT_PUZZLE_COINS; }
  void deductCoins() override;
  void noteUse();

  int HpuzzNo_ = 0;  // the hint's id
  int BZoomID_ = 0;  // its kind
};

class PuzzleSkipHelp : public PaidHelp {
 public:
  static constexpr int REQUIRED_SKIP_PUZZLE_COINS = 2;

  PuzzleSkipHelp(Core& core, CoinWallet& wallet, AnalyticsEvents& analytics);

  void deductSkipPuzzleCoins(HelpCallback callback, int puzzle);
  // For a skip that has been paid before.
  void reduceSkip(HelpCallback callback);
  void updatePanel() override;

 private:
  int price() const override { return chapterNo() == 1 ? 0 : REQUIRED_SKIP_PUZZLE_COINS; }
  void deductCoins() override;
  void noteUse();

  AnalyticsEvents& analytics_;
  int SpuzzNo_ = 0;  // the puzzle's id
};

// The chapter itself opens the video once it is granted.
class PuzzleVideoHelp : public PaidHelp {
 public:
  static constexpr int REQUIRED_VIDEO_PUZZLE_COINS = 1;

  PuzzleVideoHelp(Core& core, CoinWallet& wallet);

  void deductvideoPuzzleCoins(HelpCallback callback, int puzzle);
  void updatePanel() override;
  void resume() override { deductCoins(); }

 private:
  int price() const override { return chapterNo() == 1 ? 0 : REQUIRED_VIDEO_PUZZLE_COINS; }
  bool free() const override;
  void deductCoins() override;

  int puzzNo_ = 0;  // the puzzle's id
};

class ChapterSkipHelp : public PaidHelp {
 public:
  static constexpr int REQUIRED_SKIP_LEVEL_COINS = 5;

  ChapterSkipHelp(Core& core, CoinWallet& wallet);

  void deductSkiplevelkeys(HelpCallback callback);
  void updatePanel() override;

 private:
  int price() const override { return REQUIRED_SKIP_LEVEL_COINS; }
  void deductCoins() override;
};

// The one help without a callback: the app itself opens the chapter's video.
class WalkthroughHelp : public PaidHelp {
 public:
  WalkthroughHelp(Core& core, CoinWallet& wallet);

  static int REQUIRED_WALKTHROUGH_COINS(int chapter);
  void deductWalkthroughCoins();
  void updatePanel() override;

 private:
  int price() const override { return REQUIRED_WALKTHROUGH_COINS(chapterNo()); }
  bool free() const override;
  void deductCoins() override;
  void gotoWalkthroughPage();
  bool inTutorial() const;
};

}  // namespace fm
