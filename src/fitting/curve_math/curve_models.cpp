/*
 * Tables and switches for the curve models, each indexed by model number from 1.
 * TransformCurvePoint maps a data point onto a straight line, so a linear regression gives a and
 * b. CurveModelValue evaluates the curve from a and b, and CurveModelText writes the same curve as
 * formula text. Their cases and the rows of kModels and kTexts must stay in the same order. Every
 * entry point calls checkNumber first, so a bad number throws std::out_of_range before any table
 * is read.
 */
#include "fitting/curve_math/curve_models.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "fitting/curve_math/curve_messages.h"
#include "formula/number_text.h"

namespace {

// Prefix and suffix wrap "A+B". For model 3 with a negative b, the text reads 1/(A+(B)/X).
struct ModelTextParts {
    const char* prefix;  // before A
    const char* suffix;  // after B
};

// Row number - 1 belongs to model number, in the same order as kTexts and the switch cases.
constexpr std::array<CurveModel, kCurveModelCount> kModels{{
    {"Linear", "Linear Model:         ", "Linear Model", 0x800000},
    {"Inverse(1)", "Inversive(1) Model:   ", "Inversive(1) Model", 0x008000},
    {"Inverse(2)", "Inversive(2) Model:   ", "Inversive(2) Model", 0x808000},
    {"Logarithmic", "Logarithmn Model:     ", "Logarithmn Model", 0x800080},
    {"Exponential", "Exponential Model:    ", "Exponential Model", 0x008080},
    {"XY Logarithmic", "XY Logarithmn Model:  ", "XY Logarithmn Model", 0x808080},
    {"S", "S Model:              ", "S Model", 0xFF0000},
    {"X Root", "X Root Model:         ", "X Root Model", 0x00FF00},
    {"Y Root", "Y Root Model:         ", "Y Root Model", 0xFFFF00},
    {"XY Root", "XY Root Model:        ", "XY Root Model", 0x0000FF},
}};

// Each row writes the curve its CurveModelValue case evaluates. Row 5, for example, gives
// exp(A+B*X) for exp(a + b * x).
constexpr std::array<ModelTextParts, kCurveModelCount> kTexts{{
    {"", "*X"},
    {"", "/X"},
    {"1/(", "/X)"},
    {"", "*log(X)"},
    {"exp(", "*X)"},
    {"exp(", "*log(X))"},
    {"exp(", "*(1/X))"},
    {"", "*sqr(X)"},
    {"(", "*X)^2"},
    {"(", "*sqr(X))^2"},
}};

void checkNumber(int number) {
    if (number < 1 || number > kCurveModelCount) throw std::out_of_range("Subscript out of range");
}

}  // namespace

const CurveModel& curveModel(int number) {
    checkNumber(number);
    return kModels[static_cast<std::size_t>(number - 1)];
}

// Returns null and sets xt and yt on success. On failure it returns the message for the first
// broken condition and leaves xt and yt as they were.
const char* TransformCurvePoint(int number, double x, double y, double& xt, double& yt) {
    checkNumber(number);
    switch (number) {
    case 1:
        xt = x, yt = y;
        return nullptr;
    case 2:
        if (x == 0) return kMsgXEqualZero;
        xt = 1 / x, yt = y;
        return nullptr;
    case 3:
        if (x == 0) return kMsgXEqualZero;
        // 1/y has no value at y = 0: checked like x so the run stops cleanly.
        if (y == 0) return kMsgYEqualZero;
        // Model 3 line: 1/y = a + b/x. Example: x = 2, y = 4 gives xt = 0.5, yt = 0.25.
        xt = 1 / x, yt = 1 / y;
        return nullptr;
    case 4:
        if (x <= 0) return kMsgXNotPositive;
        xt = std::log(x), yt = y;
        return nullptr;
    case 5:
        if (y <= 0) return kMsgYNotPositive;
        xt = x, yt = std::log(y);
        return nullptr;
    case 6:
        if (x <= 0 || y <= 0) return kMsgXYNotPositive;
        xt = std::log(x), yt = std::log(y);
        return nullptr;
    case 7:
        if (y <= 0) return kMsgYNotPositive;
        if (x == 0) return kMsgXEqualZero;
        // Model 7 line: log y = a + b/x. Example: x = 2, y = 1 gives xt = 0.5, yt = 0.
        xt = 1 / x, yt = std::log(y);
        return nullptr;
    case 8:
        if (x < 0) return kMsgXNegative;
        xt = std::sqrt(x), yt = y;
        return nullptr;
    case 9:
        if (y < 0) return kMsgYNegative;
        xt = x, yt = std::sqrt(y);
        return nullptr;
    // This covers model 10: both square roots need x and y of at least 0.
    default:
        if (x < 0 || y < 0) return kMsgXYNegative;
        xt = std::sqrt(x), yt = std::sqrt(y);
        return nullptr;
    }
}

// Nothing here checks the domain, so values outside it come out non-finite. Model 4 at x = 0 is
// one such case, and curveHolds skips such points.
double CurveModelValue(int number, double a, double b, double x) {
    checkNumber(number);
    const auto square = [](double v) { return v * v; };
    switch (number) {
    case 1:
        return a + b * x;
    case 2:
        return a + b / x;
    case 3:
        return 1 / (a + b / x);
    case 4:
        return a + b * std::log(x);
    case 5:
        return std::exp(a + b * x);
    case 6:
        return std::exp(a + b * std::log(x));
    case 7:
        return std::exp(a + b * (1 / x));
    case 8:
        return a + b * std::sqrt(x);
    case 9:
        // Models 9 and 10 square the line because the transform took the square root of y.
        return square(a + b * x);
    default:
        return square(a + b * std::sqrt(x));
    }
}

std::string CurveModelText(int number, double a, double b, CoefficientDigits digits) {
    checkNumber(number);
    const ModelTextParts& t = kTexts[static_cast<std::size_t>(number - 1)];
    // Plain decimals: an exponent form would read "E" as the parameter e.
    const auto text = digits == CoefficientDigits::Exact ? formula::formatExactFormulaNumber
                                                         : formula::formatFormulaNumber;
    const std::string bText = text(b);
    // A negative b is bracketed so the text never holds "+-". Model 1 thus gives A+(B)*X.
    return t.prefix + text(a) + "+" + (b < 0 ? "(" + bText + ")" : bText) + t.suffix;
}
