#pragma once

#include <functional>

#include "platform/render/sprites.h"

namespace fm {

// Calls `job` with each number below `count`, on all cores, and returns when all are done.
void onAllCores(std::size_t count, const std::function<void(std::size_t)>& job);

// The workers for a painter: all cores where this process may use more than one, and none where
// it has one, since work cut into pieces that one core then runs in turn only costs more.
Sprites::Workers paintingWorkers();

}  // namespace fm
