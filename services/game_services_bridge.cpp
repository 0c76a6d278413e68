/*
 * Turns the game service's reports into toasts, signals and the two flags that cloud saving
 * consults. Both a start that finds the player signed in and a fresh sign-in lead to
 * handleSignedIn, which does its once-a-run work only the first time. Buttons that need an account
 * open the sign-in popup when there is none.
 */
#include "services/game_services_bridge.h"

namespace fm {

GameServicesBridge::GameServicesBridge(Core& core, GameServices& service, CloudStatus& status)
    : core_(core),
      service_(service),
      status_(status),
      loginpopup_(core.display.place(Layer::Popups, "loginpopup")) {
  (*loginpopup_)["loginBtn"].onClick(owner_, [this] { login(); });
  (*loginpopup_)["clbtn"].onClick(owner_, [this] { loginpopup_->visible = false; });
  // Frame 2 sends the popup straight back, so it rests on frame 1.
  loginpopup_->bindFrame(2, owner_, [this] { loginpopup_->gotoAndStop(1); });
  service_.reported.connect(owner_, [this](GameServices::Report report) { onReport(report); });
}

void GameServicesBridge::CheckPlayGamesServices() {
  if (checkAvailability()) service_.start();
}

void GameServicesBridge::CheckPlayGamesIntalled() {
  if (checkAvailability()) service_.signIn();
}

bool GameServicesBridge::checkAvailability() {
  if (!supported()) return false;
  const GameServices::Availability availability = service_.availability();
  // The dialog does not make this call succeed: the result is still false, and the caller's start
  // or sign-in has to be requested again.
  if (availability == GameServices::Availability::Resolvable) service_.showAvailabilityDialog();
  return availability == GameServices::Availability::Available;
}

void GameServicesBridge::SwitchBetweenAccounts() {
  if (signedIn()) {
    service_.signOut();
  } else {
    showLoginPopup();
  }
}

void GameServicesBridge::submitScore() {
  if (!signedIn() || !service_.leaderboardsSupported()) return;
  service_.submitScore(core_.settings.text("TEST_LEADERBOARD_ID"), core_.record.LearderValue());
}

void GameServicesBridge::showLeaderBoard() {
  core_.sounds.btnSoundFun();
  if (signedIn()) {
    service_.showLeaderboard(core_.settings.text("TEST_LEADERBOARD_ID"));
  } else {
    showLoginPopup();
  }
}

void GameServicesBridge::onReport(GameServices::Report report) {
  switch (report) {
    case GameServices::Report::Started:
      initialisedHandler();
      break;
    case GameServices::Report::SignedIn:
      signInSuccessHandler();
      break;
    case GameServices::Report::SignInFailed:
      // The sign-in popup is left as it is, and no toast or accountChanged follows a failure.
      isSignInFailed_ = true;
      break;
    case GameServices::Report::SignedOut:
      gameServices_signOutSuccessHandler();
      break;
  }
}

void GameServicesBridge::initialisedHandler() {
  // In the very first session a start that finds the player signed in is passed over; only a
  // SignedIn report counts then.
  if (core_.record.SessionNumber() != 1 && signedIn()) handleSignedIn();
}

void GameServicesBridge::signInSuccessHandler() {
  loginpopup_->visible = false;
  handleSignedIn();
}

void GameServicesBridge::handleSignedIn() {
  status_.ShowNotiPop("account.signed_in");
  isSignInFailed_ = false;
  // The exchange sets the flag and yields its old value. When Started and SignedIn both arrive in
  // one run, the second repeats the toast and accountChanged, but not the score or
  // firstSignInOfRun.
  const bool first = !std::exchange(isConnectedToGames_, true);
  if (first) submitScore();
  accountChanged.emit(true);
  if (!first) return;
  core_.record.CloudCheck1.store(true);
  firstSignInOfRun.emit();
}

void GameServicesBridge::gameServices_signOutSuccessHandler() {
  status_.ShowNotiPop("account.signed_out");
  // This is what stops automatic cloud saves after a sign-out, since isConnectedToGames_ stays
  // true.
  isSignInFailed_ = true;
  accountChanged.emit(false);
}

}  // namespace fm
