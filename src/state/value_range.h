#pragma once
// A range gathered value by value. It starts empty, at +-infinity: no value
// lies beyond those bounds, so the first value seen replaces them whatever its
// size (a start at some large number would keep data beyond it out). Where a
// stored box has always shown fixed numbers for "nothing here", lowerOr and
// upperOr give those numbers back for a bound that no value reached. (The
// fitted models' sampling ranges are fitting/common's ValueRange, a plain pair.)
#include <limits>

inline constexpr double kEmptyRangeMin = std::numeric_limits<double>::infinity();
inline constexpr double kEmptyRangeMax = -kEmptyRangeMin;

// For a pair of bounds kept anywhere (a box's fields), started at the empty
// markers. A value that is not a number widens nothing.
inline void widenRange(double v, double& mn, double& mx) {
    if (v < mn) mn = v;
    if (v > mx) mx = v;
}
inline double lowerOr(double mn, double marker) { return mn == kEmptyRangeMin ? marker : mn; }
inline double upperOr(double mx, double marker) { return mx == kEmptyRangeMax ? marker : mx; }

struct GatheredRange {
    static constexpr double kEmptyMin = kEmptyRangeMin;
    static constexpr double kEmptyMax = kEmptyRangeMax;

    double min = kEmptyMin, max = kEmptyMax;

    void add(double v) { widenRange(v, min, max); }
    bool empty() const { return min == kEmptyMin && max == kEmptyMax; }
    double lowerOr(double marker) const { return ::lowerOr(min, marker); }
    double upperOr(double marker) const { return ::upperOr(max, marker); }
};
