#pragma once

#include <memory>
#include <utility>

namespace fm {

// Tells whether an owner still wants what it asked for.
class Lifetime {
 public:
  Lifetime() = default;
  explicit Lifetime(std::weak_ptr<const void> token) : token_(std::move(token)) {}

  bool alive() const { return !token_.expired(); }
  bool operator==(const Lifetime& other) const {
    return !token_.owner_before(other.token_) && !other.token_.owner_before(token_);
  }

 private:
  std::weak_ptr<const void> token_;
};

// Whatever runs later (timer, tween, request, listener, callback) is registered with an Owner and
// never runs once that owner is destroyed or has dropped it.
class Owner {
 public:
  Owner() = default;
  Owner(const Owner&) = delete;
  Owner& operator=(const Owner&) = delete;

  // Drops everything registered so far. The owner can be used again at once.
  void drop() { token_ = std::make_shared<char>(); }

  Lifetime lifetime() const { return Lifetime(token_); }

  // `function`, made to do nothing after a drop: for callbacks that are handed to someone else.
  template <class Function>
  auto guard(Function function) const {
    return [life = lifetime(), function = std::move(function)](auto&&... arguments) {
      if (life.alive()) function(std::forward<decltype(arguments)>(arguments)...);
    };
  }

 private:
  std::shared_ptr<const void> token_ = std::make_shared<char>();
};

}  // namespace fm
