#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/owner.h"
#include "platform/script/script_value.h"

namespace fm {

// A limit on how many things of one kind a package may have pending (delays, tweens, bindings),
// which live outside the script's own memory. A place is taken while its ticket is held and its
// owner has not dropped it.
class Quota {
 public:
  Quota(std::string kind, std::size_t most) : kind_(std::move(kind)), most_(most) {}

  // Throws ScriptError when every place is taken.
  std::shared_ptr<const void> take(const Owner& owner) {
    if (places_.size() >= most_) {
      std::erase_if(places_, [](const Place& place) {
        return place.ticket.expired() || !place.life.alive();
      });
    }
    if (places_.size() >= most_)
      throw ScriptError("more than " + std::to_string(most_) + ' ' + kind_);
    auto ticket = std::make_shared<char>();
    places_.push_back({ticket, owner.lifetime()});
    return ticket;
  }

 private:
  struct Place {
    std::weak_ptr<const void> ticket;
    Lifetime life;
  };

  std::string kind_;
  std::size_t most_;
  std::vector<Place> places_;
};

}  // namespace fm
