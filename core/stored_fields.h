#pragma once

#include <limits>

#include "core/stored.h"

namespace fm {

inline constexpr int kChapterCount = 60;

// Every field of the main record that the game uses: key, type, default and restore rule. Stored
// files rely on the keys, so their spelling never changes.
struct StoredFields : FieldSet {
  Stored<bool> GameEnterOnce{this, "GameEnterOnce", false,
                             Restore::Never};  // marks a restorable record

  // Progress
  Stored<int> ssst{this, "ssst", 0};  // the current chapter; 0 before the first choice
  Stored<int> lastEntryNo{this, "lastEntryNo", 0};           // the chapter last handed over
  Stored<double> LastEntryLevel{this, "LastEntryLevel", 1};  // the chapter last completed or left
  Stored<ArrayPtr> arrWaitingRemove{this, "arrWaitingRemove", makeArray()};  // open chapters
  Stored<ArrayPtr> StarArray{this, "StarArray", perChapter()};
  Stored<RecordPtr> completed{this, "completed", makeRecord()};  // "Game<n>" and skip flags
  Stored<ArrayPtr> DeleteCheckArray{this, "DeleteCheckArray", makeArray()};  // completed chapters
  StoredSeries<int> L{this, "L", kChapterCount, 1};          // version of each stored package
  Stored<int> LearderValue{this, "LearderValue", 0};         // number of completed chapters
  Stored<int> caseEnter{this, "caseEnter", 1};               // the case marked on the case screen
  Stored<int> lastEnter{this, "lastEnter", 1};               // the case last entered
  Stored<int> TLevelSelectNO{this, "TLevelSelectNO", 1};     // page last shown in case 1
  Stored<int> TLevelSelectNO1{this, "TLevelSelectNO1", 5};   // page last shown in case 2
  Stored<int> TLevelSelectNO2{this, "TLevelSelectNO2", 7};   // page last shown in case 3
  Stored<int> TLevelSelectNO3{this, "TLevelSelectNO3", 12};  // page last shown in case 4
  Stored<bool> StoryRead{this, "StoryRead", false};
  Stored<bool> random_reward{this, "random_reward", true};   // true hides all about keys
  Stored<bool> tutorial{this, "tutorial", false};            // chapter 1 was completed
  Stored<bool> adsshow{this, "adsshow", false};              // a chapter source was chosen once
  Stored<bool> levelComplete{this, "levelComplete", false};  // the running chapter was skipped
  Stored<ArrayPtr> _LevelBonusClaimed{this, "_LevelBonusClaimed", perChapter()};

  // Shell
  Stored<bool> effctsound{this, "effctsound", true};  // effects on
  Stored<bool> bgsoundon{this, "bgsoundon", true};    // music on
  Stored<std::string> Language{this, "Language", "english"};
  Stored<std::string> Langstr{this, "Langstr", ""};  // str3 as text; "" until chosen
  Stored<int> str3{this, "str3", 1};                 // index of the language
  Stored<bool> LangPanelSaw{this, "LangPanelSaw", false};
  Stored<std::uint32_t> SessionNumber{this, "SessionNumber", 1};  // counts the runs
  Stored<std::string> nameStr{this, "nameStr", "PLAYER001"};
  Stored<double> pictureNo{this, "pictureNo", 1};  // the avatar
  Stored<bool> ProfileEnter{this, "ProfileEnter", false};
  Stored<bool> cancelEnter{this, "cancelEnter", false};  // the profile screen was left once
  Stored<int> textLength{this, "textLength", 0, Restore::Always};
  Stored<bool> glitter_on{this, "glitter_on", true};
  Stored<bool> UniqueDatabaseVar{this, "UniqueDatabaseVar", false};  // the title was entered once
  Stored<bool> dummyvar24{this, "dummyvar24", false};  // the first title asked for the daily gift
  Stored<bool> reward_called{this, "reward_called", false};     // this run has asked for it
  Stored<int> servervaR{this, "servervaR", 0, Restore::Never};  // the chapter-server switch

