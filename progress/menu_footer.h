#pragma once

#include "core/core.h"

namespace fm {

class Promotions;

// Wires the buttons along the bottom of the case screen or the chapter selection, for this visit.
void wireMenuFooter(Core& core, Promotions& promotions, Element& view);

}  // namespace fm
