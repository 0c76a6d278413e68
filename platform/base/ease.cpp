/*
 * Turns elapsed time into progress with one formula for each curve; from t = 1 on, all return
 * exactly 1.
 */
#include "platform/base/ease.h"

#include <cmath>

namespace fm {

double eased(Ease ease, double t) {
  if (t >= 1) return 1;
  const double left = 1 - t;
  switch (ease) {
    case Ease::In:
      return t * t;
    case Ease::Out:
      return 1 - left * left;
    case Ease::InOut:
      return t < 0.5 ? 2 * t * t : 1 - 2 * left * left;
    case Ease::ExponentialOut:
      return 1 - std::exp2(-10 * t);
    case Ease::Back:
      // At t = 0.5 this is 1 + 0.25 * 0.35 = 1.0875, past the target.
      return 1 + left * left * (1.7 - 2.7 * left);
    case Ease::Hold:
      return 0;
    case Ease::Linear:
      break;
  }
  return t;
}

}  // namespace fm
