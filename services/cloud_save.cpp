/*
 * Reads the player's saved game, compares its chapters with the device's record, and then uploads,
 * adopts or asks. Every read takes the same path, from LoadSavedGames through list and open or
 * create, and carries its Attempt along, which decides the outcome and the clean-up after a
 * failure. LoadAndSave_ keeps automatic saves from overlapping and isSaving_ does the same for
 * uploads. The chooser's answer comes back through its chosen signal.
 */
#include "services/cloud_save.h"

#include "platform/formats/json.h"

namespace fm {

CloudSave::CloudSave(Core& core, SavedGames& savedGames, GameServicesBridge& games,
                     CloudStatus& status)
    : chooser(core),
      core_(core),
      savedGames_(savedGames),
      games_(games),
      status_(status),
      CloudMonitor_(core),
      CloudMonitor2_(core) {
  games_.firstSignInOfRun.connect(owner_, [this] { CheckNetBeforeAutoSave(); });
  chooser.chosen.connect(owner_, [this](CloudChooser::Choice choice) {
    if (choice == CloudChooser::Choice::KeepLocal) {
      UpdateSavedGames();
    } else {
      adopt();
      RestoreSuccess();
    }
  });
}

void CloudSave::CheckSnapShots() {
  if (!games_.supported()) return;
  if (!games_.signedIn()) {
    games_.showLoginPopup();
    return;
  }
  LoadAndSave_ = false;
  LoadSavedGames(Attempt::Manual);
  chooser.ShowRetrievePop();
}

void CloudSave::CheckNetBeforeSave() {
  // isConnectedToGames stays true after a sign-out, so AutoSave also tests isSignInFailed, which a
  // sign-out sets.
  if (games_.isConnectedToGames()) CloudMonitor_.run([this] { AutoSave(); });
}

void CloudSave::CheckNetBeforeAutoSave() {
  // This has its own probe because run cancels the probe's earlier wait: with a shared one, a save
  // request could cancel the comparison.
  CloudMonitor2_.run([this] { AutoCheckSnapShot(Attempt::Comparison); });
}

void CloudSave::AutoSave() {
  if (!games_.supported() || games_.isSignInFailed() || isSaving_ || LoadAndSave_) return;
  LoadAndSave_ = true;
  AutoCheckSnapShot(Attempt::AutoSave);
}

void CloudSave::AutoCheckSnapShot(Attempt attempt) {
  if (attempt == Attempt::AutoSave) status_.CheckTimeToSave();
  LoadSavedGames(attempt);
}

void CloudSave::LoadSavedGames(Attempt attempt) {
  if (!savedGames_.supported()) {
    giveUp(attempt);
    return;
  }
  savedGames_.list(owner_, [this, attempt](const auto& names) {
    if (names) {
      loadSuccessHandler(attempt, *names);
    } else {
      giveUp(attempt);
    }
  });
}

void CloudSave::loadSuccessHandler(Attempt attempt, const std::vector<std::string>& names) {
  if (names.empty()) {
    CreateSaveGame(attempt);
  } else {
    // Only the first listed name is used, and later uploads go to the same one.
    savedGame_ = names.front();
    OpenSaveGame(attempt);
  }
}

void CloudSave::OpenSaveGame(Attempt attempt) {
  savedGames_.open(owner_, savedGame_, [this, attempt](const auto& content) {
    if (content) {
      savedGamesOpenSuccessHandler(attempt, *content);
    } else {
      giveUp(attempt);
    }
  });
}

void CloudSave::CreateSaveGame(Attempt attempt) {
  savedGame_ = "frostmereSaveFile";
  savedGames_.create(owner_, savedGame_, [this, attempt](bool created) {
    if (created) {
      savedGamesCreateSuccessHandler();
    } else {
      giveUp(attempt);
    }
  });
}

void CloudSave::savedGamesCreateSuccessHandler() {
  savedGames_.save(owner_, {savedGame_, "", encodeJson(core_.record.sharedobj3)}, [](bool) {});
  // The upload that follows is the one that clears LoadAndSave_ for a new slot, as the first save
  // ignores its result.
  core_.scheduler.after(owner_, 200, [this] { UpdateSavedGames(); });
}

void CloudSave::savedGamesOpenSuccessHandler(Attempt attempt, const std::string& content) {
  // Content that is not JSON, or is JSON but no record, ends up as null here and counts as a
  // failed read.
  const RecordPtr cloud = decodeJson(content).value_or(Value()).record();
  if (!cloud) {
    giveUp(attempt);
    return;
  }
  sharedobj4_ = cloud;
  const auto take = [&cloud](double& count, const StoredField& field) {
    if (cloud->has(field.key())) count = cloud->get(field.key()).toNumber();
  };
  take(CloudLevelCount_, core_.record.LearderValue);
  take(CloudCoinCount_, core_.record.TotalHintCount);
  take(CloudKeyCount_, core_.record.NewTotalKeyCount);

  if (attempt == Attempt::AutoSave) LoadAndSave_ = false;
  // A tie is not ahead. With 12 chapters on both sides an automatic attempt uploads; with 13 in
  // the cloud against 12 here, Comparison adopts and AutoSave asks. Manual asks in either case.
  const bool cloudAhead = CloudLevelCount_ > core_.record.LearderValue();
  if (attempt != Attempt::Manual && !cloudAhead) {
    UpdateSavedGames();
  } else if (attempt == Attempt::Comparison) {
    adopt();
  } else {
    status_.CheckTimeToSaveEnd();
    using enum CloudChooser::Reason;
    chooser.ShowSyncPop(attempt == Attempt::Manual ? Asked : CloudAhead,
                        {CloudLevelCount_, CloudCoinCount_, CloudKeyCount_});
  }
}

void CloudSave::UpdateSavedGames() {
  if (isSaving_) return;
  // Set before the save starts, so that a second call returns at once until the callback clears
  // it. The callback clears both flags whether or not the save worked, so a failure does not block
  // later saves.
  isSaving_ = true;
  status_.CheckTimeToSave();
  const SavedGames::Content content{savedGame_, "Saved game of " + core_.settings.text("gameTitle"),
                                    encodeJson(core_.record.sharedobj3)};
  savedGames_.save(owner_, content, [this](bool /*saved*/) {
    isSaving_ = LoadAndSave_ = false;
    status_.CheckTimeToSaveEnd();
  });
}

void CloudSave::giveUp(Attempt attempt) {
  // Only an automatic save has set the flag and shown the badge, so other attempts have nothing to
  // undo. After a manual one the retrieving popup stays until its 20 seconds are over or it is
  // replaced.
  if (attempt != Attempt::AutoSave) return;
  LoadAndSave_ = false;
  status_.CheckTimeToSaveEnd();
}

void CloudSave::adopt() {
  MainRecord& record = core_.record;
  // The record must be exchanged first: the reload below reads from it, and MainStorage then
  // writes it.
  record.sharedobj3 = sharedobj4_;
  // Every record that the app has written holds this key.
  if (!record.totalCoins.stored().isNull()) record.retriveDatas1();
  record.MainStorage();
}

void CloudSave::RestoreSuccess() {
  isSaving_ = false;
  status_.CheckTimeToSaveEnd();
  status_.ShowNotiPop("cloud.restored");
}

}  // namespace fm
