// The ten models: fits against values worked out independently (exact rational
// normal equations on the transformed data), data checks, texts and report lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fitting/curve_math/curve_fit_math.h"
#include "fitting/curve_math/curve_models.h"
#include "fitting/curve_math/curve_report.h"
#include "fitting/curve_math/number_text.h"
#include "formula/cls6.h"

namespace {

// The transformed data FitCurveModel fills in are not needed here and are dropped.
CurveModelFit fitModel(int model, const std::vector<double>& x, const std::vector<double>& y) {
    std::vector<double> xt, yt;
    return FitCurveModel(model, x, y, xt, yt);
}

// EXPECT_DOUBLE_EQ allows only a few units in the last place, so the fit must return a, b and R2
// already rounded to ten decimals; the text writes those rounded numbers and brackets a negative
// b, as in model 7.
TEST(CurveModels, EachModelMatchesIndependentValues) {
    struct Case {
        int model;
        std::vector<double> x, y;
        double a, b, R2;   // rounded to ten decimals
        const char* text;  // the model text built from them
    };
    const std::vector<Case> cases = {
        {1, {1, 2, 3, 4, 5, 6}, {2.1, 3.9, 6.2, 7.8, 10.1, 12.2}, -0.02, 2.02, 0.9982106661, "-0.02+2.02*X"},
        {2, {0.5, 1, 2, 4, 5}, {9.1, 5.2, 3.4, 2.4, 2.3}, 1.4842293907, 3.7921146953, 0.9996405501,
         "1.4842293907+3.7921146953/X"},
        {3, {1, 2, 3, 4, 5}, {0.5, 0.8, 1.0, 1.1, 1.2}, 0.5304120268, 1.4629331861, 0.9991283832,
         "1/(0.5304120268+1.4629331861/X)"},
        {4, {1, 2, 4, 8, 16}, {1.1, 2.9, 5.2, 6.8, 9.1}, 1.04, 2.8709631314, 0.9973053289,
         "1.04+2.8709631314*log(X)"},
        {5, {0, 1, 2, 3, 4}, {1.0, 2.8, 7.1, 20.5, 54.0}, 0.0060699144, 0.9968773562, 0.9997071994,
         "exp(0.0060699144+0.9968773562*X)"},
        {6, {1, 2, 3, 4, 5}, {2.0, 5.9, 11.8, 16.1, 24.8}, 0.7033022445, 1.5476477378, 0.997565133,
         "exp(0.7033022445+1.5476477378*log(X))"},
        {7, {1, 2, 3, 4, 5}, {0.4, 1.6, 2.5, 3.1, 3.4}, 1.8002269988, -2.7047972942, 0.9992681495,
         "exp(1.8002269988+(-2.7047972942)*(1/X))"},
        {8, {0, 1, 4, 9, 16}, {1.0, 2.9, 5.1, 7.2, 8.8}, 1.02, 1.99, 0.9975062972, "1.02+1.99*sqr(X)"},
        {9, {0, 1, 2, 3, 4}, {1.0, 4.2, 8.8, 16.1, 24.9}, 1.0150539443, 0.9943070336, 0.9996534227,
         "(1.0150539443+0.9943070336*X)^2"},
        {10, {0, 1, 4, 9, 16}, {1.0, 9.2, 24.8, 49.5, 80.3}, 1.0170466935, 1.9924526916, 0.9999068109,
         "(1.0170466935+1.9924526916*sqr(X))^2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        const CurveModelFit f = fitModel(c.model, c.x, c.y);
        ASSERT_EQ(f.checkMessage, nullptr);
        EXPECT_EQ(f.status, RegressionStatus::Ok);
        EXPECT_DOUBLE_EQ(f.a, c.a);
        EXPECT_DOUBLE_EQ(f.b, c.b);
        EXPECT_DOUBLE_EQ(f.R2, c.R2);
        EXPECT_EQ(f.modelText, c.text);
        EXPECT_TRUE(f.plottable());
    }
}

// The ten models as transforms of x and y (y' = a + b x'), in long double.
enum class Transform { Same, Inverse, Log, Root };
// Indexed by model number less one: model 5 fits log y against x, so y = exp(a + b x); model 7
// fits log y against 1/x.
constexpr Transform kX[] = {Transform::Same, Transform::Inverse, Transform::Inverse, Transform::Log, Transform::Same,
                            Transform::Log,  Transform::Inverse, Transform::Root,    Transform::Same, Transform::Root};
constexpr Transform kY[] = {Transform::Same, Transform::Same, Transform::Inverse, Transform::Same, Transform::Log,
                            Transform::Log,  Transform::Log,  Transform::Same,    Transform::Root, Transform::Root};

// Callers here pass only positive values, where every transform is defined.
long double transformed(Transform t, long double v) {
    switch (t) {
    case Transform::Inverse: return 1 / v;
    case Transform::Log: return std::log(v);
    case Transform::Root: return std::sqrt(v);
    default: return v;
    }
}

// Undoes each transform, so untransformed(t, transformed(t, v)) gives v back up to rounding.
long double untransformed(Transform t, long double v) {
    switch (t) {
    case Transform::Inverse: return 1 / v;
    case Transform::Log: return std::exp(v);
    case Transform::Root: return v * v;
    default: return v;
    }
}

// The model's curve at x from the least-squares line through its transformed points, by the
// centred sums in long double.
struct ReferenceCurve {
    int model;
    long double a = 0, b = 0;
    // The means come first, each term divided by n as it is added, then the sums of centred
    // products; centring keeps x' values near 1.7e12 from cancelling the slope away, and the line
    // passes through the means with b = sxy / sxx.
    ReferenceCurve(int m, const std::vector<double>& x, const std::vector<double>& y) : model(m) {
        const std::size_t n = x.size();
        std::vector<long double> xt(n), yt(n);
        long double mx = 0, my = 0, sxx = 0, sxy = 0;
        for (std::size_t i = 0; i < n; ++i) {
            xt[i] = transformed(kX[m - 1], x[i]), yt[i] = transformed(kY[m - 1], y[i]);
            mx += xt[i] / n, my += yt[i] / n;
        }
        for (std::size_t i = 0; i < n; ++i) sxx += (xt[i] - mx) * (xt[i] - mx), sxy += (xt[i] - mx) * (yt[i] - my);
        b = sxy / sxx;
        a = my - b * mx;
    }
    double operator()(double x) const {
        // Evaluates the line at the transformed x, undoes the y transform and narrows to double.
        return static_cast<double>(untransformed(kY[model - 1], a + b * transformed(kX[model - 1], x)));
    }
};

// Over Unix times in seconds and in milliseconds, a and b rounded to ten decimals left a slope of
// a few digits: the exponential's text lay 10 % of the data's range off its fit at 1.7e9, the
// line's 4 ranges off at 1.7e12. The texts now lie on an independent fit to 1e-6 of the range.
TEST(CurveModels, TextsFarFromZeroLieOnTheFit) {
    formula::Cls6 compiler;
    // Two series of 30 points, the second with start and step a thousand times the first; y = 2 +
    // 0.23 i + 0.3 sin i stays above 1.7 and x is positive, so every model's transforms are
    // defined, and the tolerance is a millionth of y's range.
    for (const auto& [start, step] : {std::pair{1.7e9, 344.8}, std::pair{1.7e12, 344800.0}}) {
        std::vector<double> x, y;
        for (int i = 0; i < 30; ++i) {
            x.push_back(start + step * i);
            y.push_back(2 + 0.23 * i + 0.3 * std::sin(i));
        }
        const auto [low, high] = std::minmax_element(y.begin(), y.end());
        const double tolerance = 1e-6 * (*high - *low);
        for (int model = 1; model <= kCurveModelCount; ++model) {
            const CurveModelFit f = fitModel(model, x, y);
            SCOPED_TRACE(f.modelText);
            ASSERT_EQ(f.status, RegressionStatus::Ok);
            std::string postfix;
            // InfixToPostfix returns 0 when the text compiles; the postfix is then evaluated with
            // only X set.
            ASSERT_EQ(compiler.InfixToPostfix(f.modelText, postfix), 0);
            const ReferenceCurve reference(model, x, y);
            for (const double xi : x) {
                formula::Vars vars{};
                vars[formula::kVarX] = xi;
                double value = 0;
                ASSERT_TRUE(compiler.DoEvaluate(postfix, false, value, vars));
                ASSERT_NEAR(value, reference(xi), tolerance) << "x=" << xi;
            }
        }
    }
}

// Each model checks only what its transforms need: model 2 only x not 0, model 5 only y above 0,
// models 8 to 10 only values below 0, so zeros and negatives pass where no transform meets them.
TEST(CurveModels, DataChecksStopAtTheFirstFailingPoint) {
    const char* xZero = "At lease one of independent variable values is equal to 0.";
    const char* yZero = "At lease one of dependent variable values is equal to 0.";
    const char* xNotPos = "At lease one of independent variable values is <= 0.";
    const char* yNotPos = "At lease one of dependent variable values is <= 0.";
    const char* xyNotPos = "At lease one of variable values is <= 0.";
    const char* xNeg = "At lease one of independent variable values is < 0.";
    const char* yNeg = "At lease one of dependent variable values is < 0.";
    const char* xyNeg = "At lease one of variable values is < 0.";
    struct Case {
        int model;
        std::vector<double> x, y;
        const char* message;  // nullptr: the data pass
    };
    const std::vector<Case> cases = {
        {1, {0, -1, 2}, {-3, 0, 1}, nullptr},
        {2, {1, 0, 2}, {1, 2, 3}, xZero},
        {2, {1, -1, 2}, {0, -2, 3}, nullptr},
        {3, {1, 0, 2}, {1, 2, 3}, xZero},
        {3, {1, 2, 3}, {1, 0, 3}, yZero},
        {4, {1, 0, 2}, {1, 2, 3}, xNotPos},
        {4, {1, -2, 2}, {1, 2, 3}, xNotPos},
        {5, {1, 2, 3}, {1, 0, 3}, yNotPos},
        {5, {-1, 0, 3}, {1, 2, 3}, nullptr},
        {6, {1, 0, 3}, {1, 2, 3}, xyNotPos},
        {6, {1, 2, 3}, {1, 2, -3}, xyNotPos},
        // S checks y before x on each point, point by point.
        {7, {0, 2, 3}, {0, 2, 3}, yNotPos},
        {7, {0, 2, 3}, {1, 0, 3}, xZero},
        {8, {0, 1, 2}, {-1, 2, 3}, nullptr},
        {8, {1, -1, 2}, {1, 2, 3}, xNeg},
        {9, {-1, 1, 2}, {0, 2, 3}, nullptr},
        {9, {1, 2, 3}, {1, -2, 3}, yNeg},
        {10, {0, 1, 2}, {0, 2, 3}, nullptr},
        {10, {1, -1, 2}, {1, 2, 3}, xyNeg},
        {10, {1, 1, 2}, {1, 2, -3}, xyNeg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.model);
        const CurveModelFit f = fitModel(c.model, c.x, c.y);
        if (c.message) {
            ASSERT_NE(f.checkMessage, nullptr);
            EXPECT_STREQ(f.checkMessage, c.message);
            // Refused data give no report lines and nothing to plot.
            EXPECT_TRUE(f.reportLines.empty());
            EXPECT_FALSE(f.plottable());
        } else {
            EXPECT_EQ(f.checkMessage, nullptr);
        }
    }
}

TEST(CurveModels, DegenerateFitsAreReportedInWords) {
    const std::string xLine = "\tLinear Model:         \tnot fitted: the independent variable values are all equal.\r\n";
    // Equal x leave no slope: the report line gives the reason after the model's label, and
    // nothing is plotted.
    const CurveModelFit xConst = fitModel(1, {2, 2, 2}, {1, 2, 3});
    EXPECT_EQ(xConst.status, RegressionStatus::XConstant);
    EXPECT_EQ(xConst.reportLines, xLine);
    EXPECT_FALSE(xConst.plottable());

    // All y equal: the line is exact and drawn; only R2 has no value.
    const CurveModelFit yConst = fitModel(5, {1, 2, 3}, {4, 4, 4});
    EXPECT_EQ(yConst.status, RegressionStatus::YConstant);
    // With every y 4, the intercept is log 4 = 1.3862943611 and the slope is 0.
    EXPECT_EQ(yConst.modelText, "exp(1.3862943611+0*X)");
    EXPECT_EQ(yConst.reportLines,
              "\tExponential Model:    \ty=exp(1.3862943611+0*X)\r\n"
              "\t                      R2=\tundefined (the dependent variable values are all equal)\r\n");
    EXPECT_TRUE(yConst.plottable());

    // 1/x of a subnormal x overflows.
    const CurveModelFit overflow = fitModel(2, {1, 4.9e-324, 3}, {1, 2, 3});
    // 4.9e-324 is the smallest subnormal Double; its reciprocal is infinite, so the status is
    // NotFinite and the report says not fitted.
    EXPECT_EQ(overflow.status, RegressionStatus::NotFinite);
    EXPECT_NE(overflow.reportLines.find("not fitted"), std::string::npos);
    EXPECT_FALSE(overflow.plottable());
}

TEST(CurveModels, TablesAndTexts) {
    // curveModel takes model numbers 1 to 10 and throws std::out_of_range outside them; every
    // report label is 22 characters wide.
    EXPECT_STREQ(curveModel(1).caption, "Linear");
    EXPECT_STREQ(curveModel(7).graphTitle, "S Model");
    EXPECT_EQ(curveModel(3).colour, 0x808000);
    EXPECT_EQ(curveModel(10).colour, 0x0000FF);
    for (int m = 1; m <= kCurveModelCount; ++m) EXPECT_EQ(std::string(curveModel(m).reportLabel).size(), 22u);
    EXPECT_THROW(curveModel(0), std::out_of_range);
    EXPECT_THROW(curveModel(11), std::out_of_range);

    // Only b is bracketed when negative; a negative a, as -1.5 for model 3, is written bare, and a
    // zero b still appears as 0.
    EXPECT_EQ(CurveModelText(1, 5, -2), "5+(-2)*X");
    EXPECT_EQ(CurveModelText(5, 5, -2), "exp(5+(-2)*X)");
    EXPECT_EQ(CurveModelText(1, 1, 0.5), "1+0.5*X");
    EXPECT_EQ(CurveModelText(3, -1.5, 0), "1/(-1.5+0/X)");
}

TEST(CurveModels, NumbersInModelTextsArePlainDecimals) {
    // Numbers are plain decimals with no exponent form, at most 15 significant digits, and
    // negative zero is written 0: 1234567.1234567891 becomes 1234567.12345679.
    EXPECT_EQ(CurveModelText(1, 1e-10, 1e20), "0.0000000001+100000000000000000000*X");
    EXPECT_EQ(CurveModelText(9, -0.0, -1.5e-6), "(0+(-0.0000015)*X)^2");
    EXPECT_EQ(CurveModelText(2, 1234567.1234567891, 0.1 + 0.2), "1234567.12345679+0.3/X");

    // Rounding gives +0, not -0, for a tiny negative and leaves 1e300 unchanged.
    EXPECT_EQ(RoundTo10Decimals(0.99821066610749), 0.9982106661);
    EXPECT_EQ(RoundTo10Decimals(-0.00000000001), 0.0);
    EXPECT_FALSE(std::signbit(RoundTo10Decimals(-0.00000000001)));
    EXPECT_EQ(RoundTo10Decimals(1e300), 1e300);
}

TEST(CurveReport, LinesAreExact) {
    // Dependent: is padded with two spaces to the width of Independent:.
    EXPECT_EQ(CurveReportHeader("Var1", "Var2"), "Curve Fitting\r\nIndependent:Var1\r\nDependent:  Var2\r\n");
    EXPECT_EQ(CurveReportModelLines("Linear Model:         ", "1+0.5*X", 0.25),
              "\tLinear Model:         \ty=1+0.5*X\r\n\t                      R2=\t0.25\r\n");
    EXPECT_EQ(kCurveReportEnd, "\r\n");
}

TEST(CurveAbscissae, HundredStepsOfARangeOverHundred) {
    // Points start at the smallest value whatever the input order and step by a hundredth of the
    // range: {2, 1, 3} gives 1, 1.02, and 2.98 at index 99, one step short of 3.
    const auto X = CurveAbscissae(std::vector<double>{2, 1, 3});
    EXPECT_DOUBLE_EQ(X[0], 1);
    EXPECT_DOUBLE_EQ(X[1], 1.02);
    EXPECT_DOUBLE_EQ(X[99], 2.98);
    // Values beyond any fixed sentinel still give their own range.
    const auto big = CurveAbscissae(std::vector<double>{3e12, 2e12});
    // 2e12 to 3e12 steps by 1e10, so index 50 is the midpoint 2.5e12.
    EXPECT_DOUBLE_EQ(big[0], 2e12);
    EXPECT_DOUBLE_EQ(big[50], 2.5e12);
}

}  // namespace
