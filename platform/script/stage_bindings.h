#pragma once

namespace fm {

class Interpreter;

// Offers the members of elements, and `delay` and `getClass`.
void offerStageBindings(Interpreter& interpreter);

}  // namespace fm
