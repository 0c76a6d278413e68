/*
 * Runs two separate prompts: a star panel with two views, and a yes/no panel that leads to the
 * in-app review. RateStrategy decides whether the star panel opens or, after a stored poor rating,
 * askFeed is emitted instead. A tap on a star stores a verdict and, 150 ms later, swaps what the
 * panel shows: a text after a poor rating, the store question after a good one. Rate_Now in the
 * record is the gate that keeps RateStrategy from asking again.
 */
#include "services/rating_prompt.h"

namespace fm {
namespace {

constexpr int kStars = 5;
// The two values of the stored starRating.
constexpr int kPoor = 3;
constexpr int kGood = 5;
// How long the filled stars stay before the view changes.
constexpr double kStarsShown = 150;

}  // namespace

RatingPrompt::RatingPrompt(Core& core, InAppReview& review)
    : core_(core),
      review_(review),
      RatingPanel_(core.display.place(Layer::Popups, "RatingPanel")),
      ratemepanel_(core.display.place(Layer::Popups, "ratemepanel")) {
  const Element& panel = *RatingPanel_;
  panel["initRate.btnClose"].onPress(owner_, [this] { closePanel(); });
  panel["playRate.no_btn"].onPress(owner_, [this] { closePanel(); });
  panel["playRate.yes_btn"].onPress(owner_, [this] { GotoRateFun(); });
  for (int n = 1; n <= kStars; ++n) star(n).onClick(owner_, [this, n] { UserStars(n); });
  (*ratemepanel_)["yes"].onPress(owner_, [this] { yesfunn(); });
  (*ratemepanel_)["no"].onPress(owner_, [this] { nofunn(); });
}

void RatingPrompt::Application_Rater_init() {
  if (review_.supported()) review_.setApplicationId(core_.settings.MyAirID());
}

void RatingPrompt::RateStrategy(int count) {
  MainRecord& record = core_.record;
  if (record.Rate_Now()) return;
  record.Rate_Now.store(true);
  // Lets 4, 8, 16 and 20 through; 12 and 24 fail because 3 divides them, and so does 0. Rate_Now
  // is already set by now, so a count of 5 uses up the chance too.
  if (count % 4 != 0 || count % 3 == 0) return;
  if (record.starRating() != kPoor) {
    askRate();
    return;
  }
  askFeed.emit();
  // Cleared so that one poor rating leads to one request for feedback.
  record.starRating.store(0);
  record.MainStorage();
}

void RatingPrompt::askRate() {
  // The panel is kept between showings, so everything that below3, above3 and UserStars changed is
  // put back here.
  Element& panel = *RatingPanel_;
  for (const char* part : {"initRate", "initRate.stars", "initRate.en_txt3"}) {
    panel[part].visible = true;
  }
  panel["initRate.en_txt4"].visible = false;
  panel["playRate"].visible = false;
  for (int n = 1; n <= kStars; ++n) star(n).gotoAndStop(1);
  present(panel);
}

void RatingPrompt::UserStars(int stars) {
  for (int n = 1; n <= stars; ++n) star(n).gotoAndStop(2);
  // Taps on 1 to 3 are stored as 3, taps on 4 or 5 as 5; the exact number is not kept.
  if (stars <= kPoor) {
    below3();
  } else {
    above3();
  }
}

void RatingPrompt::below3() {
  core_.record.starRating.store(kPoor);
  core_.record.Rate_Now.store(false);
  core_.record.MainStorage();
  core_.scheduler.after(owner_, kStarsShown, [&view = (*RatingPanel_)["initRate"]] {
    view["stars"].visible = false;
    view["en_txt3"].visible = false;
    view["en_txt4"].visible = true;
  });
}

void RatingPrompt::above3() {
  core_.record.starRating.store(kGood);
  core_.record.MainStorage();
  core_.scheduler.after(owner_, kStarsShown, [&panel = *RatingPanel_] {
    panel["initRate"].visible = false;
    panel["playRate"].visible = true;
  });
}

void RatingPrompt::closePanel() {
  core_.sounds.btnSoundFun();
  core_.record.Rate_Now.store(true);
  RatingPanel_->visible = false;
}

void RatingPrompt::GotoRateFun() {
  closePanel();
  // Follows closePanel, so that the Rate_Now set there is part of what is written.
  core_.record.MainStorage();
  core_.links.RateMe();
}

void RatingPrompt::ratemepopfun() {
  ratemepanel_->gotoAndStop(2);
  present(*ratemepanel_);
}

void RatingPrompt::yesfunn() {
  // The panel closes first, so it goes away even where the device has no in-app review.
  nofunn();
  if (!review_.supported()) return;
  core_.record.ratemeshowyes.store(true);
  review_.requestReview();
}

void RatingPrompt::nofunn() {
  core_.sounds.btnSoundFun();
  ratemepanel_->visible = false;
  ratemepanel_->gotoAndStop(1);
}

Element& RatingPrompt::star(int number) const {
  return (*RatingPanel_)["initRate.stars.s" + std::to_string(number)];
}

}  // namespace fm
