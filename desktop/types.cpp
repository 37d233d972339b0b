#include "desktop/types.h"

#include <cmath>

namespace desktop {

std::int64_t Round64(double value) {
  const double lower = std::floor(value);
  const double fraction = value - lower;
  double result = lower;
  if (fraction > 0.5) {
    result = lower + 1.0;
  } else if (fraction == 0.5) {
    // A tie: keep the even one of the two neighbours.
    result = std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
  }
  return static_cast<std::int64_t>(result);
}

}  // namespace desktop
