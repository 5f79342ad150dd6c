// The result procedures shared by the nonlinear, surface and volume fits: the
// model with the fitted values written in, the parameter lines, the report
// around them and the option boxes.
#include <gtest/gtest.h>

#include <cmath>

#include "fitting/common/fit_options.h"
#include "fitting/common/fit_report.h"
#include "fitting/common/fitted_parameters.h"
#include "state/globals.h"

namespace {

// The procedures read parameter k at row 1, column k; Row lays v out there, so v[0] is a and v[1]
// is b, as the column case and the two-row array below bear out.
FittedParameters row(std::vector<double> v) { return FittedParameters::Row(v); }

// Each lone letter up to the n-th takes its value, in either case, and a letter past n becomes 0
// even when a value is stored; letters inside a longer name such as ab or sin stay, and a negative
// value is bracketed, so b = -0.5 in a+b/x gives 2+(-0.5)/x.
TEST(ApplyFittedParameters, ValuesGoByLetterAndReadBackAsTheSameExpression) {
    struct Case {
        std::string model;
        long n;
        std::vector<double> values;
        std::string result;
    };
    const std::vector<Case> cases = {
        {"a+b/x", 2, {2, -0.5}, "2+(-0.5)/x"},
        {"A+B/X", 2, {2, -0.5}, "2+(-0.5)/X"},
        {"a+b/x+c", 2, {2, -0.5, 99}, "2+(-0.5)/x+0"},  // c is above n: 0, never read
        {"exp(-b/x)-a", 2, {0, 1.25}, "exp(-1.25/x)-0"},
        {"-a(x-b)", 2, {-1.5, 4}, "-(-1.5)(x-4)"},
        {"ab+exp(b)", 2, {1, 3}, "ab+exp(3)"},
        // Mended: a value never runs into a digit, nor takes the exponent form
        // ("E" is the parameter e), nor the locale's decimal comma.
        {"2a+a2", 1, {3}, "2(3)+(3)2"},
        {"a+x", 1, {0.0000001}, "0.0000001+x"},
        {"a*x", 1, {2.5}, "2.5*x"},
        {"c^x+d", 4, {1, 1, 2, 0.5}, "2^x+0.5"},
        {"sin(x)+2.5", 1, {7}, "sin(x)+2.5"},
        {"", 20, std::vector<double>(20, 1), ""},
    };
    for (const Case& c : cases) {
        // Starting from a non-empty text shows the whole result is replaced, so the empty model
        // leaves an empty result.
        std::string result = "old";
        ApplyFittedParameters(c.model, result, c.n, row(c.values));
        EXPECT_EQ(result, c.result) << c.model;
    }
    // n outside 1..20, or a missing element: the result is left as it was.
    for (long n : {0L, -1L, 21L}) {
        std::string result = "kept";
        ApplyFittedParameters("a", result, n, row(std::vector<double>(21, 1)));
        EXPECT_EQ(result, "kept") << n;
    }
    std::string result = "kept";
    // With n = 3 and only two values the read of c throws, and the check at the end shows nothing
    // was written to the result before it.
    EXPECT_THROW(ApplyFittedParameters("a+b+c", result, 3, row({1, 2})), std::out_of_range);
    // Row 1 here has only column 1, so reading b at (1, 2) throws although two elements exist.
    FittedParameters column({1, 2}, {1, 1});  // the values at (k, 1) instead of (1, k)
    EXPECT_THROW(ApplyFittedParameters("a+b", result, 2, column), std::out_of_range);
    EXPECT_EQ(result, "kept");
}

// Each line is a tab, the letter of the parameter's place, a tab, the value and CRLF; only the
// first n values are read, so the 5 in the second call never shows, and 1e-7 takes the form 1E-07.
TEST(ReportFittedParameters, OneLinePerParameterLetteredByPlace) {
    std::vector<std::string> lines;
    auto append = [&lines](const std::string& l) { lines.push_back(l); };
    ReportFittedParameters(3, row({2.5, -0.25, 100}), append);
    EXPECT_EQ(lines, (std::vector<std::string>{"\ta\t2.5\r\n", "\tb\t-0.25\r\n", "\tc\t100\r\n"}));

    lines.clear();
    ReportFittedParameters(2, row({0, 1e-7, 5}), append);
    EXPECT_EQ(lines, (std::vector<std::string>{"\ta\t0\r\n", "\tb\t1E-07\r\n"}));

    for (long n : {0L, -1L, 21L}) {
        lines.clear();
        ReportFittedParameters(n, row(std::vector<double>(21, 1)), append);
        EXPECT_TRUE(lines.empty()) << n;
    }
    // The letters set in exact with every digit that reads back their Double, in the same form.
    lines.clear();
    // Bit k of ExactParams marks parameter k+1: b and c get every digit that reads back their
    // Double, while a, the same Double as b, is cut to 15 digits.
    ReportFittedParameters(3, row({1700000000005.29745, 1700000000005.29745, 1.7e15 + 0.25}), append,
                           formula::ExactParams().set(1).set(2));
    EXPECT_EQ(lines, (std::vector<std::string>{"\ta\t1700000000005.3\r\n", "\tb\t1700000000005.2974\r\n",
                                               "\tc\t1.7000000000000002E+15\r\n"}));
    std::string text;
    // The marking works the same in the model text: a gets all its digits, while b, 0.1 + 0.2 and
    // unmarked, prints as 0.3.
    ApplyFittedParameters("a+b*x", text, 2, row({1700000000005.29745, 0.1 + 0.2}), formula::ExactParams().set(0));
    EXPECT_EQ(text, "1700000000005.2974+0.3*x");

    lines.clear();
    // Twenty parameters are lettered a to t.
    ReportFittedParameters(20, row(std::vector<double>(20, 1)), append);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines.back(), "\tt\t1\r\n");

