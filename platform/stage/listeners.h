#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/base/owner.h"

namespace fm {

class Element;

// Click: press and release on one target. Leave: the pointer left the stage. Change: the player
// edited an input text.
enum class Input { Press, Release, Click, Move, Over, Out, Leave, Change };

struct InputEvent {
  Input input;
  Element& target;         // the innermost element that takes input
  Element& currentTarget;  // the one whose handler runs: the target or an ancestor
  Point position;          // in stage coordinates
};

using InputHandler = std::function<void(const InputEvent&)>;

// The input handlers of one element.
class Listeners {
 public:
  void add(Input input, const Owner& owner, std::string_view name, InputHandler handler);
  void remove(Input input, const Owner& owner, std::string_view name);
  bool has(Input input) const;
  // Runs the handlers in the order added. One that is added meanwhile waits for the next event;
  // one that is removed meanwhile does not run.
  void notify(const InputEvent& event) const;

 private:
  struct Entry {
    Input input;
    Lifetime life;
    std::string name;
    InputHandler handler;
  };
  std::shared_ptr<Entry> find(Input input, const Owner& owner, std::string_view name) const;

  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace fm
