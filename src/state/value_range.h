#pragma once
// A range gathered value by value. It starts empty, at +-infinity: no value
// lies beyond those bounds, so the first value seen replaces them whatever its
// size (a start at some large number would keep data beyond it out). Where a
// stored box has always shown fixed numbers for "nothing here", lowerOr and
// upperOr give those numbers back for a bound that no value reached.
#include <limits>

struct ValueRange {
    static constexpr double kEmptyMin = std::numeric_limits<double>::infinity();
    static constexpr double kEmptyMax = -kEmptyMin;

    double min = kEmptyMin, max = kEmptyMax;

    // A value that is not a number widens nothing.
    void add(double v) {
        if (v < min) min = v;
        if (v > max) max = v;
    }
    bool empty() const { return min == kEmptyMin && max == kEmptyMax; }
    double lowerOr(double marker) const { return min == kEmptyMin ? marker : min; }
    double upperOr(double marker) const { return max == kEmptyMax ? marker : max; }
};

// The same for a pair of bounds kept elsewhere (a box's fields), started at
// the empty markers.
inline void widenRange(double v, double& mn, double& mx) {
    if (v < mn) mn = v;
    if (v > mx) mx = v;
}
inline double lowerOr(double mn, double marker) { return mn == ValueRange::kEmptyMin ? marker : mn; }
inline double upperOr(double mx, double marker) { return mx == ValueRange::kEmptyMax ? marker : mx; }
