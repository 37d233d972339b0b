#include "kes/arrayhelpers.h"

namespace kes {

TArrayRandom& ArrayRandom() {
  static std::mt19937 generator;
  static TArrayRandom random{
      [] {
        generator.seed(static_cast<std::mt19937::result_type>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count()));
      },
      [](int upper) {
        if (upper <= 0) return 0;
        return std::uniform_int_distribution<int>(0, upper)(generator);
      },
  };
  return random;
}

}  // namespace kes
