#pragma once

#include <string>

#include "platform/base/signal.h"

namespace fm {

// The device's way to pass a text and a link on to someone.
class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual bool supported() const = 0;
  virtual void share(const std::string& text, const std::string& link) = 0;

  // The player has passed it on.
  Signal<> completed;
};

}  // namespace fm
