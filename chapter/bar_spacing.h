#pragma once

#include "platform/stage/element.h"

namespace fm {

// Spreads the pieces that stand in a row on a bar evenly between its first and its last, for a bar
// that lacks one it left room for. The bar is the widest picture among `row`'s children, and the
// pieces are the shown children that lie within its height; those that overlap, as a button and
// its badge or a plaque and its text, move as one.
void spreadEvenly(Element& row);

}  // namespace fm
