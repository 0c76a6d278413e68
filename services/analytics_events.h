#pragma once

#include <string>

#include "platform/base/journal.h"
#include "platform/base/scheduler.h"
#include "platform/services/analytics_log.h"

namespace fm {

// Every event that the app reports, fire and forget. The reports built on these events rely on
// their spelling, slips included. Packages can send events as fast as they can call, so at most
// `kEventsPerSecond` go out in a second of the scheduler's; the rest of that second's are dropped.
class AnalyticsEvents {
 public:
  using Text = const std::string&;
  static constexpr int kEventsPerSecond = 20;

  AnalyticsEvents(AnalyticsLog& log, Journal& journal, const Scheduler& clock)
      : log_(log), journal_(journal), clock_(clock) {}

  void start(Text address);

  // The app and its chapters
  void logPlayerEntryEvent() { send({"APP_OPEN", {{"value", "PLAYER_ENTRY"}}}); }
  void logGameversion(Text version) { item("GAME_VERSION", version); }
  void logLanguageEvent(Text language) { item("LANGUAGE", language, "LANGUAGE_SELECTED"); }
  void logLevelStartEvent(Text chapter) { level("LEVEL_START", chapter, "LEVEL_STARTED"); }
  void logLevelEndEvent(Text chapter) { level("LEVEL_END", chapter, "LEVEL_ENDED"); }
  // A download from the primary server; one from the fallback server.
  void logGameVOSKserver(Text what) { level("VOSK_GAME_SERVER", what); }
  void logGameCLOUDserver(Text what) { level("CLOUD_SERVER", what); }

  // Coins and rewards
  void logSpendPuzzleCoinsEvent(Text chapter) { item("PUZZLESKIPCOINS_SPENT", chapter); }
  void logRewardVideoSuccessEvent() {
    item("REWARDED_AD-SUCCESS", "REWARD_AD", "REWARD_AD_SUCCESS");
  }
  void logDailyRewardAdEvent(Text gift) { item("Daily_RewardAd", gift); }
  void logFull_Daily_RewardedVideoSuccess() { plain("DAILY_REWARDED_WATCHAD"); }
  void logLevelBonusEvent() { item("REWARDED_AD-GIFT", "LVL BONUS", "LEVEL BONUS"); }
  void loginvitefrends() { plain("INVITE_FRENDS"); }
  void logsharecomplete() { plain("SHARE_COMPLETE"); }
  void logreferalrewardclaim() { plain("REFERRAL_REWARD_CLAIMED"); }

  // Other games
  void logNewReleaseEvent(Text game) { item("NEW_RELEASE", game); }
  void logGamecongrate_promo(Text game) { level("CONG_PROMO", game); }
  void logGamepause_promo(Text game) { level("PAUSE_PROMO", game); }
  void logGamedeactivate_promo(Text game) { level("DEACTIVATE_PROMO", game); }
  void logGameExit_promo(Text game) { level("EXIT_PROMO", game); }
  void logDailyrewardpromo() { plain("DAILYREWARD_PROMO"); }
  void logLevelendrewardpromo() { plain("LEVELENDREWARD_PROMO"); }
  void logGameoffline_promo(Text game) { level("OFFLINE_PROMO", game); }
  void logMoreGameTitlePage(Text what) { untyped("TITLE_MOREGAMESEXIT", what); }
  void logMoreGameNewsEvent(Text game) { item("MOREGAME_NEWS", game, "MOREGAME_NEWS_EVENT"); }

  // Known to the reports, though no flow of the app sends them at present.
  void logRatingEvent() { item("RATE", "RATE", "RATING_EVENT"); }
  void logMoreGameEvent(Text game) { untyped("MOREGAMES", game); }
  void logSpendCoinsEvent(Text what, Text chapter) {
    untyped("COINS_SPENT", what + "_in_L" + chapter);
  }
  void logRewardVideoClickedEvent(Text where) { untyped("REW_AD_CLICK", where); }
  void logRewardVideoRequestEvent() {
    item("REWARDED_AD-REQUEST", "REWARDED_AD", "REWARDED_AD_REQUEST");
  }
  void logRewardVideoRequestEventFromGift() {
    item("REWARDED_AD-GIFT", "GIFTBOX_AD", "REWARDED_AD");
  }
  void logFullVideoSuccessEvent() {
    item("INTERSTITIAL_AD-SUCCESS", "INTERSTITIAL_AD", "INTERSTITIAL_AD_SUCCESS");
  }
  void logFullVideoRequestEvent() {
    item("INTERSTITIAL_AD-REQUEST", "INTERSTITIAL_AD", "INTERSTITIAL_AD_REQUEST");
  }
  void logFullVideoRequestFailed() {
    item("INTERSTITIAL_AD-FAIL", "INTERSTITIAL_AD", "INTERSTITIAL_AD_FAILED");
  }
  void logAPPOPENADSuccessEvent() {
    item("APPOPEN_AD-SUCCESS", "APPOPEN_AD_SUCCESS", "APPOPEN_SUCCESS");
  }
  void logAPPOPENADfaildEvent() { item("APPOPEN_AD-FAILD", "APPOPEN_AD_FAILD", "APPOPEN_FAILD"); }
  void logDailyRewardFreeClose(Text what) { item("DailyRewardFreeClose", what); }
  void logDailyRewardPremiumClose(Text what) { item("DailyRewardPremiumClose", what); }

 private:
  // The shapes of an event. Unless one is given, the content type repeats the event's name.
  void item(Text event, Text itemId, Text contentType = "");
  void level(Text event, Text levelName, Text contentType = "");
  void plain(Text event) { item(event, event); }
  void untyped(Text event, Text itemId) { send({event, {{"item_id", itemId}}}); }
  void send(const AnalyticsEvent& event);
  bool withinBudget(const std::string& event);

  AnalyticsLog& log_;
  Journal& journal_;
  const Scheduler& clock_;
  double secondStart_ = 0;
  int sentInSecond_ = 0;
  bool droppedInSecond_ = false;
};

}  // namespace fm
