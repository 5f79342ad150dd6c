// The polynomial models' texts with fitted values written in, the sampling of
// the fitted polynomial for its graphs, and the report's layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "fitting/polynomial_math/polynomial_grid.h"
#include "fitting/polynomial_math/polynomial_models.h"
#include "fitting/polynomial_math/polynomial_report.h"
#include "fitting/polynomial_math/written_polynomial.h"
#include "fitting/solver/polynomial_fit.h"
#include "formula/cls6.h"
#include "formula/number_text.h"

namespace {

// Coefficients of every sign and size, so brackets and digits are exercised.
std::vector<double> mixedCoefficients(std::size_t p) {
    const double pool[] = {1.5, -2, 0.25, -1e-12, 3e7, -0.125, 7, -0.5, 1e-3, -42.75};
    std::vector<double> b(p);
    for (std::size_t k = 0; k < p; ++k) b[k] = pool[k % 10] * (k >= 10 ? -1 : 1);
    return b;
}

// The polynomial of model `model` with the coefficients b in the variables themselves.
solver::CentredPolynomial uncentred(int model, std::vector<double> b) {
    solver::CentredPolynomial p;
    p.model = model;
    p.coefficients = std::move(b);
    return p;
}

TEST(PolynomialModels, FittedTextsCompileToTheSamePolynomial) {
    EXPECT_EQ(FittedPolynomialText(1, {1.5, -2}), "1.5+(-2)*x");
    EXPECT_EQ(FittedPolynomialText(2, {0, 1e-12, -0.5}), "0+0.000000000001*x+(-0.5)*x^2");
    formula::Cls6 compiler;
    for (int model = 1; model <= kPolynomialModels; ++model) {
        const auto& terms = solver::polynomialTerms(model);
        const std::vector<double> b = mixedCoefficients(terms.size());
        const std::string text = FittedPolynomialText(model, b);
        SCOPED_TRACE(text);
        EXPECT_EQ(text.find('b'), std::string::npos);
        std::string postfix;
        ASSERT_EQ(compiler.InfixToPostfix(text, postfix), 0);
        for (const auto& [x, y, z] : {std::array{0.5, -1.5, 2.0}, std::array{-3.0, 0.25, -1.0}}) {
            formula::Vars vars{};
            vars[formula::kVarX] = x;
            vars[formula::kVarY] = y;
            vars[formula::kVarZ] = z;
            double value = 0;
            ASSERT_TRUE(compiler.DoEvaluate(postfix, false, value, vars));
            const double expected = EvaluatePolynomial(terms, b, x, y, z);
            EXPECT_NEAR(value, expected, 1e-12 * (1 + std::abs(expected)));
        }
    }
    EXPECT_THROW(FittedPolynomialText(3, {1, 2, 3}), std::out_of_range);
    EXPECT_THROW(polynomialModel(10), std::out_of_range);
}

TEST(PolynomialGrid, NodesSpanTheRangesInTheirAxisOrder) {
    EXPECT_EQ(EvenNodes({-1, 1}, 5), (std::vector<double>{-1, -0.5, 0, 0.5, 1}));
    EXPECT_EQ(EvenNodes({2, 3}, 1), std::vector<double>{2});
    EXPECT_EQ(EvenNodes({0.1, 0.7}, 100).back(), 0.7);
    EXPECT_TRUE(EvenNodes({0, 1}, 0).empty());

    const std::vector<double> b = {1, 10, 100};
    const PolynomialCurve curve = SampleCurve(uncentred(1, b), {0, 9.9}, 100);
    ASSERT_EQ(curve.x.size(), 100u);
    EXPECT_DOUBLE_EQ(curve.x[1], 0.1);
    EXPECT_DOUBLE_EQ(curve.y[99], 1 + 10 * 9.9);
    // A tiny coefficient of a power beyond the range of Doubles still gives its finite value.
    const std::vector<double> cubic = {0, 0, 0, 1e-300};
    EXPECT_NEAR(EvaluatePolynomial(solver::polynomialTerms(3), cubic, 6e102) / 216e6, 1, 1e-14);

    // Surface: X along j holds y, Z along i holds x, Y the model.
    const PolynomialSurface s = SampleSurface(uncentred(4, b), {0, 2}, {-1, 1}, 3);  // z = b0 + b1 x + b2 y
    ASSERT_EQ(s.X.size(), 9u);
    EXPECT_EQ(s.Z[s.at(2, 0)], 2);
    EXPECT_EQ(s.X[s.at(2, 0)], -1);
    EXPECT_EQ(s.X[s.at(0, 1)], 0);
    EXPECT_EQ(s.Y[s.at(2, 0)], 1 + 20 - 100);
    EXPECT_EQ(s.value.min, 1 - 100);
    EXPECT_EQ(s.value.max, 1 + 20 + 100);

    // Volume: i along x, j along y, k along z.
    const PolynomialVolume v = SampleVolume(uncentred(7, {0, 1, 10, 100}), {0, 1}, {0, 2}, {0, 4}, 3);
    ASSERT_EQ(v.v.size(), 27u);
    EXPECT_EQ(v.v[v.at(1, 0, 0)], 0.5);
    EXPECT_EQ(v.v[v.at(0, 1, 0)], 10);
    EXPECT_EQ(v.v[v.at(0, 0, 1)], 200);
    EXPECT_EQ(v.z[v.at(0, 0, 2)], 4);
    EXPECT_EQ(v.value.max, 1 + 20 + 400);
}

// Variables far from zero (Unix times): the graphs follow the data to their rounding, though the
// coefficients of the model text (b0 about -5e18 for the cubic) cancel there in doubles.
TEST(PolynomialGrid, FitsFarFromZeroAreSampledRight) {
    constexpr double t0 = 1.7e9;
    const auto u = [](double x) { return (x - t0) / 1000; };
    struct Case {
        int model;
        double (*f)(double u, double v, double w);  // the data's polynomial in the centred variables
    };
    const Case cases[] = {
        {2, [](double a, double, double) { return 3 - a + 0.5 * a * a; }},
        {3, [](double a, double, double) { return a * a * a - 2 * a * a + a + 1; }},
        {5, [](double a, double b, double) { return 2 + a - b + a * b - 0.5 * a * a + 3 * b * b; }},
        {6, [](double a, double b, double) { return a * a * a - a * b * b + 2 * b; }},
        {8, [](double a, double b, double c) { return 1 + a * a - b * c + c; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        const int vars = solver::polynomialVariables(c.model);
        // x = 1.7e9 + 100 i on 101 points; y and z, near zero, cycle through other values.
        solver::PolynomialFitRequest req;
        req.model = c.model;
        req.columns.assign(vars, {});
        for (int i = 0; i <= 100; ++i) {
            const double p[3] = {t0 + 100 * i, (i * 7 % 11) - 5.0, (i * 3 % 7) * 0.5};
            for (int v = 0; v < vars; ++v) req.columns[v].push_back(p[v]);
            req.observed.push_back(c.f(u(p[0]), p[1], p[2]));
        }
        const solver::PolynomialFitResult fit = solver::fitPolynomial(req);
        ASSERT_TRUE(fit.converged()) << fit.message;
        const ValueRange data = RangeOf(req.observed);
        // x at 1.7e9 holds 2.4e-7, which moves these polynomials by under 1e-9 of their span (the
        // sum of the model text's terms was off by up to 4 spans).
        const double tolerance = 1e-9 * (data.max - data.min);
        const ValueRange xr = RangeOf(req.columns[0]);
        if (vars == 1) {
            const PolynomialCurve curve = SampleCurve(fit.centred, xr, 100);
            for (std::size_t i = 0; i < curve.x.size(); ++i)
                ASSERT_NEAR(curve.y[i], c.f(u(curve.x[i]), 0, 0), tolerance) << "x=" << curve.x[i];
            continue;
        }
        const ValueRange yr = RangeOf(req.columns[1]);
        if (vars == 2) {
            const PolynomialSurface s = SampleSurface(fit.centred, xr, yr, 31);
            for (std::size_t n = 0; n < s.Y.size(); ++n) ASSERT_NEAR(s.Y[n], c.f(u(s.Z[n]), s.X[n], 0), tolerance);
            continue;
        }
        const PolynomialVolume v = SampleVolume(fit.centred, xr, yr, RangeOf(req.columns[2]), 21);
        for (std::size_t n = 0; n < v.v.size(); ++n) ASSERT_NEAR(v.v[n], c.f(u(v.x[n]), v.y[n], v.z[n]), tolerance);
    }
}

// The value of a formula text at (x, y, z), through the formula engine that reads the model texts.
double textValue(const std::string& text, const std::array<double, 3>& at) {
    formula::Cls6 compiler;
    std::string postfix;
    EXPECT_EQ(compiler.InfixToPostfix(text, postfix), 0) << text;
    formula::Vars vars{};
    for (int v = 0; v < 3; ++v) vars[static_cast<std::size_t>(formula::kVarX + v)] = at[static_cast<std::size_t>(v)];
    double value = NAN;
    EXPECT_TRUE(compiler.DoEvaluate(postfix, false, value, vars));
    return value;
}

// The polynomial the report writes: its model line's right-hand side with each b<k> replaced by the
// figure on the line "\tb<k>=\t".
std::string reportedPolynomial(const std::string& report) {
    const std::size_t line = report.find("\r\n") + 2, end = report.find("\r\n", line);
    const std::string model = report.substr(line, end - line);
    std::string out;
    for (std::size_t i = model.find('=') + 1; i < model.size(); ++i) {
        if (model[i] != 'b') {
            out += model[i];
            continue;
        }
        std::size_t k = 0;
        while (i + 1 < model.size() && std::isdigit(static_cast<unsigned char>(model[i + 1]))) k = k * 10 + (model[++i] - '0');
        const std::string label = "\tb" + std::to_string(k) + "=\t";
        const double b = std::strtod(report.c_str() + report.find(label) + label.size(), nullptr);
        out += "(" + formula::formatExactFormulaNumber(b) + ")";
    }
    return out;
}

// The most significant digits any number of the text shows (zeros that only place the point
// count where they pad an integer: 29614187054983000000000000000000 shows 32).
int mostDigits(const std::string& text) {
    int most = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        std::string digits;
        for (; i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.'); ++i)
            if (text[i] != '.') digits += text[i];
        digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
        most = std::max(most, static_cast<int>(digits.size()));
    }
    return most;
}

// The texts of a fit (the model text of the graph list and the legend, and the report) evaluated at
// the data lie on the fit within 1e-6 of the values' range (and the values' own rounding) and show
// no digit that was not computed. Far from zero they write shifted variables: the coefficients of x
// itself (b0 of a cubic over Unix seconds about 5e15) once put the text 20 ranges off its fit. Near
// zero the texts are those of the coefficients of x itself, as they always were.
TEST(WrittenPolynomial, TextsLieOnTheFitAtAnyOffset) {
    struct Case {
        int model;
        std::array<double, 3> offset, span;
        double valueOffset;
        bool nearZero;  // the texts are those of the coefficients of x itself
    };
    const Case cases[] = {
        {3, {0}, {10}, 0, true},
        {5, {0, 0}, {3, 2}, 0, true},
        {9, {-1, 2, 0}, {2, 3, 1}, 0, true},
        {3, {1.7e9}, {1e4}, 0, false},
        {3, {1.7e9}, {10}, 0, false},
        {3, {1.7e9}, {0.01}, 0, false},
        {2, {1.7e9}, {1e4}, 0, false},
        {3, {2e7}, {100}, 0, false},
        {1, {1.7e12}, {1e3}, 0, false},
        {2, {-2.46e6}, {5}, 1.7e12, false},
        {5, {1.7e9, 0}, {1e4, 2}, 0, false},
        {6, {2e7, 1.7e12}, {10, 1e3}, 0, false},
        {8, {2.46e6, 1.7e12, 1.7e9}, {1, 2, 0.25}, 0, false},
        {9, {1.7e9, 2e7, 0}, {100, 10, 1}, 2e7, false},
    };
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> unit(0, 1);
    for (const Case& c : cases) {
        const int vars = solver::polynomialVariables(c.model);
        const auto& terms = solver::polynomialTerms(c.model);
        SCOPED_TRACE("model " + std::to_string(c.model) + " at " + std::to_string(c.offset[0]) + ", " +
                     std::to_string(c.offset[1]) + ", " + std::to_string(c.offset[2]));
        solver::PolynomialFitRequest req;
        req.model = c.model;
        req.columns.assign(vars, {});
        const int m = 12 * static_cast<int>(terms.size());
        for (int i = 0; i < m; ++i) {
            double u[3] = {0, 0, 0};
            for (int v = 0; v < vars; ++v) {
                u[v] = unit(rng);
                req.columns[v].push_back(c.offset[v] + c.span[v] * u[v]);
            }
            double value = c.valueOffset + 0.05 * unit(rng);
            for (std::size_t k = 0; k < terms.size(); ++k)
                value += (k % 2 ? -1.0 : 2.0) * std::pow(u[0] - 0.4, terms[k].px) * std::pow(u[1] - 0.5, terms[k].py) *
                         std::pow(u[2] - 0.7, terms[k].pz);
            req.observed.push_back(value);
        }
        const solver::PolynomialFitResult fit = solver::fitPolynomial(req);
        ASSERT_TRUE(fit.converged()) << fit.message;
        const WrittenPolynomial written = ChooseWrittenPolynomial(fit, req.columns, req.observed);
        const std::string text = FittedPolynomialText(written);
        const std::vector<std::string> names = {"x", "y", "z"};
        const std::string report = PolynomialReport(written, {names.begin(), names.begin() + vars}, "v", fit, m);
        SCOPED_TRACE(report);
        if (c.nearZero) {
            EXPECT_EQ(written.shifts, (std::array<double, 3>{}));
            EXPECT_EQ(text, FittedPolynomialText(c.model, fit.parameters));
            EXPECT_EQ(report, PolynomialReport(c.model, {names.begin(), names.begin() + vars}, "v", fit, m));
        }
        EXPECT_LE(mostDigits(text), 17) << text;
        EXPECT_LE(mostDigits(report), 17);
        const auto [low, high] = std::minmax_element(req.observed.begin(), req.observed.end());
        const double tolerance = 1e-6 * (*high - *low) + 4 * DBL_EPSILON * std::abs(c.valueOffset);
        const std::string reported = reportedPolynomial(report);
        for (int i = 0; i < m; ++i) {
            std::array<double, 3> at{};
            for (int v = 0; v < vars; ++v) at[static_cast<std::size_t>(v)] = req.columns[v][i];
            ASSERT_NEAR(textValue(text, at), fit.fittedValues[i], tolerance) << text;
            ASSERT_NEAR(textValue(reported, at), fit.fittedValues[i], tolerance) << reported;
        }
    }
}

TEST(PolynomialReport, LayoutNumbersAndUndefinedFigures) {
    solver::FitResult fit;
    fit.parameters = {1.5, -1e-12, 2};
    fit.standardErrors = {0.25, NAN, 3e-15};
    fit.rSquared = 0.999;
    EXPECT_EQ(PolynomialReport(2, {"Time"}, "Speed", fit, 12),
              "Polynomial Fitting\r\n"
              "Unary Quadratic Model: y=b0+b1*x+b2*x^2\r\n"
              "Independent:Time\r\n"
              "Dependent:  Speed\r\n"
              "\tb0=\t1.5\tse=\t0.25\r\n"
              "\tb1=\t-1E-12\tse=\tundefined\r\n"
              "\tb2=\t2\tse=\t3E-15\r\n"
              "\tR2=\t0.999\r\n"
              "\tData points:\t12\r\n");
    fit.rSquared = NAN;
    const std::string two = PolynomialReport(4, {"a", "b"}, "c", fit, 3);
    EXPECT_NE(two.find("Independent:a\r\nIndependent:b\r\nDependent:  c\r\n"), std::string::npos);
    EXPECT_NE(two.find("\tR2=\tundefined\r\n"), std::string::npos);

    // Every figure in the number text, however large or small: the slope of a line through
    // x about 1e200 was once written with 203 characters.
    fit.parameters = {-1.23456789012345e-199, 4.2e250, 0.5};
    fit.standardErrors = {3e-200, 1e300, 0};
    fit.rSquared = 0.00001;
    const std::string tiny = PolynomialReport(2, {"x"}, "y", fit, 6);
    EXPECT_NE(tiny.find("\tb0=\t-1.23456789012345E-199\tse=\t3E-200\r\n"
                        "\tb1=\t4.2E+250\tse=\t1E+300\r\n"
                        "\tb2=\t0.5\tse=\t0\r\n"
                        "\tR2=\t1E-05\r\n"),
              std::string::npos)
        << tiny;
}

}  // namespace
