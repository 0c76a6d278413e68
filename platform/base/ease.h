#pragma once

namespace fm {

// In, Out and InOut are quadratic; Back overshoots; Hold jumps at the end.
enum class Ease { Linear, In, Out, InOut, ExponentialOut, Back, Hold };

// How much of the way is done when `t` of the time, 0 to 1, has passed.
double eased(Ease ease, double t);

}  // namespace fm
