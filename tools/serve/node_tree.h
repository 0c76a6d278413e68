#pragma once

#include "platform/services/realtime_database.h"

namespace fm {

// The content of a realtime database. A node without children does not exist.
class NodeTree {
 public:
  // Null when there is no such node. Later writes leave the result as it is.
  Value get(const NodePath& path) const;
  // Null deletes the node, and each ancestor that is empty then.
  void set(const NodePath& path, const Value& value);
  // Changes whenever the node's content does.
  std::string etag(const NodePath& path) const;

 private:
  Value root_;
};

}  // namespace fm
