/*
 * Compares the text that each analytics event leaves in the log, and counts how many events get
 * through in one second. Both tests build a fake log, a journal and a clock of their own and hand
 * them to AnalyticsEvents. The events are then called directly, and what gathered in the log's
 * `sent` list is taken out and checked. The tests move the clock by hand, so they decide which
 * events fall into the same second.
 */
#include <gmock/gmock.h>

#include "services/analytics_events.h"
#include "tests/game/fake_services.h"

namespace fm {
namespace {

// The reports rely on every letter, so each event is spelled out once more here.
TEST(Analytics, EachEventHasItsExactNameAndParameters) {
  // The log, journal and clock are declared before the events object that is given them, so they
  // are destroyed after it.
  FakeAnalytics log;
  Journal journal;
  Scheduler clock;
  AnalyticsEvents events(log, journal, clock);
  // With a second between two events, none shares a budget with the one before, however long the
  // lists below grow.
  const auto aSecondLater = [&] { clock.advanceTo(clock.now() + 1000); };
  using A = AnalyticsEvents;
  // Each row pairs a member function with its text in the log. Neighbouring literals join into one
  // string, so a row split over two lines is still one event. The comparison is to the letter,
  // with INVITE_FRENDS and APPOPEN_FAILD as they stand.
  const std::pair<void (A::*)(), const char*> fixed[] = {
      {&A::logPlayerEntryEvent, "APP_OPEN value=PLAYER_ENTRY"},
      {&A::logRewardVideoSuccessEvent,
       "REWARDED_AD-SUCCESS content_type=REWARD_AD_SUCCESS item_id=REWARD_AD"},
      {&A::logFull_Daily_RewardedVideoSuccess,
       "DAILY_REWARDED_WATCHAD content_type=DAILY_REWARDED_WATCHAD item_id=DAILY_REWARDED_WATCHAD"},
      {&A::logLevelBonusEvent, "REWARDED_AD-GIFT content_type=LEVEL BONUS item_id=LVL BONUS"},
      {&A::loginvitefrends, "INVITE_FRENDS content_type=INVITE_FRENDS item_id=INVITE_FRENDS"},
      {&A::logsharecomplete, "SHARE_COMPLETE content_type=SHARE_COMPLETE item_id=SHARE_COMPLETE"},
      {&A::logreferalrewardclaim,
       "REFERRAL_REWARD_CLAIMED content_type=REFERRAL_REWARD_CLAIMED "
       "item_id=REFERRAL_REWARD_CLAIMED"},
      {&A::logDailyrewardpromo,
       "DAILYREWARD_PROMO content_type=DAILYREWARD_PROMO item_id=DAILYREWARD_PROMO"},
      {&A::logLevelendrewardpromo,
       "LEVELENDREWARD_PROMO content_type=LEVELENDREWARD_PROMO item_id=LEVELENDREWARD_PROMO"},
      {&A::logRatingEvent, "RATE content_type=RATING_EVENT item_id=RATE"},
      {&A::logRewardVideoRequestEvent,
       "REWARDED_AD-REQUEST content_type=REWARDED_AD_REQUEST item_id=REWARDED_AD"},
      {&A::logRewardVideoRequestEventFromGift,
       "REWARDED_AD-GIFT content_type=REWARDED_AD item_id=GIFTBOX_AD"},
      {&A::logFullVideoSuccessEvent,
       "INTERSTITIAL_AD-SUCCESS content_type=INTERSTITIAL_AD_SUCCESS item_id=INTERSTITIAL_AD"},
      {&A::logFullVideoRequestEvent,
       "INTERSTITIAL_AD-REQUEST content_type=INTERSTITIAL_AD_REQUEST item_id=INTERSTITIAL_AD"},
      {&A::logFullVideoRequestFailed,
       "INTERSTITIAL_AD-FAIL content_type=INTERSTITIAL_AD_FAILED item_id=INTERSTITIAL_AD"},
      {&A::logAPPOPENADSuccessEvent,
       "APPOPEN_AD-SUCCESS content_type=APPOPEN_SUCCESS item_id=APPOPEN_AD_SUCCESS"},
      {&A::logAPPOPENADfaildEvent,
       "APPOPEN_AD-FAILD content_type=APPOPEN_FAILD item_id=APPOPEN_AD_FAILD"},
  };
  // These events take one text. The loop passes "x" to each, and the place of the x shows which
  // parameter receives it: item_id for logGameversion, level_name for logLevelStartEvent.
  const std::pair<void (A::*)(A::Text), const char*> withArgument[] = {
      {&A::logGameversion, "GAME_VERSION content_type=GAME_VERSION item_id=x"},
      {&A::logLanguageEvent, "LANGUAGE content_type=LANGUAGE_SELECTED item_id=x"},
      {&A::logLevelStartEvent, "LEVEL_START content_type=LEVEL_STARTED level_name=x"},
      {&A::logLevelEndEvent, "LEVEL_END content_type=LEVEL_ENDED level_name=x"},
      {&A::logGameVOSKserver, "VOSK_GAME_SERVER content_type=VOSK_GAME_SERVER level_name=x"},
      {&A::logGameCLOUDserver, "CLOUD_SERVER content_type=CLOUD_SERVER level_name=x"},
      {&A::logSpendPuzzleCoinsEvent,
       "PUZZLESKIPCOINS_SPENT content_type=PUZZLESKIPCOINS_SPENT item_id=x"},
      {&A::logDailyRewardAdEvent, "Daily_RewardAd content_type=Daily_RewardAd item_id=x"},
      {&A::logNewReleaseEvent, "NEW_RELEASE content_type=NEW_RELEASE item_id=x"},
      {&A::logGamecongrate_promo, "CONG_PROMO content_type=CONG_PROMO level_name=x"},
      {&A::logGamepause_promo, "PAUSE_PROMO content_type=PAUSE_PROMO level_name=x"},
      {&A::logGamedeactivate_promo, "DEACTIVATE_PROMO content_type=DEACTIVATE_PROMO level_name=x"},
      {&A::logGameExit_promo, "EXIT_PROMO content_type=EXIT_PROMO level_name=x"},
      {&A::logGameoffline_promo, "OFFLINE_PROMO content_type=OFFLINE_PROMO level_name=x"},
      {&A::logMoreGameTitlePage, "TITLE_MOREGAMESEXIT item_id=x"},
      {&A::logMoreGameNewsEvent, "MOREGAME_NEWS content_type=MOREGAME_NEWS_EVENT item_id=x"},
      {&A::logMoreGameEvent, "MOREGAMES item_id=x"},
      {&A::logRewardVideoClickedEvent, "REW_AD_CLICK item_id=x"},
      {&A::logDailyRewardFreeClose,
       "DailyRewardFreeClose content_type=DailyRewardFreeClose item_id=x"},
      {&A::logDailyRewardPremiumClose,
       "DailyRewardPremiumClose content_type=DailyRewardPremiumClose item_id=x"},
  };

  for (const auto& [send, expected] : fixed) {
    aSecondLater();
    (events.*send)();
    // The exchange empties the log while taking its content. ElementsAre with one string therefore
    // also proves that the call sent nothing else, and the next round starts from an empty list.
    EXPECT_THAT(std::exchange(log.sent, {}), testing::ElementsAre(expected));
  }
  for (const auto& [send, expected] : withArgument) {
    aSecondLater();
    (events.*send)("x");
    EXPECT_THAT(std::exchange(log.sent, {}), testing::ElementsAre(expected));
  }
  // Here two texts are joined into one parameter: "hint" and "3" give hint_in_L3.
  events.logSpendCoinsEvent("hint", "3");
  EXPECT_THAT(log.sent, testing::ElementsAre("COINS_SPENT item_id=hint_in_L3"));
}

TEST(Analytics, ABurstIsCutAtTheBudgetOfEachSecondWithOneError) {
  FakeAnalytics log;
  Journal journal;
  Scheduler clock;
  AnalyticsEvents events(log, journal, clock);
  std::vector<std::string> errors;
  Owner owner;
  journal.noted.connect(owner, [&](const JournalEntry& entry) {
    // Other kinds of entry are passed over, so they cannot upset the counts of errors below.
    if (entry.kind == JournalEntry::Kind::Error) errors.push_back(entry.name);
  });
  // Returns how many of the events arrived and empties the log, so that each burst is counted by
  // itself.
  const auto burst = [&](int count) {
    for (int event = 0; event < count; ++event) events.logDailyrewardpromo();
    return std::exchange(log.sent, {}).size();
  };

  // The second that starts at 5000 lasts through 5999. The first burst uses up its budget, so the
  // single event at 5999 is refused too, yet the journal still holds one error for all the
  // refusals.
  clock.advanceTo(5000);
  EXPECT_EQ(burst(20000), AnalyticsEvents::kEventsPerSecond);
  clock.advanceTo(5999);
  EXPECT_EQ(burst(1), 0);
  EXPECT_EQ(errors.size(), 1);
  // At 6000 the whole budget is back. This burst fits it exactly and the next event finds nothing
  // left, which brings the errors to two.
  clock.advanceTo(6000);
  EXPECT_EQ(burst(AnalyticsEvents::kEventsPerSecond), AnalyticsEvents::kEventsPerSecond);
  EXPECT_EQ(burst(1), 0);
  EXPECT_EQ(errors.size(), 2) << "a new second, a new burst";
}

}  // namespace
}  // namespace fm
