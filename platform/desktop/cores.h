#pragma once

#include <functional>

namespace fm {

// Calls `job` with each number below `count`, on all cores, and returns when all are done.
void onAllCores(std::size_t count, const std::function<void(std::size_t)>& job);

}  // namespace fm
