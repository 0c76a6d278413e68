/*
 * Stands in for device services with ones that a test steers and reads, by counting calls or
 * writing them down. The fakes answer at once or do nothing more, except the saved games, whose
 * answers queue until the test lets them go. FakeServices then slips the chosen fakes in among the
 * real services.
 */
#pragma once

#include <deque>

#include "platform/services/device_services.h"

namespace fm {

class FakeAnalytics : public AnalyticsLog {
 public:
  // Each as "NAME key=value key=value".
  std::vector<std::string> sent;

  bool supported() const override { return true; }
  void start(const std::string&) override {}
  void log(const AnalyticsEvent& event) override {
    std::string& line = sent.emplace_back(event.name);
    for (const auto& [key, value] : event.parameters) line.append(" " + key).append("=" + value);
  }
};

// Shows nothing; the test makes the reports.
class FakeAdverts : public AdvertNetwork {
 public:
  bool ready = false;
  int loads = 0;
  int shows = 0;

  bool supported() const override { return true; }
  void start(const std::string&) override {}
  void loadInterstitial() override { ++loads; }
  bool interstitialReady() const override { return ready; }
  void showInterstitial() override { ++shows; }
  bool videoAvailable() const override { return true; }
  void showVideo() override { ++shows; }
};

class FakeStore : public InAppUpdates, public InAppReview {
 public:
  std::vector<std::string> calls;

  bool supported() const override { return true; }
  // Answers before it returns, so the caller's code after the request runs last.
  void requestInfo(const Owner&, std::function<void()> answered) override { answered(); }
  void startImmediateUpdate() override { calls.emplace_back("update"); }
  void setApplicationId(const std::string& id) override { calls.push_back(id); }
  void requestReview() override { calls.emplace_back("review"); }
};

// One slot. Its answers wait for `answerAll`.
class FakeSavedGames : public SavedGames {
 public:
  std::optional<Content> slot;
  std::string failing;  // the name of the operation that fails
  int lists = 0;
  int saves = 0;

  // An answer may queue another, which still runs in this call: adding to a deque's end leaves the
  // running front in place, and it is popped only once it has returned.
  void answerAll() {
    for (; !answers_.empty(); answers_.pop_front()) answers_.front()();
  }

  bool supported() const override { return true; }
  void list(const Owner& owner, Answer<std::optional<std::vector<std::string>>> answer) override {
    ++lists;
    std::optional<std::vector<std::string>> names;
    // No list at all is a failure; an empty list, from a count of 0, means that nothing is saved.
    if (failing != "list") names.emplace(slot ? 1 : 0, slot ? slot->name : "");
    later(owner, answer, names);
  }
  // Needs a filled slot unless `open` is to fail, since `value` throws on an empty one. The name
  // is not looked at.
  void open(const Owner& owner, const std::string&,
            Answer<std::optional<std::string>> answer) override {
    later(owner, answer, failing == "open" ? std::nullopt : std::optional(slot.value().data));
  }
  void create(const Owner& owner, const std::string& name, Answer<bool> answer) override {
    if (failing != "create") slot = Content{name};
    later(owner, answer, failing != "create");
  }
  // The slot changes at once; only the answer waits.
  void save(const Owner& owner, const Content& content, Answer<bool> answer) override {
    if (failing != "save") {
      ++saves;
      slot = content;
    }
    later(owner, answer, failing != "save");
  }

 private:
  template <class Result>
  void later(const Owner& owner, const Answer<Result>& answer, const Result& result) {
    // Copies the answer and the result, because the caller's references may be gone by the time it
    // runs.
    answers_.emplace_back(owner.guard([=] { answer(result); }));
  }

  std::deque<std::function<void()>> answers_;
};

// Which of the desktop's services a test replaces; for Driver::replaceServices.
struct FakeServices {
  AdvertNetwork* adverts = nullptr;
  FakeStore* store = nullptr;
  SavedGames* savedGames = nullptr;

  // A null pointer keeps the real service, and one FakeStore serves as both updates and review.
  DeviceServices operator()(const DeviceServices& real) const {
    return {real.shareSheet,
            adverts ? *adverts : real.adverts,
            real.analytics,
            real.database,
            real.referrer,
            store ? *store : real.updates,
            store ? *store : real.review,
            real.gameServices,
            savedGames ? *savedGames : real.savedGames};
  }
};

}  // namespace fm
