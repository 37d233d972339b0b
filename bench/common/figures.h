#pragma once
// The Windows benchmarks' clock and the one line they print per figure:
// "name: ratio R (ours X ms, baseline Y ms)", medians of the runs.
//
// Windows only.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// Milliseconds of the performance counter.
inline double Now() {
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  return static_cast<double>(c.QuadPart) * 1000.0 / frequency;
}

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

inline void PrintRatio(const std::string& name, const std::vector<double>& ours, const std::vector<double>& baseline) {
  const double o = Median(ours);
  const double b = Median(baseline);
  std::printf("%s: ratio %.2f (ours %.3f ms, baseline %.3f ms)\n", name.c_str(), b > 0 ? o / b : 0.0, o, b);
  std::fflush(stdout);
}

}  // namespace bench
