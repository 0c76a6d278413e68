#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/base/owner.h"

namespace fm {

// An event with any number of listeners, called in the order in which they connected.
template <class... Arguments>
class Signal {
 public:
  void connect(const Owner& owner, std::function<void(Arguments...)> listener) {
    std::erase_if(slots_, [](const Slot& slot) { return !slot.life.alive(); });
    slots_.push_back({owner.lifetime(), std::move(listener)});
  }

  bool connected() const {
    return std::ranges::any_of(slots_, [](const Slot& slot) { return slot.life.alive(); });
  }

  // Returns whether anyone listened.
  bool emit(Arguments... arguments) const {
    bool heard = false;
    // A copy, because a listener may connect another or destroy this signal.
    for (const Slot& slot : std::vector<Slot>(slots_)) {
      if (!slot.life.alive()) continue;
      heard = true;
      slot.listener(arguments...);
    }
    return heard;
  }

 private:
  struct Slot {
    Lifetime life;
    std::function<void(Arguments...)> listener;
  };
  std::vector<Slot> slots_;
};

}  // namespace fm
