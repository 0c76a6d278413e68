#pragma once

#include <map>
#include <nlohmann/json.hpp>

#include "tools/pack/files.h"

namespace fm::pack {

using Json = nlohmann::json;

// The symbols and pieces of a package and of the kit, and their expansion into plain nodes.
class Pieces {
 public:
  struct Definition {
    Json node;
    Path file;
  };

  Pieces(const Path& package, const Path& kit);

  const std::map<std::string, Definition>& symbols() const { return symbols_; }
  // Throws std::runtime_error with the chain of pieces that leads to the fault.
  Json expand(const std::string& symbol) const { return instance(symbol, Json::object(), 0); }

 private:
  Json instance(const std::string& name, const Json& arguments, int depth) const;
  Json node(const Json& source, const Json& scope, int depth) const;
  void appendChild(Json& children, const Json& source, const Json& scope, int depth) const;

  std::map<std::string, Definition> symbols_;
  std::map<std::string, Definition> all_;
};

}  // namespace fm::pack
