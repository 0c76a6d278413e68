/*
 * Expands the templates that symbols and pieces are written in into plain nodes. instance() binds
 * arguments to the parameters of a definition, and node() copies the definition with them filled
 * in, calling instance() again for "use" and, through appendChild(), for "include". Each instance
 * sees only its own parameters; what the caller passes is substituted in the caller's scope first.
 */
#include "tools/pack/pieces.h"

#include <cmath>
#include <set>

#include "tools/pack/arithmetic.h"

namespace fm::pack {
namespace {

using Definitions = std::map<std::string, Pieces::Definition>;

void load(const Path& folder, Definitions& into) {
  for (const Path& file : filesBelow(folder, ".json")) {
    try {
      // The last argument lets the files contain comments.
      const Json nodes = Json::parse(readFile(file), nullptr, true, true);
      for (const auto& [name, node] : nodes.items()) {
        // Names must be unique within `into`, across all files loaded into it.
        if (!into.try_emplace(name, Definitions::mapped_type{node, file}).second) {
          throw SourceError(file, name + " is also defined in " + into.at(name).file.string());
        }
      }
    } catch (const Json::exception& error) {
      throw SourceError(file, error.what());
    }
  }
}

const Json& lookUp(const Json& scope, const std::string& name) {
  if (!scope.contains(name)) throw std::runtime_error("unknown parameter " + name);
  return scope.at(name);
}

Json substituteText(std::string text, const Json& scope) {
  // A text takes one of three forms: "=w / 2" is a formula, "$w" is replaced by the parameter with
  // its type kept, even an array, and "${w}" is filled in within a longer text.
  if (text.starts_with('=')) {
    const double value = evaluate(
        text.substr(1), [&](const std::string& name) { return lookUp(scope, name).get<double>(); });
    // Whole results become integers: with w = 100, "=w / 2" gives 50 rather than 50.0.
    return value == std::floor(value) ? Json(static_cast<std::int64_t>(value)) : Json(value);
  }
  if (text.starts_with('$') && !text.starts_with("${")) return lookUp(scope, text.substr(1));
  for (std::size_t at = 0; (at = text.find("${", at)) != std::string::npos; ++at) {
    // In "a${id}b", `at` is 1 and the length 4, so the name is the 2 characters from 3 on, and 5
    // characters are replaced.
    const std::size_t length = text.find('}', at) - at;
    const Json& value = lookUp(scope, text.substr(at + 2, length - 2));
    text.replace(at, length + 1, value.is_string() ? value.get<std::string>() : value.dump());
  }
  return text;
}

Json substitute(Json value, const Json& scope) {
  if (value.is_string()) return substituteText(value, scope);
  if (value.is_structured()) {
    // Reaches the elements of arrays and the values of objects; the keys stay as they are.
    for (Json& inner : value) inner = substitute(std::move(inner), scope);
  }
  return value;
}

// One scope for each copy that "repeat" or "each" asks for.
std::vector<Json> scopesFor(const Json& source, const Json& scope) {
  std::vector<Json> scopes;
  if (source.contains("repeat")) {
    const auto counter = source.at("repeat").begin();
    const Json range = substitute(counter.value(), scope);
    // Both ends count: {"n": [0, 3]} makes four copies, with n from 0 to 3. A first bound above
    // the last makes none.
    for (int i = range.at(0); i <= range.at(1); ++i) scopes.emplace_back(scope)[counter.key()] = i;
  } else if (source.contains("each")) {
    for (const Json& row : substitute(source.at("each"), scope)) {
      scopes.emplace_back(scope).update(row);
      // Counts from 1, as the new scope is already in the list, and replaces an "i" from the row.
      scopes.back()["i"] = scopes.size();
    }
  } else {
    scopes.push_back(scope);
  }
  return scopes;
}

bool holds(const Json& condition) {
  // Any text but the empty one holds, even "0".
  if (condition.is_string()) return !condition.get<std::string>().empty();
  return condition != false && condition != 0 && !condition.is_null();
}

}  // namespace

Pieces::Pieces(const Path& package, const Path& kit) {
  load(package / "symbols", symbols_);
  // Symbols can be used as pieces too, so a piece of the package may not share a symbol's name.
  all_ = symbols_;
  load(package / "pieces", all_);
  Definitions shared;
  load(kit / "pieces", shared);
  // Loaded apart, the kit's pieces cause no clash: merge() leaves out those that the package
  // defines itself.
  all_.merge(shared);
}

Json Pieces::instance(const std::string& name, const Json& arguments, int depth) const {
  constexpr int kDeepest = 32;
  const auto found = all_.find(name);
  if (found == all_.end()) throw std::runtime_error("unknown piece " + name);
  // Depth grows by one with each nested instance, so a piece that uses itself ends here instead of
  // recursing without end.
  if (depth > kDeepest) throw std::runtime_error(name + " uses itself");
  try {
    Json scope = found->second.node.value("params", Json::object());
    for (const auto& [key, value] : arguments.items()) {
      // Called for its exception alone: an argument must be among the declared "params".
      lookUp(scope, key);
      scope[key] = value;
    }
    for (const auto& [key, value] : scope.items()) {
      // Null as a default marks a parameter that the caller has to give.
      if (value.is_null()) throw std::runtime_error("the parameter " + key + " is required");
    }
    return node(found->second.node, scope, depth + 1);
  } catch (const std::exception& error) {
    // Each level adds its name, so the message shows the way to the fault, as in "card: button:
    // unknown parameter w".
    throw std::runtime_error(name + ": " + error.what());
  }
}

Json Pieces::node(const Json& source, const Json& scope, int depth) const {
  static const std::set<std::string> kDirectives = {"params", "use",  "with", "children",
                                                    "repeat", "each", "if"};
  Json result = Json::object();
  if (source.contains("use")) {
    result = instance(substitute(source.at("use"), scope),
                      substitute(source.value("with", Json::object()), scope), depth);
  }
  for (const auto& [key, value] : source.items()) {
    // Runs after "use", so the node's own keys override those of the piece.
    if (!kDirectives.contains(key)) result[key] = substitute(value, scope);
  }
  if (source.contains("children")) {
    // Children are added after any that came with the used piece.
    if (!result.contains("children")) result["children"] = Json::array();
    for (const Json& child : source.at("children")) {
      for (const Json& each : scopesFor(child, scope)) {
        appendChild(result["children"], child, each, depth);
      }
    }
  }
  return result;
}

void Pieces::appendChild(Json& children, const Json& source, const Json& scope, int depth) const {
  // Judged once for each copy, so the condition can depend on the counter of a "repeat".
  if (source.contains("if") && !holds(substitute(source.at("if"), scope))) return;
  if (!source.contains("include")) {
    children.push_back(node(source, scope, depth));
    return;
  }
  Json piece = instance(substitute(source.at("include"), scope),
                        substitute(source.value("with", Json::object()), scope), depth);
  // "include" splices in the piece's children without a node around them; the piece's other keys
  // are not taken over.
  for (Json& child : piece.at("children")) {
    if (source.contains("on") && !child.contains("on"))
      child["on"] = substitute(source.at("on"), scope);
    children.push_back(std::move(child));
  }
}

}  // namespace fm::pack
