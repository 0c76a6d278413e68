#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/owner.h"
#include "platform/formats/value.h"

namespace fm {

// The keys from the root down to a node.
using NodePath = std::vector<std::string>;

// Whether `key` can name a node: it is not empty and has none of / . # $ [ ] and no control
// character.
inline bool isNodeKey(const std::string& key) {
  for (const unsigned char byte : key) {
    if (byte < 0x20 || byte == 0x7f) return false;
  }
  return !key.empty() && key.find_first_of("/.#$[]") == std::string::npos;
}

// A tree of values that all copies of the app share. Null stands for no node. What fails, a path
// with a bad key included, is dropped without a word.
class RealtimeDatabase {
 public:
  // From the node's present value to its new one.
  using Change = std::function<Value(const Value&)>;

  virtual ~RealtimeDatabase() = default;

  virtual bool supported() const = 0;
  virtual void start(const std::string& location) = 0;

  virtual void read(const Owner& owner, const NodePath& path,
                    std::function<void(const Value&)> answered) = 0;
  virtual void write(const NodePath& path, const Value& value) = 0;
  // Changes a node in one step: `change` runs again if someone else wrote in between.
  virtual void update(const NodePath& path, Change change) = 0;
  // The value that the node gets when this app's connection ends.
  virtual void writeOnDisconnect(const NodePath& path, const Value& value) = 0;
};

}  // namespace fm
