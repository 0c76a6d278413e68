#pragma once

#include "platform/base/scheduler.h"
#include "platform/services/app_store.h"

namespace fm {

// A desktop has no store: no updates, no reviews, and a referrer only from the command line.
class AbsentStore : public InstallReferrer, public InAppUpdates, public InAppReview {
 public:
  AbsentStore(Scheduler& scheduler, std::string referrer)
      : scheduler_(scheduler), referrer_(std::move(referrer)) {}

  void request(const Owner& owner, std::function<void(const std::string&)> answered) override {
    scheduler_.after(owner, 0, std::bind_front(std::move(answered), referrer_));
  }

  bool supported() const override { return false; }
  void requestInfo(const Owner& /*owner*/, std::function<void()> /*answered*/) override {}
  void startImmediateUpdate() override {}
  void setApplicationId(const std::string& /*id*/) override {}
  void requestReview() override {}

 private:
  Scheduler& scheduler_;
  std::string referrer_;
};

}  // namespace fm
