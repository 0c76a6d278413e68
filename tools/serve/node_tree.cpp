#include "tools/serve/node_tree.h"

#include <span>

#include "platform/formats/json.h"

namespace fm {
namespace {

Value replaced(const Value& node, std::span<const std::string> path, const Value& value) {
  const Value& result = path.empty() ? value : node;
  if (path.empty() && !result.record()) return result;
  const RecordPtr copy = makeRecord(result.record() ? result.record()->entries : ValueMap());
  if (!path.empty()) {
    copy->set(path.front(), replaced(copy->get(path.front()), path.subspan(1), value));
  }
  std::erase_if(copy->entries, [](const auto& entry) { return entry.second.isNull(); });
  return copy->entries.empty() ? Value() : Value(copy);
}

}  // namespace

Value NodeTree::get(const NodePath& path) const {
  Value node = root_;
  for (const std::string& key : path) node = node.record() ? node.record()->get(key) : Value();
  return node;
}

void NodeTree::set(const NodePath& path, const Value& value) {
  if (value.isNull() && get(path).isNull()) return;
  root_ = replaced(root_, path, value);
}

std::string NodeTree::etag(const NodePath& path) const {
  const Value node = get(path);
  return node.isNull() ? "null_etag" : std::to_string(std::hash<std::string>()(encodeJson(node)));
}

}  // namespace fm
