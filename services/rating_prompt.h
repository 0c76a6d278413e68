#pragma once

#include "core/core.h"
#include "platform/services/app_store.h"

namespace fm {

// Asks for a star rating, or for a review in the store. Nothing in the game's flow opens either.
class RatingPrompt {
 public:
  RatingPrompt(Core& core, InAppReview& review);

  // Gives the rating service the app's id.
  void Application_Rater_init();

  // The star prompt, or after a poor rating the feedback prompt, when `count` is divisible by 4
  // but not by 3. Whatever the count, it is the only chance.
  void RateStrategy(int count);
  // The feedback prompt FeedPanel is to be shown.
  Signal<> askFeed;

  // The review prompt.
  void ratemepopfun();

 private:
  void askRate();
  void UserStars(int stars);
  void below3();
  void above3();
  void closePanel();
  void GotoRateFun();
  void yesfunn();
  void nofunn();
  Element& star(int number) const;

  Core& core_;
  InAppReview& review_;
  ElementPtr RatingPanel_;
  ElementPtr ratemepanel_;
  Owner owner_;
};

}  // namespace fm