  // Coins and paid helps
  Stored<double> TotalHintCount{this, "TotalHintCount", 10};      // the coin balance
  Stored<int> totalCoins{this, "tcoin", 0, Restore::Always};      // no play changes it
  Stored<int> NewTotalKeyCount{this, "NewTotalKeyCount", 2};      // the key balance
  Stored<ArrayPtr> SpentCount{this, "SpentCount", perChapter()};  // weighted spending
  Stored<ArrayPtr> StarTaken{this, "StarTaken", makeArray()};
  Stored<ArrayPtr> SarrShownHint{this, "SarrShownHint", makeArray()};      // free scene hints
  Stored<ArrayPtr> ZSarrShownHint{this, "ZSarrShownHint", makeArray()};    // other paid hints
  Stored<ArrayPtr> SSKarrShownHint{this, "SSKarrShownHint", makeArray()};  // paid puzzle skips
  Stored<ArrayPtr> SPVarrShownHint{this, "SPVarrShownHint", makeArray()};  // paid puzzle videos
  Stored<ArrayPtr> arrWalkthroughEnabled{this, "arrWalkthroughEnabled", makeArray()};
  Stored<ArrayPtr> Arr_hintUse{this, "Arr_hintUse", makeArray()};
  Stored<ArrayPtr> Arr_puzzleskip{this, "Arr_puzzleskip", makeArray()};
  Stored<bool> skipNot{this, "skipNot", false};  // a puzzle of chapters 6 to 10 was skipped
  Stored<int> skipPuzz{this, "skipPuzz", 0};     // how many were
  Stored<int> skipCount{this, "skipCount", 0};
  Stored<int> levelSkipCount{this, "levelSkipCount", 0};
  Stored<bool> dontshow_hintvar{this, "dontshow_hintvar", false, Restore::Always};
  Stored<bool> dontshow_videovar{this, "dontshow_videovar", false, Restore::Always};
  Stored<bool> dontshow_skipvar{this, "dontshow_skipvar", false, Restore::Always};
  Stored<bool> ULskip_var1{this, "ULskip_var1", false, Restore::Always};  // puzzle skips are free

  // Rewards
  Stored<ArrayPtr> Arr_levelReward{this, "Arr_levelReward", makeArray(), Restore::Never};
  Stored<bool> Daily_one{this, "Daily_one", false};  // the daily gift was shown today
  Stored<int> DailyDate{this, "DailyDate", 0};
  Stored<int> DailyMonth{this, "DailyMonth", 0};
  Stored<int> Dailyyear{this, "Dailyyear", 0};
  Stored<int> Day_Before{this, "Day_Before", 0};
  Stored<int> Month_Before{this, "Month_Before", 0};
  Stored<int> Year_Before{this, "Year_Before", 0};
  StoredSeries<bool> FreeCoin{this, "FreeCoin", 5, false};
  StoredSeries<bool> FreeKey{this, "FreeKey", 5, false};
  Stored<bool> FreeCoin11{this, "FreeCoin11", false,
                          Restore::Never};  // today's video coin was claimed
  Stored<int> videoadcount{this, "videoadcount", 0};
  Stored<int> videokeyadcount{this, "videokeyadcount", 0};
  Stored<bool> gift_Timer_checked{this, "gift_Timer_checked", true};
  Stored<double> gift_opened_server_Time{this, "gift_opened_server_Time", 0};
  Stored<bool> isGiftBoxAvaiable{this, "isGiftBoxAvaiable", false};
  Stored<double> GtaotalRtime{this, "GtaotalRtime", 86401};  // seconds until the gift box
  Stored<double> GsaveTime{this, "GsaveTime", 0};            // when those were stored
  Stored<bool> GofferTimeFinish{this, "GofferTimeFinish", true};
  Stored<bool> GofferTimeEnter{this, "GofferTimeEnter", false};
  Stored<std::uint32_t> RewardStance{this, "RewardStance", 1};  // place in the gift box's table
  Stored<int> watchvideo{this, "watchvideo", 0};                // rewarded videos paid out
  Stored<bool> isFacebookAvaiable{this, "isFacebookAvaiable", true};  // the share reward is open

