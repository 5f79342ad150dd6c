#include "fitting/polynomial_math/written_polynomial.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>

#include "fitting/polynomial_math/polynomial_grid.h"
#include "formula/number_text.h"

namespace {

// The value that a coefficient's text reads back as.
double writtenValue(double value, bool everyDigit) {
    if (everyDigit || !std::isfinite(value)) return value;
    const std::string text = formula::formatFormulaNumber(value);
    double back = value;
    std::from_chars(text.data(), text.data() + text.size(), back);
    return back;
}

// Whether the text of w, evaluated at every data point, lies within tolerance of the fitted value.
bool holds(const WrittenPolynomial& w, std::span<const std::vector<double>> independent,
           const std::vector<double>& fitted, double tolerance) {
    const auto& terms = solver::polynomialTerms(w.model);
    std::vector<double> b;
    for (double c : w.coefficients) b.push_back(writtenValue(c, w.everyDigit));
    for (std::size_t i = 0; i < fitted.size(); ++i) {
        double at[3] = {0, 0, 0}, powers[3][4];
        for (std::size_t v = 0; v < 3; ++v) {
            if (v < independent.size()) at[v] = independent[v][i] - w.shifts[v];
            powers[v][0] = 1;
            for (int e = 1; e < 4; ++e) powers[v][e] = powers[v][e - 1] * at[v];
        }
        double value = 0;
        for (std::size_t k = 0; k < terms.size(); ++k)
            value += b[k] * powers[0][terms[k].px] * powers[1][terms[k].py] * powers[2][terms[k].pz];
        // A power beyond the range of Doubles: the terms one factor at a time.
        if (!std::isfinite(value)) value = EvaluatePolynomial(terms, b, at[0], at[1], at[2]);
        if (!(std::abs(value - fitted[i]) <= tolerance)) return false;
    }
    return true;
}

}  // namespace

WrittenPolynomial PlainPolynomial(int model, const std::vector<double>& coefficients,
                                  const std::vector<double>& standardErrors) {
    WrittenPolynomial w;
    w.model = model;
    w.coefficients = coefficients;
    w.standardErrors = standardErrors;
    return w;
}

double RoundShift(double low, double high) {
    const double middle = low / 2 + high / 2, half = high / 2 - low / 2;
    if (std::abs(middle) <= half / 2) return 0;
    // Coarsest first: multiples of 10^k from the middle's own order down to a tenth of the half
    // range, where one always lies within a quarter of the range.
    const int top = static_cast<int>(std::floor(std::log10(std::abs(middle))));
    const int bottom = half > 0 ? static_cast<int>(std::floor(std::log10(half))) - 1 : top - 17;
    for (int k = top; k >= bottom; --k) {
        // One rounding of exact operands (while they are): the Double nearest the decimal n 10^k.
        const double n = std::nearbyint(k >= 0 ? middle / std::pow(10.0, k) : middle * std::pow(10.0, -k));
        const double shift = k >= 0 ? n * std::pow(10.0, k) : n / std::pow(10.0, -k);
        if (std::isfinite(shift) && std::abs(shift - middle) <= half / 2) return shift;
    }
    return middle;
}

WrittenPolynomial ChooseWrittenPolynomial(const solver::PolynomialFitResult& fit,
                                          std::span<const std::vector<double>> independent,
                                          std::span<const double> observed) {
    const int model = fit.centred.model;
    WrittenPolynomial plain = PlainPolynomial(model, fit.parameters, fit.standardErrors);
    if (observed.empty() || fit.fittedValues.size() != observed.size()) return plain;
    const auto [low, high] = std::minmax_element(observed.begin(), observed.end());
    const double largest = std::max(std::abs(*low), std::abs(*high));
    // Equal values have no range: then their size sets the scale.
    const double range = *high > *low ? *high - *low : largest;
    const double tolerance = 1e-6 * range + 4 * DBL_EPSILON * largest;

    // The variables that a round shift moves, the farthest from zero against its range first.
    struct Far {
        int variable;
        double shift, farness;
    };
    std::vector<Far> far;
    const int vars = std::min(solver::polynomialVariables(model), static_cast<int>(independent.size()));
    for (int v = 0; v < vars; ++v) {
        const auto [first, last] = std::minmax_element(independent[v].begin(), independent[v].end());
        const double shift = RoundShift(*first, *last);
        if (shift != 0) far.push_back({v, shift, std::abs(*first / 2 + *last / 2) / (*last / 2 - *first / 2)});
    }
    std::stable_sort(far.begin(), far.end(), [](const Far& a, const Far& b) { return a.farness > b.farness; });

    WrittenPolynomial w;
    for (bool everyDigit : {false, true})
        // Every digit of the coefficients of x itself only where no variable can be shifted.
        for (std::size_t count = everyDigit && !far.empty() ? 1 : 0; count <= far.size(); ++count) {
            w = plain;
            for (std::size_t k = 0; k < count; ++k) w.shifts[static_cast<std::size_t>(far[k].variable)] = far[k].shift;
            if (count > 0) {
                const solver::PolynomialCoefficients shifted = solver::shiftedCoefficients(fit.centred, w.shifts);
                w.coefficients = shifted.coefficients;
                w.standardErrors = shifted.standardErrors;
            }
            w.everyDigit = everyDigit;
            if (holds(w, independent, fit.fittedValues, tolerance)) return w;
        }
    return w;
}
