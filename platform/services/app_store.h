#pragma once

#include <functional>
#include <string>

#include "platform/base/owner.h"

namespace fm {

// The referrer of the store link through which the app was installed.
class InstallReferrer {
 public:
  virtual ~InstallReferrer() = default;
  // The answer is empty when the link had none. If the store cannot tell, no answer comes.
  virtual void request(const Owner& owner, std::function<void(const std::string&)> answered) = 0;
};

class InAppUpdates {
 public:
  virtual ~InAppUpdates() = default;
  virtual bool supported() const = 0;
  virtual void requestInfo(const Owner& owner, std::function<void()> answered) = 0;
  // The store may delete asset packs to make room. Without an update nothing happens.
  virtual void startImmediateUpdate() = 0;
};

class InAppReview {
 public:
  virtual ~InAppReview() = default;
  virtual bool supported() const = 0;
  virtual void setApplicationId(const std::string& id) = 0;
  virtual void requestReview() = 0;
};

}  // namespace fm
