/*
 * Rounds a number by writing it with std::to_chars at a fixed or scientific precision and reading
 * that text back with std::from_chars.
 */
#include "fitting/curve_math/number_text.h"

#include <charconv>
#include <cmath>

namespace {

double roundThroughText(double value, std::chars_format format, int precision) {
    if (!std::isfinite(value)) return value;
    char buf[400];  // the largest Double has 309 integer digits
    auto res = std::to_chars(buf, buf + sizeof buf, value, format, precision);
    double back = value;
    std::from_chars(buf, res.ptr, back);
    // A result of -0 is returned as +0.
    return back == 0 ? 0.0 : back;
}

}  // namespace

double RoundTo10Decimals(double value) { return roundThroughText(value, std::chars_format::fixed, 10); }

double RoundToSignificantDigits(double value, int digits) {
    return roundThroughText(value, std::chars_format::scientific, digits - 1);
}
