#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/formats/value.h"

namespace fm::amf3 {

// What a stored value costs once it is read. The writer and the reader charge it at the same
// points, so that whatever the writer lets through reads back.
class Budget {
 public:
  // Memory that reading really takes: a text for every time it is named, since each Value holds
  // its own copy, but an array or an object once, since every reference shares it.
  static constexpr std::size_t kLargestMemory = std::size_t{256} << 20;
  // Values that a walk through the whole value visits, references unfolded: a few bytes of
  // references could otherwise stand for endless work for whatever encodes or compares it.
  static constexpr std::size_t kMostVisits = std::size_t{1} << 24;

  // What is known of an array or object once all of it has been charged.
  struct Shape {
    std::size_t visits = 0;
    int height = 0;
  };
  struct Exceeded {};

  void value() { charge(sizeof(Value), 1); }
  void text(std::size_t size) { charge(sizeof(std::string) + size, 0); }

  // Around the content of an array or object that is met for the first time.
  struct Opened {
    std::size_t visits;
    int deepestOutside;
  };
  Opened open(std::size_t size) {
    charge(size, 0);
    const Opened opened{visits_, std::exchange(deepest_, 0)};
    reach(++depth_);
    return opened;
  }
  Shape close(const Opened& opened) {
    --depth_;
    const Shape shape{visits_ - opened.visits, deepest_ - depth_};
    reach(opened.deepestOutside);
    return shape;
  }
  // A reference to one that has been closed.
  void refer(const Shape& shape) {
    charge(0, shape.visits);
    reach(depth_ + shape.height);
  }

 private:
  void charge(std::size_t memory, std::size_t visits) {
    memory_ += memory;
    visits_ += visits;
    if (memory_ > kLargestMemory || visits_ > kMostVisits) throw Exceeded{};
  }
  void reach(int depth) {
    if (depth > kDeepestValue) throw Exceeded{};
    deepest_ = std::max(deepest_, depth);
  }

  std::size_t memory_ = 0;
  std::size_t visits_ = 0;
  int depth_ = 0;
  int deepest_ = 0;  // reached inside the array or object that is open
};

}  // namespace fm::amf3
