#include "economy/daily_gift_clock.h"

#include "economy/server_time.h"

namespace fm {
namespace {

constexpr double kSecondsADay = 86400;
constexpr double kStampInterval = 60'000;  // in milliseconds

}  // namespace

void DailyGiftClock::enterTitle() {
  MainRecord& record = core_.record;
  if (!record.dummyvar24()) {
    dailyreward();
    record.dummyvar24.store(true);
  } else if (!record.reward_called()) {
    record.reward_called.set(true);
    dailyreward();
  }
  panel_.LevelReward2 = false;
}

void DailyGiftClock::dailyreward() {
  MainRecord& record = core_.record;
  if (record.gift_Timer_checked()) return showGift();
  gettime([this, &record](double now) {
    // A time of opening after the server's present is not one that it gave: it counts as unknown.
    const double opened = record.gift_opened_server_Time();
    if (opened <= now && now - opened <= kSecondsADay) return;
    record.gift_Timer_checked.store(true);
    dailyreward();
  });
  Daily_ADinitTime();
}

void DailyGiftClock::Daily_ADinitTime() {
  DailyAdTime_.drop();
  // No countdown shows the stamps, and the date changes once a day: a stamp now and one a minute
  // keep it as current as anything reads it, without waking the app every second.
  DailyAdTimeStart();
  core_.scheduler.every(DailyAdTime_, kStampInterval, [this] { DailyAdTimeStart(); });
}

void DailyGiftClock::DailyAdTimeStart() {
  MainRecord& record = core_.record;
  storeDate(record.DailyDate, record.DailyMonth, record.Dailyyear);
}

void DailyGiftClock::showGift() {
  MainRecord& record = core_.record;
  panel_.show();
  DailyAdTime_.drop();
  storeDate(record.Day_Before, record.Month_Before, record.Year_Before);
  record.gift_Timer_checked.store(false);
  gettime([&record](double now) { record.gift_opened_server_Time.store(now); });
}

void DailyGiftClock::gettime(std::function<void(double)> answered) {
  const std::string url = core_.settings.text("serverTime") +
                          "?id=" + std::to_string(core_.device.system.epochMilliseconds());
  // The gift waits for the server's time, so it never waits behind other requests.
  core_.device.http.send(owner_, {.url = url, .playerWaits = true},
                         [answered = std::move(answered)](const HttpResponse& answer) {
                           const auto seconds = serverSeconds(answer.body);
                           if (answer.ok && seconds) answered(*seconds);
                         },
                         {});
}

void DailyGiftClock::storeDate(Stored<int>& day, Stored<int>& month, Stored<int>& year) {
  const LocalDate today = core_.device.system.localDate();
  day.store(today.day);
  month.store(today.month);
  year.store(today.year);
}

}  // namespace fm
