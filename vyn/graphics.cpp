#include "vyn/graphics.h"

namespace vyn {

int FitFontHeight(const std::function<void(int)>& setHeight, const std::function<desktop::TSize()>& measure,
                  int width, int height) {
  // A guard against a measure that never grows (the search would not end).
  constexpr int kLargest = -4096;
  int h = -10;
  setHeight(h);
  desktop::TSize extent;
  do {
    --h;
    setHeight(h);
    extent = measure();
  } while (extent.cx < width && extent.cy < height && h > kLargest);
  do {
    ++h;
    setHeight(h);
    extent = measure();
  } while (!(extent.cx <= width && extent.cy <= height) && h != 1);
  return h;
}

}  // namespace vyn
