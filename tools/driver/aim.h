#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/stage/stage.h"

namespace fm {

// The topmost shown element that bears the last name of `path` and has the others, in order, among
// its ancestors. Null when there is none.
Element* findShown(const Stage& stage, std::string_view path);

// A point where a touch lands on `element`, or else inside it.
std::optional<Point> aimAt(Element& element);

// The path of everything that a touch can land on.
std::vector<std::string> reachableTargets(const Stage& stage);

}  // namespace fm