    // A missing element stops the report after the lines before it.
    lines.clear();
    // Lines go out as each value is read, so the two before the missing c are already appended
    // when the throw comes.
    EXPECT_THROW(ReportFittedParameters(3, row({1, 2}), append), std::out_of_range);
    EXPECT_EQ(lines.size(), 2u);
    // Other rows of the array are not read.
    FittedParameters two({0, 1}, {1, 2});
    // The 9 sits in row 0 and is never printed; a and b come from row 1.
    two.at(0, 1) = 9;
    two.at(1, 1) = 3;
    two.at(1, 2) = 4;
    lines.clear();
    ReportFittedParameters(2, two, append);
    EXPECT_EQ(lines, (std::vector<std::string>{"\ta\t3\r\n", "\tb\t4\r\n"}));
}

// The head puts each independent variable on its own line and writes a line break inside the model
// as two spaces; the tail prints undefined for a NaN or infinite figure and names the method after
// the iteration count.
TEST(NonlinearReport, HeadAndTailAroundTheParameterLines) {
    EXPECT_EQ(NonlinearReportHead("Nonlinear Curve Fitting", {"Time"}, "Count", 'y', "a*(1-exp(-b*x))"),
              "Nonlinear Curve Fitting\r\nIndependent:Time\r\nDependent:  Count\r\n\tModel:\ty=a*(1-exp(-b*x))\r\n");
    EXPECT_EQ(NonlinearReportHead("Surface Fitting", {"u", "w"}, "h", 'z', "a*x+\r\nb*y"),
              "Surface Fitting\r\nIndependent:u\r\nIndependent:w\r\nDependent:  h\r\n\tModel:\tz=a*x+  b*y\r\n");

    solver::FitResult fit;
    fit.rSquared = 0.5;
    fit.residualSumOfSquares = 2e-20;
    fit.residualStdDev = std::nan("");
    fit.iterations = 7;
    EXPECT_EQ(NonlinearReportTail('y', "2+(-0.5)/x", {0.25, std::nan("")}, fit, solver::FitMethod::GaussNewton),
              "\tFitted:\ty=2+(-0.5)/x\r\n"
              "\tse(a)=\t0.25\r\n"
              "\tse(b)=\tundefined\r\n"
              "\tR2=\t0.5\r\n"
              "\tSSR=\t2E-20\r\n"
              "\ts=\tundefined\r\n"
              "\tIterations:\t7 (Gauss-Newton)\r\n"
              "\r\n");
    fit.rSquared = INFINITY;
    EXPECT_NE(NonlinearReportTail('v', "1", {}, fit, solver::FitMethod::LevenbergMarquardt)
                  .find("\tR2=\tundefined\r\n"),
              std::string::npos);
}

