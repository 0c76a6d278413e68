/*
 * Shows one advert card at a time over the stage, with card_ both holding it and marking that one
 * is up. Timers and handlers of a showing belong to showing_, so closing the card ends them
 * together.
 */
#include "platform/desktop/placeholder_adverts.h"

namespace fm {

void PlaceholderAdverts::showInterstitial() {
  if (!interstitialReady()) return;
  loaded_ = false;
  show("interstitial", Report::InterstitialShown, Report::InterstitialClosed);
}

void PlaceholderAdverts::showVideo() {
  constexpr int kSecondsToEarn = 5;
  if (!videoAvailable()) return;
  show("video", Report::VideoOpened, Report::VideoClosed);
  countDown(kSecondsToEarn);
}

void PlaceholderAdverts::show(std::string_view view, Report opened, Report closed) {
  card_ = runtime_.stage.overlay().add(runtime_.stage.create("advert")).ptr();
  card_->gotoAndStop(view);
  opening_ = opened;
  runtime_.scheduler.after(showing_, 0, [this] { reportOpened(); });
  // Closing before the timer has run still reports the opening first. card_ is emptied before the
  // closing is reported, so a listener already finds videos available again.
  const auto close = [this, closed] {
    reportOpened();
    showing_.drop();
    std::exchange(card_, nullptr)->remove();
    reported.emit(closed);
  };
  (*card_)["close"].onClick(showing_, close);
  runtime_.backKeyOverApp.connect(showing_, close);
}

void PlaceholderAdverts::reportOpened() {
  if (const auto report = std::exchange(opening_, std::nullopt)) reported.emit(*report);
}

// Starting at 5, the reward comes after five timers of a second each; closing earlier drops the
// pending timer and with it the reward.
void PlaceholderAdverts::countDown(int secondsLeft) {
  if (secondsLeft == 0) {
    card_->gotoAndStop("earned");
    reported.emit(Report::VideoRewarded);
    return;
  }
  (*card_)["seconds"].setText(std::to_string(secondsLeft));
  runtime_.scheduler.after(showing_, 1000, [this, secondsLeft] { countDown(secondsLeft - 1); });
}

}  // namespace fm
