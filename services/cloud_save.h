#pragma once

#include "services/cloud_chooser.h"
#include "services/game_services_bridge.h"
#include "services/network_watch.h"

namespace fm {

// Keeps the main record, as JSON, in one saved game of the signed-in player: the CloudSlot. Of two
// records the one with more completed chapters is ahead.
class CloudSave {
 public:
  CloudSave(Core& core, SavedGames& savedGames, GameServicesBridge& games, CloudStatus& status);

  // The settings panel's cloud button: the player chooses which record to keep.
  void CheckSnapShots();
  // After a change of coins or progress: uploads, or asks when the cloud is ahead. Does nothing
  // until a player has signed in.
  void CheckNetBeforeSave();

  CloudChooser chooser;

 private:
  // Why the slot is being read. Each attempt carries its own, so one that overlaps another cannot
  // turn a question into a silent adoption.
  enum class Attempt { Comparison, AutoSave, Manual };

  // The comparison at a run's first sign-in: uploads, or adopts silently when the cloud is ahead.
  void CheckNetBeforeAutoSave();
  void AutoSave();
  void AutoCheckSnapShot(Attempt attempt);
  void LoadSavedGames(Attempt attempt);
  void loadSuccessHandler(Attempt attempt, const std::vector<std::string>& names);
  void OpenSaveGame(Attempt attempt);
  void CreateSaveGame(Attempt attempt);
  void savedGamesCreateSuccessHandler();
  void savedGamesOpenSuccessHandler(Attempt attempt, const std::string& content);
  void UpdateSavedGames();
  void giveUp(Attempt attempt);
  void adopt();
  void RestoreSuccess();

  Core& core_;
  SavedGames& savedGames_;
  GameServicesBridge& games_;
  CloudStatus& status_;
  NetworkProbe CloudMonitor_;   // before an automatic save
  NetworkProbe CloudMonitor2_;  // before the comparison
  std::string savedGame_;       // the slot's name
  RecordPtr sharedobj4_;        // the cloud's record, as last read
  double CloudLevelCount_ = 0;
  double CloudCoinCount_ = 0;
  double CloudKeyCount_ = 0;
  bool isSaving_ = false;     // an upload is under way
  bool LoadAndSave_ = false;  // an automatic save is under way
  Owner owner_;
};

}  // namespace fm
