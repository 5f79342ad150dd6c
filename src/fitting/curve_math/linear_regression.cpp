#include "fitting/curve_math/linear_regression.h"

#include <algorithm>
#include <cmath>

namespace {

bool allEqual(std::span<const double> v) {
    for (double d : v)
        if (d != v[0]) return false;
    return true;
}

bool allFinite(std::span<const double> v) {
    for (double d : v)
        if (!std::isfinite(d)) return false;
    return true;
}

// The values as the sums take them: divided by the power of two at or above their largest
// magnitude, exactly (so that no square overflows), less the one of them nearest the middle
// of their range. Far from zero (Unix times) that difference is exact; dividing first by
// anything but a power of two would round every value by up to half its last bit, more than
// the spread of data 1e-12 wide.
struct ScaledValues {
    int exponent = 0;   // the values are divided by 2^exponent
    double factor = 1;  // 2^-exponent
    double shift = 0;   // a value of the data, divided by 2^exponent
    double mean = 0;    // of the shifted values

    explicit ScaledValues(std::span<const double> v) {
        double largest = 0, low = v[0], high = v[0];
        for (double d : v) {
            largest = std::max(largest, std::abs(d));
            low = std::min(low, d);
            high = std::max(high, d);
        }
        if (largest > 0) std::frexp(largest, &exponent);
        // Within these bounds 2^-exponent is a Double (the largest values then reach 2, the
        // smallest subnormals stay small, neither matters to the sums).
        exponent = std::clamp(exponent, -1022, 1023);
        factor = std::ldexp(1.0, -exponent);
        const double middle = (low / 2 + high / 2) * factor;
        shift = v[0] * factor;
        for (double d : v)
            if (std::abs(d * factor - middle) < std::abs(shift - middle)) shift = d * factor;
        double sum = 0;
        for (double d : v) sum += at(d);
        mean = sum / static_cast<double>(v.size());
    }
    double at(double value) const { return value * factor - shift; }
    // The mean of the values in their own units.
    double average() const { return std::ldexp(shift + mean, exponent); }
};

}  // namespace

RegressionStatus LinearRegression(std::span<const double> x, std::span<const double> y, double& a, double& b,
                                  double& R2) {
    const std::size_t n = x.size();
    if (n == 0 || y.size() < n) {
        b = 0;
        a = 0;
        R2 = 0;
        return RegressionStatus::NoPoints;
    }
    x = x.first(n);
    y = y.first(n);
    if (!allFinite(x) || !allFinite(y)) {
        b = 0;
        a = 0;
        R2 = 0;
        return RegressionStatus::NotFinite;
    }

    const ScaledValues xs(x), ys(y);
    double sxx = 0, sxy = 0, syy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double dx = xs.at(x[i]) - xs.mean, dy = ys.at(y[i]) - ys.mean;
        sxx += dx * dx;
        sxy += dx * dy;
        syy += dy * dy;
    }

    // Equal values are tested directly: their mean may differ from them in the
    // last bit, which would leave a tiny false spread instead of zero.
    if (allEqual(x) || sxx == 0) {
        b = 0;
        a = ys.average();
        R2 = 0;
        return RegressionStatus::XConstant;
    }
    if (allEqual(y) || syy == 0) {
        b = 0;
        a = allEqual(y) ? y[0] : ys.average();
        R2 = 1;
        return RegressionStatus::YConstant;
    }

    // In scaled units the line through the centre of the points: dy = bs * dx.
    const double bs = sxy / sxx;
    double sse = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double r = (ys.at(y[i]) - ys.mean) - bs * (xs.at(x[i]) - xs.mean);
        sse += r * r;
    }
    // The scales are powers of two: b and a are turned back exactly, even where the ratio of
    // the scales itself is beyond a Double.
    b = std::ldexp(bs, ys.exponent - xs.exponent);
    a = std::ldexp((ys.shift + ys.mean) - bs * (xs.shift + xs.mean), ys.exponent);
    R2 = 1 - sse / syy;
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(R2)) {
        b = 0;
        a = 0;
        R2 = 0;
        return RegressionStatus::NotFinite;
    }
    return RegressionStatus::Ok;
}
