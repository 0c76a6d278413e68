/*
 * Keeps the whole profile as one record in memory, read from storage by start() and written back
 * as JSON after a change. Scores and saved games are sections of that record, reached through
 * section(). Answers and reports go out through the scheduler with no delay instead of being
 * called directly, so callers meet the order of events that a remote service would give.
 */
#include "platform/desktop/local_profile.h"

#include "platform/formats/json.h"

namespace fm {
namespace {

constexpr std::string_view kFile = "games-profile.json";
constexpr std::string_view kScores = "scores";
constexpr std::string_view kSavedGames = "savedGames";

}  // namespace

template <class Result>
void LocalProfile::answerLater(const Owner& owner, Answer<Result> answer, Result result) {
  stage_.scheduler().after(
      owner, 0, [answer = std::move(answer), result = std::move(result)] { answer(result); });
}

void LocalProfile::start() {
  // A missing file, text that does not decode and JSON that is no record all lead to a new, empty
  // profile. The file itself stays as it was until the next write().
  profile_ = decodeJson(storage_.read(kFile).value_or("")).value_or(Value()).record();
  if (!profile_) profile_ = makeRecord();
  report(Report::Started);
}

void LocalProfile::signIn() {
  // Before start() there is no profile, and the attempt is reported as failed.
  if (profile_) {
    profile_->set("signedIn", true);
    write();
  }
  report(signedIn() ? Report::SignedIn : Report::SignInFailed);
}

void LocalProfile::signOut() {
  if (!signedIn()) return;
  profile_->set("signedIn", false);
  write();
  report(Report::SignedOut);
}

void LocalProfile::submitScore(const std::string& leaderboard, int score) {
  // signedIn() has to come first, as section() needs a profile. Only a better score is stored:
  // with a best of 120, another 120 is ignored and 121 is written.
  if (!signedIn() || score <= section(kScores).get(leaderboard).toInt()) return;
  section(kScores).set(leaderboard, score);
  write();
}

void LocalProfile::showLeaderboard(const std::string& leaderboard) {
  if (!signedIn()) return;
  Element& card = stage_.overlay().add(stage_.create("leaderboard"));
  card["score"].setText(std::to_string(section(kScores).get(leaderboard).toInt()));
  card["close"].onClick(owner_, [&card] { card.remove(); });
}

void LocalProfile::list(const Owner& owner,
                        Answer<std::optional<std::vector<std::string>>> answer) {
  // No value means signed out; an empty list means signed in without saved games.
  std::optional<std::vector<std::string>> names;
  if (signedIn()) {
    names.emplace();
    for (const auto& entry : section(kSavedGames).entries) names->push_back(entry.first);
  }
  answerLater(owner, std::move(answer), std::move(names));
}

void LocalProfile::open(const Owner& owner, const std::string& name,
                        Answer<std::optional<std::string>> answer) {
  // Being signed out and asking for an unknown name give the same answer, no value.
  const RecordPtr game = signedIn() ? section(kSavedGames).get(name).record() : nullptr;
  answerLater(owner, std::move(answer),
              game ? std::optional(game->get("data").toText()) : std::nullopt);
}

void LocalProfile::create(const Owner& owner, const std::string& name, Answer<bool> answer) {
  // Goes through save(), so a game already stored under this name is replaced.
  save(owner, {.name = name}, std::move(answer));
}

void LocalProfile::save(const Owner& owner, const Content& content, Answer<bool> answer) {
  if (signedIn()) {
    section(kSavedGames)
        .set(content.name,
             makeRecord({{"description", content.description}, {"data", content.data}}));
  }
  // False when signed out, in which case the file is not touched, or when the write fails.
  answerLater(owner, std::move(answer), signedIn() && write());
}

// Needs a profile. An entry that is there but is no record is replaced by an empty one.
Record& LocalProfile::section(std::string_view name) {
  if (!profile_->get(name).record()) profile_->set(name, makeRecord());
  return *profile_->get(name).record();
}

bool LocalProfile::write() { return storage_.write(kFile, encodeJson(profile_)); }

void LocalProfile::report(Report report) {
  stage_.scheduler().after(owner_, 0, [this, report] { reported.emit(report); });
}

}  // namespace fm
