// Tick positions and number texts of the axis frame (no drawing).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "scene/axis.h"

namespace {

// The exact ceiling: x itself when whole, else the next whole number up.
void CeilValue(double x, double& result) {
    const double i = std::floor(x);
    result = (x - i == 0.0) ? x : i + 1;
}

}  // namespace

void Cls3::Coord(double& Vmin, double& Vmax, double& step, double& lower, double& upper, long& k) {
    double span = Vmax - Vmin;
    if (span == 0.0) {
        Vmin = 0;
        span = Vmax;
    }
    // Bounds near the largest Double whose difference overflows are measured
    // by halves, so such an axis keeps its ticks.
    const bool halved = std::isinf(span) && std::isfinite(Vmin) && std::isfinite(Vmax);
    if (halved) span = Vmax / 2 - Vmin / 2;
    // No span to divide (an empty range at 0, a reversed range, a value that
    // is not finite): no ticks, and the caller's values stay as they were.
    if (!(span > 0.0) || !std::isfinite(span) || !std::isfinite(Vmin)) return;
    double e = std::floor(std::log(span) / std::log(10.0));
    double r = span / std::pow(10.0, e);
    // ln(1000) / ln(10) falls just short of 3: keep r within 1 <= r < 10 so
    // that spans that are powers of ten still get their ticks.
    if (r >= 10.0) {
        e += 1;
        r = span / std::pow(10.0, e);
    } else if (r < 1.0) {
        e -= 1;
        r = span / std::pow(10.0, e);
    }
    if (halved) {
        r *= 2;
        if (r >= 10.0) {
            e += 1;
            r /= 10;
        }
    }
    const double p = std::pow(10.0, e);
    double s;
    if (r >= 1 && r < 2) s = 0.2 * p;
    else if (r >= 2 && r < 5) s = 0.5 * p;
    else if (r >= 5 && r < 10) s = p;
    else return;
    step = s;
    double cLower = 0, cUpper = 0;
    CeilValue(Vmin / step, cLower);
    lower = cLower * step;
    CeilValue(Vmax / step, cUpper);
    // The tick above the largest Double is not one: the last finite one is.
    upper = std::isfinite(cUpper * step) ? cUpper * step : (cUpper - 1) * step;
    // Both ends are whole multiples of the step: the difference of the
    // multiples counts the steps exactly, where (upper - lower) / step
    // could overflow.
    double n = cUpper - cLower;
    if (!(n >= 0)) n = 0;
    if (n > 1000) n = 1000;
    k = static_cast<long>(n);
}

std::string FormatNumberFixed(double v, int decimals) { return labels::NumberText(v, decimals, {0, false, true}); }

std::string AxisNumberText(double v) { return labels::NumberText(v, 1, labels::kFrame3DForm); }

std::string TickNumberText(double v) { return labels::NumberText(v, 4, labels::kFrame2DForm); }

std::vector<labels::Ticks> FrameTickCandidates(double& Vmin, double Vmax) {
    labels::Ticks first;
    double upper = 0;
    Cls3::Coord(Vmin, Vmax, first.step, first.first, upper, first.count);
    std::vector<labels::Ticks> sets;
    if (!(first.step > 0)) return sets;
    sets.push_back(first);
    // Both ends as whole multiples of the step, as Coord counts them.
    for (double step = labels::NextNiceStep(first.step); std::isfinite(step); step = labels::NextNiceStep(step)) {
        double lower = 0, top = 0;
        CeilValue(Vmin / step, lower);
        CeilValue(Vmax / step, top);
        if (!(top - lower >= 2) || !std::isfinite(lower * step)) break;
        sets.push_back({lower * step, step, static_cast<long>(std::min(top - lower, 1000.0))});
    }
    return sets;
}
