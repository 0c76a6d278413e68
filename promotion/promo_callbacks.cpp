// The names that PromoSlots offers to the reward and exit packages.

#include "promotion/promo_slots.h"

namespace fm {

// What a package calls with the store link of a game that the player has tapped.
struct PromoSlots::Callback {
  // The script sees it with "host." in front.
  const char* name;
  bool forExit;  // offered to the exit package, else to the reward package
  // When true, a tap during a daily or level-end reward is logged as that reward's event, without
  // a game name.
  bool testsRewardFlags;
  const char* gameName;  // the package's variable: a text, or a list to read at `counter`
  // Null where gameName holds a single text.
  Stored<int> StoredFields::*counter;
};

// Gives a package's script its tap callbacks, its counters, a function to save them and the
// context flags. The exit package gets four callbacks and five counters, the reward package one of
// each; the six flags go to both.
void PromoSlots::offerNames(Sandbox& script, bool forExit) {
  // Static, because the offered functions keep references to these entries long after this call
  // has returned.
  static constexpr Callback kCallbacks[] = {
      {"Gplay_btn_clicked_Recomanded", true, true, "RecomondedGame_Name",
       &StoredFields::Recomanded_promo_count},
      {"Gplay_btn_clicked_Trending", true, true, "TrendingGameGame_Name",
       &StoredFields::Trending_promo_count},
      {"Gplay_btn_clicked_Latest", true, true, "LatestGameGame_Name",
       &StoredFields::Latest_promo_count},
      {"Gplay_btn_clicked_Newrelease", true, false, "newGameName", nullptr},
      {"RewardGplay_btn_clicked_Newrelease", false, true, "newGameName", nullptr}};
  for (const Callback& callback : kCallbacks) {
    if (callback.forExit != forExit) continue;
    // The function holds the sandbox by reference, so it must not be called once that sandbox is
    // gone.
    script.offer(std::string("host.") + callback.name,
                 [this, &callback, &script](const std::string& link) {
                   core_.links.NativerUrl(link, script.pending());
                   logTap(callback, script);
                 });
  }

  MainRecord& record = core_.record;
  const std::vector<Stored<int>*> counters =
      forExit ? std::vector{&record.promocategory, &record.Recomanded_promo_count,
                            &record.Trending_promo_count, &record.Latest_promo_count,
                            &record.newrelease_promo_count}
              : std::vector{&record.Rewardnewrelease_promo_count};
  for (Stored<int>* counter : counters) {
    // An assignment by the script calls only set() on the counter; store() waits until the script
    // calls the save function offered below.
    script.offerProperty(
        "host." + counter->key(), [counter] { return (*counter)(); },
        [counter](int value) { counter->set(value); });
  }
  // The list is captured as a copy, and its pointers lead to the record's own counters, so both
  // stay usable after this call.
  script.offer(forExit ? "host.promo_variable_save" : "host.Rewardpromo_variable_save", [counters] {
    for (Stored<int>* counter : counters) counter->store();
  });

  for (const auto& [name, flag] : {std::pair{"host.Dailyreward_promo", &context.Dailyreward_promo},
                                   {"host.Levelendreward_promo", &context.Levelendreward_promo},
                                   {"host.congrate_promo", &context.congrate_promo},
                                   {"host.pause_promo", &context.pause_promo},
                                   {"host.deactivate_promo", &context.deactivate_promo},
                                   {"host.Exit_promo", &context.Exit_promo}}) {
    // The capture copies the pointer out of the loop's temporary list; a reference to the loop
    // variable would dangle by the time the script reads the flag.
    script.offerProperty(
        name, [flag = flag] { return *flag; }, [flag = flag](bool on) { *flag = on; });
  }
}

// Logs at most one event for a tap: the first flag that is set decides, with the two reward flags
// ahead of the four contexts. With none set, nothing is logged.
void PromoSlots::logTap(const Callback& callback, Sandbox& script) {
  if (callback.testsRewardFlags && context.Dailyreward_promo)
    return analytics_.logDailyrewardpromo();
  if (callback.testsRewardFlags && context.Levelendreward_promo)
    return analytics_.logLevelendrewardpromo();

  // Read at the tap, so the name is the one the script holds at that moment.
  Value name = script.global(callback.gameName).toValue();
  if (callback.counter) {
    // The counter counts from 1: at 3 the name is the list's entry 2. Raising negatives to 0 keeps
    // the subtraction below from overflowing.
    const int place = std::max(0, (core_.record.*callback.counter)());
    name = name.array() ? name.array()->get(place - 1) : Value();
  }
  // The order matters when several flags are set: with both congrate_promo and pause_promo on,
  // only the first one's event is sent.
  const std::pair<bool, void (AnalyticsEvents::*)(const std::string&)> events[] = {
      {context.congrate_promo, &AnalyticsEvents::logGamecongrate_promo},
      {context.pause_promo, &AnalyticsEvents::logGamepause_promo},
      {context.deactivate_promo, &AnalyticsEvents::logGamedeactivate_promo},
      {context.Exit_promo, &AnalyticsEvents::logGameExit_promo}};
  for (const auto& [inContext, send] : events) {
    // A new release reports every context as the completion's.
    if (inContext) return (analytics_.*(callback.counter ? send : events[0].second))(name.toText());
  }
}

}  // namespace fm