// Text is read with spaces dropped, up to the first character that cannot continue a number, then
// the count is rounded half to even: 12.5 gives 12, 13.5 gives 14, and 0.5 gives 0, which is
// refused; 0,001 reads as 0. On refusal both outputs keep their -7.
TEST(IterationOptions, ReadByTheOptionBoxRuleAndRefusedOutOfRange) {
    struct Case {
        std::string count, tolerance;
        std::string message;
        long maxIterations;
        double tol;
    };
    const std::string badCount = "The maximum number of iterations must be between 1 and 100000.";
    const std::string badTol = "The tolerance must be between 1E-15 and 0.5.";
    const std::vector<Case> cases = {
        {"200", "1E-07", "", 200, 1e-7},
        {"12.5", "1e-9", "", 12, 1e-9},
        {"13.5", "0.5", "", 14, 0.5},
        {"1e3", "1E-15", "", 1000, 1e-15},
        {"2 5", " 1e-12", "", 25, 1e-12},
        {"1.5", "0.1x", "", 2, 0.1},
        {"100000", "1e-7", "", 100000, 1e-7},
        {"0", "1e-7", badCount, 0, 0},
        {"0.5", "1e-7", badCount, 0, 0},
        {"-5", "1e-7", badCount, 0, 0},
        {"abc", "1e-7", badCount, 0, 0},
        {"", "1e-7", badCount, 0, 0},
        {"100001", "1e-7", badCount, 0, 0},
        {"4294967297", "1e-7", badCount, 0, 0},
        {"1e400", "1e-7", badCount, 0, 0},
        {"200", "0,001", badTol, 0, 0},
        {"200", "0", badTol, 0, 0},
        {"200", "0.6", badTol, 0, 0},
        {"200", "-1e-7", badTol, 0, 0},
        {"200", "1e-16", badTol, 0, 0},
        {"200", "1e999", badTol, 0, 0},
    };
    for (const Case& c : cases) {
        long count = -7;
        double tol = -7;
        EXPECT_EQ(ReadIterationOptions(c.count, c.tolerance, count, tol), c.message) << c.count << " " << c.tolerance;
        EXPECT_EQ(count, c.message.empty() ? c.maxIterations : -7) << c.count;
        EXPECT_EQ(tol, c.message.empty() ? c.tol : -7) << c.tolerance;
    }
    // Only 1 selects Gauss-Newton; 0 and 2 both give Levenberg-Marquardt, and MakeFitOptions caps
    // a count past the range at 100001.
    EXPECT_EQ(FitMethodOf(1), solver::FitMethod::GaussNewton);
    EXPECT_EQ(FitMethodOf(2), solver::FitMethod::LevenbergMarquardt);
    EXPECT_EQ(FitMethodOf(0), solver::FitMethod::LevenbergMarquardt);
    EXPECT_EQ(MakeFitOptions(1, 5000000000L, 1e-7).maxIterations, 100001);
}

}  // namespace

namespace {

// The last check before a nonlinear fit is reported: a figure beyond the range of numbers
// refuses it by name; undefined figures (NaN where the data do not determine them) pass.
TEST(NonlinearReport, FiguresBeyondTheRangeOfNumbersRefuseTheFit) {
    solver::FitResult good;
    good.parameters = {1, 2};
    good.fittedValues = {1, 2, 3};
    good.standardErrors = {NAN, 0.5};
    good.residualStdDev = NAN;
    good.rSquared = NAN;
    EXPECT_EQ(OutOfRangeFitMessage(good, "ab"), "");
    const std::string tail = " is beyond the range of numbers (1.79769313486232E+308); the values are too large for "
                             "the model.";
    struct Case {
        // Captureless lambdas convert to this plain function pointer.
        void (*spoil)(solver::FitResult&);
        std::string figure;
    };
    const std::vector<Case> cases = {
        {[](solver::FitResult& f) { f.parameters[1] = INFINITY; }, "the fitted parameter b"},
        {[](solver::FitResult& f) { f.parameters[0] = NAN; }, "the fitted parameter a"},
        {[](solver::FitResult& f) { f.fittedValues[2] = -INFINITY; }, "the fitted model at data point 3"},
        {[](solver::FitResult& f) { f.residualSumOfSquares = INFINITY; }, "the residual sum of squares"},
        {[](solver::FitResult& f) { f.residualStdDev = INFINITY; }, "s, the residual standard deviation"},
        {[](solver::FitResult& f) { f.standardErrors[0] = INFINITY; }, "the standard error of a"},
    };
    for (const Case& c : cases) {
        // A fresh copy each time, so each case spoils only its one figure.
        solver::FitResult bad = good;
        c.spoil(bad);
        // A parameter is named by its letter from the string passed in and a data point by its
        // place counting from 1, so fittedValues[2] is data point 3; a NaN parameter is refused,
        // unlike a NaN standard error.
        EXPECT_EQ(OutOfRangeFitMessage(bad, "ab"), "The fit cannot be reported: " + c.figure + tail);
    }
}

}  // namespace
