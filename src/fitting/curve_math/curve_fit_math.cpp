#include "fitting/curve_math/curve_fit_math.h"

#include <algorithm>
#include <cmath>

#include "fitting/curve_math/curve_models.h"
#include "fitting/curve_math/curve_report.h"
#include "fitting/curve_math/number_text.h"
#include "formula/number_text.h"

namespace {

std::string trimmedLabel(int number) {
    std::string label = curveModel(number).reportLabel;
    label.erase(label.find_last_not_of(' ') + 1);
    return label;
}

// a and b as the model text writes them.
struct WrittenCoefficients {
    double a = 0, b = 0;
    CoefficientDigits digits = CoefficientDigits::Fifteen;
};

// The model curve of a and b as written, against the fitted one: at every x of the data and of
// the drawn curve where the fitted curve has a value, the written one lies within tolerance.
bool curveHolds(int number, double a, double b, const WrittenCoefficients& w, std::span<const double> xs,
                double tolerance) {
    for (double x : xs) {
        const double fitted = CurveModelValue(number, a, b, x);
        if (!std::isfinite(fitted)) continue;
        if (!(std::abs(CurveModelValue(number, w.a, w.b, x) - fitted) <= tolerance)) return false;
    }
    return true;
}

// value rounded to `significant` digits, or to ten decimals where those keep more of it.
double keptDigits(double value, double tenDecimals, int significant) {
    const double rounded = RoundToSignificantDigits(value, significant);
    return std::abs(rounded - value) < std::abs(tenDecimals - value) ? rounded : tenDecimals;
}

// a and b rounded to ten decimals, as long as the model curve then stays within 1e-6 of the
// data's y range of the fitted curve (everywhere near zero). Far from zero (Unix times) ten
// decimals can leave a slope of a few significant digits, whose error grows with x: there a and
// b keep the fewest significant digits, up to every digit, that hold the curve within a tenth of
// that (leaving room for the rounding of evaluating the text).
WrittenCoefficients writtenCoefficients(int number, double a, double b, std::span<const double> x,
                                        std::span<const double> y) {
    const WrittenCoefficients tenDecimals{RoundTo10Decimals(a), RoundTo10Decimals(b)};
    if (y.empty()) return tenDecimals;
    std::vector<double> xs(x.begin(), x.end());
    const auto abscissae = CurveAbscissae(x);
    xs.insert(xs.end(), abscissae.begin(), abscissae.end());
    const auto [low, high] = std::minmax_element(y.begin(), y.end());
    // Equal values have no range: then their size sets the scale.
    const double range = *high > *low ? *high - *low : std::max(std::abs(*low), std::abs(*high));
    const double tolerance = 1e-6 * range;
    if (curveHolds(number, a, b, tenDecimals, xs, tolerance)) return tenDecimals;
    for (int digits = 1; digits < 17; ++digits) {
        const WrittenCoefficients w{keptDigits(a, tenDecimals.a, digits), keptDigits(b, tenDecimals.b, digits),
                                    CoefficientDigits::Exact};
        if (curveHolds(number, a, b, w, xs, tolerance / 10)) return w;
    }
    return {a, b, CoefficientDigits::Exact};
}

}  // namespace

std::string OutOfRangeMessage(int number, std::span<const double> x, std::span<const double> y,
                              std::span<const double> xt, std::span<const double> yt) {
    const std::string lead = trimmedLabel(number) + " cannot be fitted: ";
    for (std::size_t j = 0; j < xt.size() && j < yt.size(); ++j)
        if (!std::isfinite(xt[j]) || !std::isfinite(yt[j]))
            return lead + "data point " + std::to_string(j + 1) + " (x=" + formula::formatNumberText(x[j]) +
                   ", y=" + formula::formatNumberText(y[j]) + ") has no transformed value within the range of numbers.";
    return lead + "the values are too large for the model: its slope or intercept is beyond the range of numbers "
                  "(1.79769313486232E+308).";
}

CurveModelFit FitCurveModel(int number, std::span<const double> x, std::span<const double> y,
                            std::vector<double>& xt, std::vector<double>& yt) {
    const CurveModel& model = curveModel(number);
    CurveModelFit fit;
    const std::size_t n = std::min(x.size(), y.size());
    xt.resize(n);
    yt.resize(n);
    for (std::size_t j = 0; j < n; ++j) {
        fit.checkMessage = TransformCurvePoint(number, x[j], y[j], xt[j], yt[j]);
        if (fit.checkMessage) return fit;
    }

    double a = 0, b = 0, R2 = 0;
    fit.status = LinearRegression(xt, yt, a, b, R2);
    fit.R2 = RoundTo10Decimals(R2);
    if (fit.status == RegressionStatus::Ok || fit.status == RegressionStatus::YConstant) {
        const WrittenCoefficients w = writtenCoefficients(number, a, b, x.first(n), y.first(n));
        fit.a = w.a;
        fit.b = w.b;
        fit.modelText = CurveModelText(number, fit.a, fit.b, w.digits);
    } else {
        fit.a = RoundTo10Decimals(a);
        fit.b = RoundTo10Decimals(b);
    }
    if (fit.status == RegressionStatus::NotFinite) fit.refusal = OutOfRangeMessage(number, x, y, xt, yt);
    fit.reportLines = fit.status == RegressionStatus::Ok
                          ? CurveReportModelLines(model.reportLabel, fit.modelText, fit.R2)
                          : CurveReportDegenerateLines(model.reportLabel, fit.status, fit.modelText);
    return fit;
}

std::array<double, 100> CurveAbscissae(std::span<const double> x) {
    std::array<double, 100> X{};
    if (x.empty()) return X;
    // Start from the first value, not from fixed sentinels, so any range works.
    double xmin = x[0], xmax = x[0];
    for (double v : x) {
        if (v < xmin) xmin = v;
        if (v > xmax) xmax = v;
    }
    const double step = (xmax - xmin) / 100;
    for (std::size_t i = 0; i < X.size(); ++i) X[i] = xmin + static_cast<double>(i) * step;
    return X;
}
