#pragma once
// How a fitted polynomial is written in its texts (the model text of the graph list and the
// legend, and the report): one decision for all of them. Near zero the coefficients b of the
// variables themselves, as the model list gives the models. Far from zero (Unix times, Julian
// dates) those coefficients cancel, and no text of 15 digits holds the fit: there the
// polynomial is written in shifted variables, "b0+b1*(x-1700005000)+b2*(x-1700005000)^2",
// with the coefficients and standard errors that the fit has in them.
#include <array>
#include <span>
#include <vector>

#include "fitting/solver/polynomial_fit.h"

struct WrittenPolynomial {
    int model = 0;                   // 1 .. 9
    std::array<double, 3> shifts{};  // each variable written as (x - shift); 0: x itself
    // One per term of the model, in the written variables.
    std::vector<double> coefficients, standardErrors;
    // The coefficients written with every digit they hold (the fewest that read back to each
    // exactly), where 15 would move the polynomial off the fit: values far from zero.
    bool everyDigit = false;
};

// The coefficients as the fit gives them, in the variables themselves, with 15 digits.
WrittenPolynomial PlainPolynomial(int model, const std::vector<double>& coefficients,
                                  const std::vector<double>& standardErrors = {});

// The round shift of a variable whose values lie from low to high: 0 where zero lies in the
// middle half of the range; otherwise the number of fewest significant digits within a quarter
// of the range of its middle (1700005000 for 1700000000 .. 1700010000), exactly the Double
// that its shortest text reads back as.
double RoundShift(double low, double high);

// The form of the fit's texts: the first of these whose text, evaluated at every data point,
// lies within 1e-6 of the range of the values (plus the values' own rounding) of the fitted
// value there. The variables themselves; then the variables shifted by their round shifts, the
// one farthest from zero (against its range) first, then the two farthest, and so on; all of
// these with 15 digits; then the shifted ones again with every digit (the variables themselves
// only where none can be shifted). Where none does, the last. independent holds the fit's
// columns (x, y, z) and observed the values, as fitted.
WrittenPolynomial ChooseWrittenPolynomial(const solver::PolynomialFitResult& fit,
                                          std::span<const std::vector<double>> independent,
                                          std::span<const double> observed);
