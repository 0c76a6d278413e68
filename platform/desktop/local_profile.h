#pragma once

#include "platform/formats/value.h"
#include "platform/services/game_services.h"
#include "platform/stage/stage.h"
#include "platform/storage/storage.h"

namespace fm {

// Stands in for the games platform with one player, whose sign-in, best scores and saved games are
// a file. The leaderboard is the library symbol "leaderboard".
class LocalProfile : public GameServices, public SavedGames {
 public:
  LocalProfile(Stage& stage, Storage& storage) : stage_(stage), storage_(storage) {}

  bool supported() const override { return true; }
  Availability availability() const override { return Availability::Available; }
  void showAvailabilityDialog() override {}
  void start() override;

  bool signedIn() const override { return profile_ && profile_->get("signedIn").toBool(); }
  void signIn() override;
  void signOut() override;

  bool leaderboardsSupported() const override { return true; }
  void submitScore(const std::string& leaderboard, int score) override;
  void showLeaderboard(const std::string& leaderboard) override;

  void list(const Owner& owner, Answer<std::optional<std::vector<std::string>>> answer) override;
  void open(const Owner& owner, const std::string& name,
            Answer<std::optional<std::string>> answer) override;
  void create(const Owner& owner, const std::string& name, Answer<bool> answer) override;
  void save(const Owner& owner, const Content& content, Answer<bool> answer) override;

 private:
  // The profile's record of that name, which is made if it is missing.
  Record& section(std::string_view name);
  bool write();
  void report(Report report);
  template <class Result>
  void answerLater(const Owner& owner, Answer<Result> answer, Result result);

  Stage& stage_;
  Storage& storage_;
  RecordPtr profile_;  // null until the service is started
  Owner owner_;
};

}  // namespace fm
