// The nonlinear fit of typed models: checks of the request, curves, surfaces and volumes.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fitting/solver/nonlinear_fit.h"
#include "compile_model.h"

namespace {

using solver::FitMethod;
using solver::FitStatus;
using solver::NonlinearFitRequest;

// Builds a one-variable request over six x values from 0.5 to 3, with observed values close to e^x
// (e.g. 20.1 at x = 3), so a fit of a*exp(b*x) lands near a = 1, b = 1; every other field keeps
// its default.
NonlinearFitRequest curve(const std::string& model, std::vector<solver::ParameterStart> params) {
    NonlinearFitRequest req;
    req.model = compileModel(model);
    req.parameters = std::move(params);
    req.columns = {{0.5, 1, 1.5, 2, 2.5, 3}};
    req.observed = {1.6, 2.7, 4.5, 7.4, 12.2, 20.1};
    return req;
}

// Each case pairs a request with the status and the exact message it must produce; messages are
// compared whole, so any change of wording fails here.
TEST(NonlinearFit, BadRequestsGetAClearMessage) {
    struct Case {
        NonlinearFitRequest req;
        FitStatus status;
        const char* message;
    };
    std::vector<Case> cases;
    auto add = [&](NonlinearFitRequest r, FitStatus s, const char* m) { cases.push_back({std::move(r), s, m}); };
    // Starts from a request that would otherwise pass, then clears the model, so only the
    // missing-model check can fire.
    NonlinearFitRequest empty = curve("a*x", {{'a', 1}});
    empty.model = formula::Program{};
    add(empty, FitStatus::BadInput, "Please enter a model first.");
    add(curve("a*exp(b*y)", {{'a', 1}, {'b', 1}}), FitStatus::BadInput,
        "The model uses the variable y, which this fit does not have.");
    add(curve("a*rnd(x)", {{'a', 1}}), FitStatus::BadInput,
        "The model uses RND: a fit needs a model whose value does not change from call to call.");
    add(curve("a*exp(b*x)", {{'a', 1}, {'b', 1}, {'c', 1}}), FitStatus::BadInput,
        "The parameter c is not used by the model.");
    add(curve("a*exp(b*x)+c", {{'a', 1}, {'b', 1}}), FitStatus::BadInput,
        "The model uses the parameter c, which has no starting value.");
    // Parameter names are matched without regard to case, so 'a' and 'A' count as one name listed
    // twice.
    add(curve("a*exp(b*x)", {{'a', 1}, {'A', 1}, {'b', 1}}), FitStatus::BadInput, "The parameter a is listed twice.");
    add(curve("a*exp(b*x)", {{'a', 1}, {'u', 1}}), FitStatus::BadInput,
        "The parameter names must be letters from a to t.");
    add(curve("a*exp(b*x)", {}), FitStatus::BadInput, "Please enter the parameters and their starting values first.");
    // A non-finite starting value is refused before any evaluation.
    add(curve("a*exp(b*x)", {{'a', 1}, {'b', NAN}}), FitStatus::BadInput,
        "The starting value of parameter b is not a finite number.");
    // One fewer observation than x values: lengths are checked across the columns and the observed
    // values together.
    NonlinearFitRequest shortY = curve("a*exp(b*x)", {{'a', 1}, {'b', 1}});
    shortY.observed.pop_back();
    add(shortY, FitStatus::BadInput, "The data columns have different lengths.");
    NonlinearFitRequest nanX = curve("a*exp(b*x)", {{'a', 1}, {'b', 1}});
    // The bad value sits at index 4 and is reported as data point 5: the message counts points
    // from 1.
    nanX.columns[0][4] = INFINITY;
    add(nanX, FitStatus::BadInput, "The data hold a value that is not a finite number (data point 5).");
    // Seven parameters against the six points of the curve are refused before fitting.
    add(curve("a+b*x+c*x^2+d*x^3+e*x^4+f*x^5+g*x^6",
              {{'a', 1}, {'b', 1}, {'c', 1}, {'d', 1}, {'e', 1}, {'f', 1}, {'g', 1}}),
        FitStatus::BadInput, "There are fewer data points (6) than parameters (7).");
    NonlinearFitRequest zeroIterations = curve("a*exp(b*x)", {{'a', 1}, {'b', 1}});
    // 0 lies below the accepted range of 1 to 100000.
    zeroIterations.options.maxIterations = 0;
    add(zeroIterations, FitStatus::BadInput, "The maximum number of iterations must be between 1 and 100000.");
    // At b = 1 the first point gives log(0.5 - 1), so the fit stops at the start with its own
    // status, naming the first point where the value fails.
    add(curve("a*log(x-b)", {{'a', 1}, {'b', 1}}), FitStatus::UndefinedAtStart,
        "The model has no value at the starting values (data point 1, x = 0.5).");
    // x^b at a negative x has a value for a whole b but no derivative by b, nor a value beside it
    // to take a difference of.
    NonlinearFitRequest negativeBase = curve("a*x^b", {{'a', 1}, {'b', 2}});
    negativeBase.columns[0][0] = -1;
    // Unlike the checks above, this one is reported as NotConverged rather than BadInput: the
    // model has values, only its derivatives fail.
    add(negativeBase, FitStatus::NotConverged,
        "The derivatives of the model have no value at the starting values (data point 1, x = -1), and the model "
        "has no value beside them.");
    // Two variables are declared while the request still holds a single column of data.
    NonlinearFitRequest twoVars = curve("a*x*y", {{'a', 1}});
    twoVars.variables = 2;
    add(twoVars, FitStatus::BadInput, "Please select variables first.");

    // The expected message is streamed with the status check, so a wrong status names its case.
    for (const Case& c : cases) {
        const solver::FitResult r = solver::fitNonlinear(c.req);
        EXPECT_EQ(r.status, c.status) << c.message;
        EXPECT_EQ(r.message, c.message);
    }
}

// The model writes A in upper case and the parameters are listed b first; the results follow the
// order of the list, not the model.
TEST(NonlinearFit, CurveWithParametersInAnyCaseAndOrder) {
    NonlinearFitRequest req = curve("A*exp(b*x)", {{'b', 0.5}, {'A', 1}});
    for (FitMethod m : {FitMethod::GaussNewton, FitMethod::LevenbergMarquardt}) {
        req.options.method = m;
        const solver::FitResult r = solver::fitNonlinear(req);
        ASSERT_EQ(r.status, FitStatus::Converged) << r.message;
        EXPECT_NEAR(r.parameters[0], 1.0, 0.02);  // b, as listed first
        EXPECT_NEAR(r.parameters[1], 1.0, 0.05);  // a
        EXPECT_GT(r.rSquared, 0.999);
    }
    // a at 0 leaves b without effect at the start: both methods step in a first.
    req.parameters = {{'a', 0}, {'b', 1}};
    // Only a is checked here: with a at 0 the start gives no slope in b, and the fit must still
    // move both.
    for (FitMethod m : {FitMethod::GaussNewton, FitMethod::LevenbergMarquardt}) {
        req.options.method = m;
        const solver::FitResult r = solver::fitNonlinear(req);
        ASSERT_EQ(r.status, FitStatus::Converged) << r.message;
        EXPECT_NEAR(r.parameters[0], 1.0, 0.05);
    }
}

// Exact data from known parameters in two and three variables: recovered to 1e-10.
TEST(NonlinearFit, SurfaceAndVolumeRecoverExactParameters) {
    NonlinearFitRequest surface;
    // The data below come from a = 2.5, b = 1.7, c = 0.4 and d = 1.1, the model's minus sign
    // matching the -1.1*x*y of the data.
    surface.model = compileModel("a*exp(-b*x) + c*y^2 - d*x*y");
    surface.variables = 2;
    surface.parameters = {{'a', 1}, {'b', 1}, {'c', 1}, {'d', 0}};
    surface.columns.assign(2, {});
    NonlinearFitRequest volume;
    volume.model = compileModel("a*sin(b*x) + c*y*z + d/(1+z^2)");
    volume.variables = 3;
    volume.parameters = {{'a', 1.5}, {'b', 1.2}, {'c', 0}, {'d', 1}};
    volume.columns.assign(3, {});
    // A 6 by 5 grid gives 30 points; z = 0.3*(i - j) runs from -1.2 to 1.5, so the volume's points
    // differ in all three variables.
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 5; ++j) {
            const double x = 0.2 * i, y = -1 + 0.5 * j, z = 0.3 * (i - j);
            surface.columns[0].push_back(x);
            surface.columns[1].push_back(y);
            surface.observed.push_back(2.5 * std::exp(-1.7 * x) + 0.4 * y * y - 1.1 * x * y);
            volume.columns[0].push_back(x);
            volume.columns[1].push_back(y);
            volume.columns[2].push_back(z);
            volume.observed.push_back(2 * std::sin(0.9 * x) + 0.3 * y * z + 1.5 / (1 + z * z));
        }
    // The tight tolerance lets exact data yield the parameters to a relative 1e-10, as checked
    // below.
    surface.options.tolerance = volume.options.tolerance = 1e-12;
    const solver::FitResult s = solver::fitNonlinear(surface);
    ASSERT_EQ(s.status, FitStatus::Converged) << s.message;
    const double sTrue[] = {2.5, 1.7, 0.4, 1.1};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(s.parameters[k], sTrue[k], 1e-10 * sTrue[k]);
    const solver::FitResult v = solver::fitNonlinear(volume);
    ASSERT_EQ(v.status, FitStatus::Converged) << v.message;
    const double vTrue[] = {2, 0.9, 0.3, 1.5};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(v.parameters[k], vTrue[k], 1e-10 * vTrue[k]);

    // A surface model may not use z.
    surface.model = compileModel("a*z + b + c + d");
    // The same request that fitted as a surface is refused once its model uses z, so the allowed
    // variables follow the variables field.
    EXPECT_EQ(solver::fitNonlinear(surface).message, "The model uses the variable z, which this fit does not have.");
}

}  // namespace
