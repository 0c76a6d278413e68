/*
 * Runs a pop-up that is made once, hidden by its close button and reset to the first page each
 * time it is shown; the arrows slide its strip between two positions.
 */
#include "shell/privacy_pages.h"

namespace fm {
namespace {

// Where the strip rests for each page.
constexpr double kFirstPage = 112;
// One page's width to the left: 112 - 600 = -488.
constexpr double kSecondPage = kFirstPage - 600;
constexpr double kSlideSeconds = 0.5;

}  // namespace

PrivacyPages::PrivacyPages(Core& core)
    : core_(core),
      privacy_(core.display.place(Layer::Popups, "privacy")),
      strip_((*privacy_)["mc"]),
      nxt_((*privacy_)["nxt"]),
      prev_((*privacy_)["prev"]) {
  AddPrivacyPopListeners();
}

void PrivacyPages::AddPrivacyPopListeners() {
  nxt_.onClick(owner_, [this] { NextPage(); });
  prev_.onClick(owner_, [this] { PrevPage(); });
  (*privacy_)["cls"].onClick(owner_, [this] { privacy_->visible = false; });
  strip_["ct"].onClick(owner_, [this] { core_.links.mailSupport("", ""); });
}

void PrivacyPages::ShowPrivacyPop() {
  // A slide still running from the last showing would go on moving the strip and bring back its
  // arrow after this reset.
  sliding_.drop();
  strip_.x = kFirstPage;
  nxt_.visible = true;
  prev_.visible = false;
  present(*privacy_);
}

void PrivacyPages::NextPage() { slide(kSecondPage, nxt_, prev_); }

void PrivacyPages::PrevPage() { slide(kFirstPage, prev_, nxt_); }

void PrivacyPages::slide(double x, Element& pressed, Element& other) {
  pressed.visible = false;
  core_.stage.tweens().start(sliding_, strip_, kSlideSeconds, {.x = x},
                             [&other] { other.visible = true; });
}

}  // namespace fm
