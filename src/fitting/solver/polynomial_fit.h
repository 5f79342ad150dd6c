#pragma once
// Polynomial least squares for the nine polynomial models of the polynomial fitting dialog
// (linear, quadratic and cubic in one, two or three independent variables), solved by
// column-pivoted QR on centred and scaled variables and turned back into the coefficients
// b0 .. bN of the model text.
#include <array>
#include <string>
#include <vector>

#include "fitting/solver/fit_result.h"

namespace solver {

// One term of a model: the powers of x, y and z.
struct PolynomialTerm {
    int px = 0, py = 0, pz = 0;
};

inline constexpr int kPolynomialModelCount = 9;

// The terms of model 1..9 in the order of its coefficients b0, b1, ...; empty for others.
const std::vector<PolynomialTerm>& polynomialTerms(int model);
// The number of independent variables of model 1..9 (1, 2 or 3); 0 for others.
int polynomialVariables(int model);

struct PolynomialFitRequest {
    int model = 2;                             // 1..9 (ModelNumber)
    std::vector<std::vector<double>> columns;  // the independent variables x (, y, z)
    std::vector<double> observed;              // the dependent variable
    // The columns' names for messages: the independent ones in turn, then the dependent.
    std::vector<std::string> names = {};
};

// The fitted polynomial in the variables the fit solved in: each variable as
// u = (x / magnitude - centre) / spread, magnitude and spread powers of two, centre one of the
// values x / magnitude (so that far from zero x / magnitude - centre is exact), u within [-1, 1]
// over the data; and the value yScale * (yCentre + sum c_k u^px v^py w^pz), yScale a power of
// two, yCentre one of the values y / yScale. The coefficients b of the model text cancel in
// doubles where a variable lies far from zero (a cubic in Unix times has b0 about -5e18 for
// values of some hundreds); this form stays right to the rounding of the data over its ranges,
// so the result graphs are sampled from it.
struct CentredPolynomial {
    struct Variable {
        double magnitude = 1, centre = 0, spread = 1;
    };
    int model = 0;                     // 1..9; 0 (no terms) evaluates to 0
    Variable variables[3];
    std::vector<double> coefficients;  // c_k, one per term of the model
    double yScale = 1, yCentre = 0;
    // E (column-major, one row and column per term) with cov(c) = E E^T, at the scale of
    // y / yScale; empty where the data do not determine every coefficient.
    std::vector<double> errorFactor;
    double operator()(double x, double y = 0, double z = 0) const;
};

struct PolynomialFitResult : FitResult {
    CentredPolynomial centred;  // set wherever parameters are
};

// parameters are b0 .. bN. iterations is 0 (a direct solution). The variables are scaled
// before the terms are formed and the coefficients unscaled exactly by powers of two, so any
// data whose coefficients a Double can hold are fitted; a coefficient or standard error
// beyond the range of Doubles is refused (BadInput) with a message naming the term and the
// columns. Singular when the data do not determine every coefficient (too few distinct
// values of a variable, collinear columns, dependent terms), with a message naming the
// columns and the reason; the parameters are then a basic solution with the undetermined
// ones set to 0, the standard errors NaN. The residual sum of squares, s and R2 come from the
// residuals' length at the scale of the data divided by a power of two: right at any scale, the
// sum of squares Inf only where its value is beyond the largest Double, 0 or of the size of the
// rounding for an exact fit. Never throws.
PolynomialFitResult fitPolynomial(const PolynomialFitRequest& request);

// The coefficients and standard errors of the fitted polynomial written in the variables
// x - shifts[0], y - shifts[1], z - shifts[2] (the model's terms in those, in the same order;
// shifts of 0 give the parameters and standard errors of the fit). They come from the centred
// form directly, so a shift near the data's centre gives every digit the data determine where
// the coefficients in x itself cancel. A standard error is NaN where the fit left it undefined;
// a figure beyond the range of Doubles is infinite (or 0 below it).
struct PolynomialCoefficients {
    std::vector<double> coefficients, standardErrors;
};
PolynomialCoefficients shiftedCoefficients(const CentredPolynomial& fit, const std::array<double, 3>& shifts);

}  // namespace solver
