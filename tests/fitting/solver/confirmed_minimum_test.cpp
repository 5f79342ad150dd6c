// A fit is reported converged only where no step from the point it returns lowers the sum of
// squares beyond its rounding. The cases: parameters whose last bit moves the model far more than
// the others' (a peak's centre at 2.46E6 .. 1.7E15, a frequency of 1E15), plateaus where the
// model has no effect on the data, steps steeper than the data's spacing, and refusals that must
// claim only what is true. The minimum is the generating values (exact data) or a Gauss-Newton in
// long double (long_double_reference.h), which shares nothing with the solver but the data.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fitting/solver/nonlinear_fit.h"
#include "compile_model.h"
#include "long_double_reference.h"
#include "sampled_fit.h"

namespace {

using reference::Real;
using solver::FitMethod;
using solver::FitStatus;
using Starts = std::vector<solver::ParameterStart>;

using namespace sampled;

// a exp(-((x - c) / b)^2) + d, parameters in the order a, b, c, d; (x - c) formed in double first,
// as the model's text forms it, so that the reference sees the same arguments.
const reference::Model kPeak{
    [](const std::vector<Real>& p, Real x) {
        const Real u = (x - p[2]) / p[1];
        return p[0] * std::exp(-u * u) + p[3];
    },
    [](const std::vector<Real>& p, Real x, Real* g) {
        const Real u = (x - p[2]) / p[1], e = std::exp(-u * u);
        g[0] = e, g[1] = 2 * p[0] * e * u * u / p[1], g[2] = 2 * p[0] * e * u / p[1], g[3] = 1;
    }};

auto peakAt(double height, double centre, double width, double base) {
    return [=](double x) { return height * std::exp(-((x - centre) / width) * ((x - centre) / width)) + base; };
}

// Parameters whose last bit moves the model by far more than the others' do: the fit ends at the
// long-double minimum, within the resolution of doubles there, with both methods.
TEST(ConfirmedMinimum, CoarseParametersExcuseNoOtherParameter) {
    const char* const model = "a*exp(-((x-c)/b)^2)+d";
    const double julian = 2460000.8641975229, pulse = 1.7e15 + 3.25, micro = 1700000000000086.5, unix = 1.7e9 + 0.37;
    std::vector<double> quarters;
    for (int k = -40; k <= 40; ++k) quarters.push_back(1.7e15 + 0.25 * k);
    struct Case {
        const char* what;
        Data data;
        Starts start;
        std::vector<Real> truth;  // a, b, c, d: where the reference starts
    };
    const Case cases[] = {
        {"Julian dates", sample(evenly(41, julian - 3, julian + 3), peakAt(10, julian, 1, 1)),
         {{'a', 11}, {'b', 1.1}, {'c', julian + 0.25}, {'d', 0.8}}, {10, 1, julian, 1}},
        {"a microsecond pulse", sample(quarters, peakAt(10, pulse, 2, 1)),
         {{'a', 8}, {'b', 2.5}, {'c', pulse}, {'d', 0}}, {10, 2, pulse, 1}},
        {"microseconds since 1970", sample(evenly(41, micro - 300, micro + 300), peakAt(10, micro, 100, 1)),
         {{'a', 10}, {'b', 130}, {'c', micro}, {'d', 1}}, {10, 100, micro, 1}},
        {"Unix seconds, noise 1E-6", sample(evenly(41, unix - 3, unix + 3), peakAt(10, unix, 1, 1), 1e-6),
         {{'a', 10.5}, {'b', 0.9}, {'c', unix + 0.1}, {'d', 1.2}}, {10, 1, unix, 1}},
    };
    for (const Case& c : cases) {
        const reference::Fit best = reference::fit(kPeak, c.data.x, c.data.y, c.truth);
        ASSERT_TRUE(best.converged) << c.what;
        const Real bound = reference::doubleMinimumBound(kPeak, c.data.x, c.data.y, best.params);
        for (FitMethod method : kMethods) {
            const solver::FitResult r = fit(model, c.data, c.start, method);
            SCOPED_TRACE(std::string(c.what) + ", " + methodName(method) + ": " + r.message);
            ASSERT_EQ(r.status, FitStatus::Converged);
            const std::vector<Real> reached(r.parameters.begin(), r.parameters.end());
            EXPECT_LE(reference::ssr(kPeak, c.data.x, c.data.y, reached), bound);
        }
    }

    // The frequency's last bit turns the argument by radians: the amplitude is still the fit's.
    const Data sine = sample(evenly(50, 10, 100), [](double x) { return 2 * std::sin(1e15 * x); });
    for (FitMethod method : kMethods) {
        const solver::FitResult r = fit("a*sin(b*x)", sine, {{'a', 1}, {'b', 1e15}}, method);
        SCOPED_TRACE(std::string("sine at 1E15, ") + methodName(method) + ": " + r.message);
        ASSERT_EQ(r.status, FitStatus::Converged);
        EXPECT_NEAR(r.parameters[0], 2, 1e-12);
        EXPECT_LE(r.residualSumOfSquares, 1e-24);
    }
}

// a / (1 + exp(-(x - c) / b)) + d, parameters in the order a, b, c, d.
const reference::Model kStep{
    [](const std::vector<Real>& p, Real x) { return p[0] / (1 + std::exp(-(x - p[2]) / p[1])) + p[3]; },
    [](const std::vector<Real>& p, Real x, Real* g) {
        const Real e = std::exp(-(x - p[2]) / p[1]), q = 1 / (1 + e);
        g[0] = q, g[1] = -p[0] * q * q * e * (x - p[2]) / (p[1] * p[1]), g[2] = -p[0] * q * q * e / p[1], g[3] = 1;
    }};

// A centre at 1.7E9 whose best double is reached before the others are at their best given it
// (Gauss-Newton's steps then rock the others to and fro; the centre rounds back each time), or
// whose best double is its neighbour: the fit ends at the best point of doubles all the same.
TEST(ConfirmedMinimum, TheOthersStandAtTheirBestGivenACoarseParameter) {
    const std::vector<Real> truths[] = {{4.3640344497882406, 0.9827666733730358, 1700000001.4346688, -0.26649055296071078},
                                        {4.8480766033446265, 0.91664500894169199, 1699999998.7602303, -0.48376673543073556},
                                        {3.0954621549720489, 1.2333177495281815, 1700000001.1064043, -1.0149645100295464}};
    for (const std::vector<Real>& t : truths) {
        const double a = double(t[0]), b = double(t[1]), c = double(t[2]), d = double(t[3]);
        const Data data = sample(evenly(49, 1.7e9 - 6, 1.7e9 + 6), [&](double x) { return a / (1 + std::exp(-(x - c) / b)) + d; }, 1e-6);
        const reference::Fit best = reference::fit(kStep, data.x, data.y, t);
        ASSERT_TRUE(best.converged);
        const Real bound = reference::doubleMinimumBound(kStep, data.x, data.y, best.params);
        for (FitMethod method : kMethods) {
            const solver::FitResult r = fit("a/(1+exp(-(x-c)/b))+d", data, {{'a', a * 1.1}, {'b', b * 0.9}, {'c', c + 0.3}, {'d', d + 0.4}}, method);
            SCOPED_TRACE(std::string("a step at ") + std::to_string(c) + ", " + methodName(method) + ": " + r.message);
            ASSERT_EQ(r.status, FitStatus::Converged);
            const std::vector<Real> reached(r.parameters.begin(), r.parameters.end());
            EXPECT_LE(reference::ssr(kStep, data.x, data.y, reached), bound);
        }
    }
}

// Where the model has no effect on the data (near 0 over all of them, or a constant where they
// vary), the point is no minimum: the fit asks for other starting values, or goes on from there to
// the data's own peak.
TEST(ConfirmedMinimum, PlateausAreNoMinimum) {
    const Data peak = sample(evenly(51, 0, 10), peakAt(2.5, 3, 0.8, 0));
    struct Case {
        const char* what;
        const char* model;
        Data data;
        Starts start;
    };
    const Case cases[] = {
        {"a peak started beside the data's", "a*exp(-((x-b)/c)^2)", peak, {{'a', 1.17708}, {'b', 6.43145}, {'c', 0.20566}}},
        {"a peak started off the data", "a*exp(-((x-b)/c)^2)", peak, {{'a', 1}, {'b', 40}, {'c', 1}}},
    };
    for (const Case& c : cases)
        for (FitMethod method : kMethods) {
            const solver::FitResult r = fit(c.model, c.data, c.start, method);
            SCOPED_TRACE(std::string(c.what) + ", " + methodName(method) + ": " + r.message);
            if (r.converged())
                EXPECT_LE(r.residualSumOfSquares, 1e-20)
                    << "a = " << r.parameters[0] << ", b = " << r.parameters[1] << ", c = " << r.parameters[2];
            else
                EXPECT_NE(r.message.find("please try other starting values"), std::string::npos);
        }
}

// Fits that stop where a step would still lower the sum of squares far beyond its rounding: a step
// steeper than the data's spacing, next to exp's overflow; terms that cancel exactly. Each reaches
// the minimum or is refused (asking for other starting values, or out of iterations); none is
// reported converged elsewhere.
TEST(ConfirmedMinimum, NoConvergedAwayFromTheMinimum) {
    const Data step = sample(evenly(50, 0, 10), [](double x) { return 3 / (1 + std::exp(-(x - 4.03) / 0.01)) + 0.2; });
    const Data decay = sample(evenly(30, 0, 1), [](double x) { return 3 * std::exp(-0.5 * x) + 1; });
    struct Case {
        const char* what;
        const char* model;
        Data data;
        Starts start;
        double minimum;  // the least sum of squares: the data are exact
    };
    const Case cases[] = {
        {"a steep step", "a/(1+exp(-(x-b)/c))+d", step, {{'a', 1}, {'b', 3.5}, {'c', 0.005}, {'d', 0.5}}, 0},
        {"cancelling terms", "a*exp(-b*x)+c+exp(30*x)-exp(30*x)", decay, {{'a', 0.1}, {'b', 2}, {'c', 5}}, 0},
    };
    for (const Case& c : cases)
        for (FitMethod method : kMethods) {
            const solver::FitResult r = fit(c.model, c.data, c.start, method);
            SCOPED_TRACE(std::string(c.what) + ", " + methodName(method) + ": " + r.message);
            if (r.converged()) {
                EXPECT_LE(r.residualSumOfSquares, 1e-20);
            } else {
                const bool asks = r.message.find("please try other starting values") != std::string::npos;
                EXPECT_TRUE(asks || r.message.find("did not converge within") != std::string::npos);
            }
        }
}

// "Whatever the parameters' values" only where no start mends it; a message names the method that
// ran.
TEST(ConfirmedMinimum, RefusalsClaimOnlyWhatIsTrue) {
    const Data transient = sample(evenly(101, 2460000, 2460100),
                                  [](double x) { return 10 + std::exp(-((x - 2460050) / 5) * ((x - 2460050) / 5)) + 1e-9 * std::sin(7 * x); });
    const Starts poorStarts[] = {{{'a', 1}, {'b', 1}, {'c', 1}, {'d', 1}}, {{'a', 1}, {'b', 2460200}, {'c', 5}, {'d', 10}}};
    for (const Starts& start : poorStarts)
        for (FitMethod method : kMethods) {
            const solver::FitResult r = fit("a*exp(-((x-b)/c)^2)+d", transient, start, method);
            SCOPED_TRACE(std::string("transient, ") + methodName(method) + ": " + r.message);
            EXPECT_EQ(r.message.find("whatever the parameters' values"), std::string::npos);
            if (!r.converged()) {
                EXPECT_NE(r.message.find("please try other starting values"), std::string::npos);
            }
        }

    // A bump on a tilted plane near (50000, 30000).
    std::vector<double> xs, ys, zs;
    for (double u : evenly(12, 49997, 50003))
        for (double v : evenly(12, 29997, 30003)) {
            xs.push_back(u);
            ys.push_back(v);
            zs.push_back(1 + 0.2 * (u - 50000) - 0.1 * (v - 30000) +
                         2.5 * std::exp(-((u - 50000.5) * (u - 50000.5) + (v - 30001) * (v - 30001)) / 1.5));
        }
    for (FitMethod method : kMethods) {
        solver::NonlinearFitRequest req;
        req.model = compileModel("a+b*(x-50000)+c*(y-30000)+d*exp(-((x-f)^2+(y-g)^2)/h)");
        req.variables = 2;
        req.columns = {xs, ys};
        req.observed = zs;
        req.parameters = {{'a', 38.77}, {'b', -0.951}, {'c', 0.118}, {'d', 50.01}, {'f', 50002.19}, {'g', 30001.79}, {'h', -0.174}};
        req.options.method = method;
        const solver::FitResult r = solver::fitNonlinear(req);
        SCOPED_TRACE(std::string("bump on a plane, ") + methodName(method) + ": " + r.message);
        EXPECT_EQ(r.message.find("whatever the parameters' values"), std::string::npos);
    }

    // Three decays started with two equal rates: Levenberg-Marquardt ends where two rates have met.
    const Data decays = sample(evenly(60, 0, 14.75), [](double x) {
        return 5 * std::exp(-2 * x) + 3 * std::exp(-0.5 * x) + std::exp(-0.05 * x);
    });
    const solver::FitResult lm =
        fit("a*exp(-b*x)+c*exp(-d*x)+f*exp(-g*x)", decays,
            {{'a', 1.1720952347165026}, {'b', 0.35255843987208629}, {'c', 0.4519965810839095},
             {'d', 0.14958665702481663}, {'f', 1.9294531947201867}, {'g', 0.14958665702481663}},
            FitMethod::LevenbergMarquardt);
    SCOPED_TRACE(lm.message);
    if (!lm.converged()) {
        EXPECT_EQ(lm.message.find("Gauss-Newton"), std::string::npos);
        EXPECT_NE(lm.message.find("please try other starting values"), std::string::npos);
    }
}

}  // namespace
