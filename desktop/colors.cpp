#include "desktop/colors.h"

#include <cstdlib>

namespace desktop {

namespace detail {
TColor SystemColorFromHost(int index);  // syscolor_*.cpp
}

TColor SystemColorRGB(int index) {
  if (index < 0 || index > 30) return clBlack;
  return detail::SystemColorFromHost(index) & 0xFFFFFF;
}

TColor ColorToRGB(TColor color) {
  if (IsSystemColor(color)) return SystemColorRGB(static_cast<int>(color & 0xFF));
  if (color == clNone) return clBlack;
  if (color == clDefault) return SystemColorRGB(5);
  return color & 0xFFFFFF;
}

int MulDiv(int value, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const long long product = static_cast<long long>(value) * numerator;
  long long quotient = product / denominator;
  const long long remainder = product % denominator;
  // Round half away from zero, on the magnitudes.
  if (std::llabs(remainder) * 2 >= std::llabs(static_cast<long long>(denominator))) {
    quotient += ((product < 0) != (denominator < 0)) ? -1 : 1;
  }
  return static_cast<int>(quotient);
}

}  // namespace desktop