  // Achievements
  Stored<ArrayPtr> Arr_achieveFin{this, "Arr_achieveFin", makeArray()};      // earned
  Stored<ArrayPtr> Arr_isAchieve{this, "Arr_isAchieve", makeArray()};        // seen
  Stored<ArrayPtr> Arr_isAchieveGet{this, "Arr_isAchieveGet", makeArray()};  // claimed
  Stored<ArrayPtr> AchieveShow1{this, "AchieveShow1", makeArray()};          // progress of number 5
  Stored<int> ReplyUseCount{this, "ReplyUseCount", 0};                       // of number 6
  Stored<int> CollectKey{this, "CollectKey", 0};                             // of number 7
  Stored<int> FoundBarrel{this, "FoundBarrel", 0};                           // of number 9

  // Outside services
  Stored<bool> callOnlyOnce{this, "callOnlyOnce", false};        // the install referrer was handled
  Stored<bool> isShareRefferal{this, "isShareRefferal", false};  // an invite was shared
  Stored<bool> IsUpdateClicked{this, "IsUpdateClicked", false};  // the update reward is pending
  Stored<bool> CloudCheck1{this, "CloudCheck1", false, Restore::Never};  // signed in once
  Stored<int> starRating{this, "starRating", 0};
  Stored<bool> Rate_Now{this, "Rate_Now", false};
  Stored<bool> ratemeshowyes{this, "ratemeshowyes", false};
  Stored<bool> consent_showed{this, "consent_showed", false};  // allows the no-video notice

  // Cross-promotion
  Stored<int> promocategory{this, "promocategory", 1};
  Stored<int> Recomanded_promo_count{this, "Recomanded_promo_count", 1};
  Stored<int> Trending_promo_count{this, "Trending_promo_count", 1};
  Stored<int> Latest_promo_count{this, "Latest_promo_count", 1};
  Stored<int> newrelease_promo_count{this, "newrelease_promo_count", 1};
  Stored<int> Rewardnewrelease_promo_count{this, "Rewardnewrelease_promo_count", 1};
  Stored<int> ExitPromotion_version{this, "ExitPromotion_version", 1};
  Stored<int> RewardPromotion_version{this, "RewardPromotion_version", 1};
  Stored<std::string> ExitPromotionVersion{this, "ExitPromotionVersion", ""};
  Stored<double> LastShownPromo{this, "LastShownPromo", 0};  // the banner's slot
  Stored<std::string> CurChange{this, "CurChange", "1"};     // change counter of the cached banner
  Stored<int> fpromonews1{this, "fpromonews1", 1};           // position of news bar 1
  Stored<int> fpromonews2{this, "fpromonews2", 1};           // of news bar 2
  Stored<int> fpromoint{this, "fpromoint", 0};               // of the completion panel's strip

  // New-game campaign
  Stored<int> PromotionDownloaded{this, "PromotionDownloaded", 0};     // 1: its package is stored
  Stored<int> FullPromotion{this, "FullPromotion", 0};                 // that package's version
  Stored<std::string> ChangeIdNewCheck{this, "ChangeIdNewCheck", ""};  // the campaign last seen
  Stored<std::string> NewgameNameId{this, "NewgameNameId", ""};
  Stored<std::string> NewgameNameIdChange{this, "NewgameNameIdChange", "", Restore::Never};
  Stored<bool> dont_showN{this, "dont_showN", false};
  Stored<bool> remindLater{this, "remindLater", false};
  Stored<bool> get_now{this, "get_now", false};
  Stored<bool> stvalue{this, "stvalue", false};
  Stored<int> SessionCheckFull{this, "SessionCheckFull", 0};  // the run that asked for a reminder
  Stored<int> remind_me{this, "remind_me", 0};
  Stored<int> promoshowed{this, "promoshowed", 0};
  Stored<double> entry{this, "entry", std::numeric_limits<double>::quiet_NaN()};
  Stored<double> lastVer{this, "lastVer", 0};

 private:
  // Indexed by chapter number; slot 0 is unused.
  static ArrayPtr perChapter() {
    ArrayPtr slots = makeArray(std::vector<Value>(102, 0));
    slots->set(0, "");
    return slots;
  }
};

}  // namespace fm
