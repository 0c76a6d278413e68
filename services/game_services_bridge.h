#pragma once

#include "core/core.h"
#include "platform/services/game_services.h"
#include "services/cloud_status.h"

namespace fm {

// Sign-in and the leaderboard of completed chapters. Nothing in the game's flow starts the service
// or signs in, so for now every button ends at the sign-in popup.
class GameServicesBridge {
 public:
  GameServicesBridge(Core& core, GameServices& service, CloudStatus& status);

  // Starts the service; asks the platform to sign the player in.
  void CheckPlayGamesServices();
  void CheckPlayGamesIntalled();

  bool supported() const { return service_.supported(); }
  bool signedIn() const { return supported() && service_.signedIn(); }
  // A player has signed in during this run; a sign-out does not undo it.
  bool isConnectedToGames() const { return isConnectedToGames_; }
  // The last sign-in failed, or the player signed out.
  bool isSignInFailed() const { return isSignInFailed_; }

  // The sign-in buttons. They only click.
  void login() { core_.sounds.btnSoundFun(); }
  void SwitchBetweenAccounts();
  void showLoginPopup() { present(*loginpopup_); }

  // Does nothing unless a player is signed in.
  void submitScore();
  void showLeaderBoard();

  // The settings panel shows `switchAcc` when true and `gplayLogin` when false.
  Signal<bool /*signedIn*/> accountChanged;
  Signal<> firstSignInOfRun;

 private:
  bool checkAvailability();
  void onReport(GameServices::Report report);
  void initialisedHandler();
  void signInSuccessHandler();
  void handleSignedIn();
  void gameServices_signOutSuccessHandler();

  Core& core_;
  GameServices& service_;
  CloudStatus& status_;
  ElementPtr loginpopup_;
  bool isConnectedToGames_ = false;
  bool isSignInFailed_ = false;
  Owner owner_;
};

}  // namespace fm
