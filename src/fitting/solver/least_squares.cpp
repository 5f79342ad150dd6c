#include "fitting/solver/least_squares.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <new>
#include <string>

#include "fitting/solver/fit_end.h"
#include "fitting/solver/fit_statistics.h"
#include "fitting/solver/iteration.h"
#include "fitting/solver/scaled_qr.h"
#include "fitting/solver/scaled_model.h"
#include "fitting/solver/stable_norm.h"

namespace solver {

const char* statusName(FitStatus status) {
    switch (status) {
    case FitStatus::Converged: return "converged";
    case FitStatus::NotConverged: return "not converged";
    case FitStatus::Singular: return "singular";
    case FitStatus::UndefinedAtStart: return "undefined at the starting values";
    case FitStatus::BadInput: return "bad input";
    case FitStatus::Cancelled: return "cancelled";
    }
    return "unknown";
}

std::string checkOptions(const FitOptions& options) {
    if (options.method != FitMethod::GaussNewton && options.method != FitMethod::LevenbergMarquardt)
        return "The fitting method must be Gauss-Newton or Levenberg-Marquardt.";
    if (options.maxIterations < kMinIterations || options.maxIterations > kMaxIterations)
        return "The maximum number of iterations must be between 1 and 100000.";
    if (!(options.tolerance >= kMinTolerance && options.tolerance <= kMaxTolerance))
        return "The tolerance must be between 1E-15 and 0.5.";
    return {};
}

namespace {

FitResult badInput(std::string message, const std::vector<double>& start) {
    FitResult r;
    r.status = FitStatus::BadInput;
    r.message = std::move(message);
    r.parameters = start;
    return r;
}

std::string checkInput(const FitModel& model, const std::vector<double>& observed,
                       const std::vector<double>& start, const FitOptions& options) {
    const int n = model.parameterCount();
    const int m = model.pointCount();
    if (n < 1 || n > kMaxParameters) return "A fit needs 1 to 20 parameters.";
    if (static_cast<int>(start.size()) != n) return "Every parameter needs one starting value.";
    if (std::string s = checkOptions(options); !s.empty()) return s;
    if (static_cast<int>(observed.size()) != m) return "The data columns have different lengths.";
    if (m < n)
        return "There are fewer data points (" + std::to_string(m) + ") than parameters (" +
               std::to_string(n) + ").";
    for (int i = 0; i < m; ++i)
        if (!std::isfinite(observed[i]))
            return "The data hold a value that is not a finite number (" + model.describePoint(i) + ").";
    for (int j = 0; j < n; ++j)
        if (!std::isfinite(start[j]))
            return "The starting value of parameter " + std::to_string(j + 1) + " is not a finite number.";
    return {};
}

// Ends that another road from the same start may not share: not a minimum, a cancel, a start
// without a value, or parameters that the model leaves free wherever it was probed.
bool triesTheOtherMethod(EndKind kind) {
    return kind != EndKind::Converged && kind != EndKind::Cancelled && kind != EndKind::UndefinedAtStart &&
           kind != EndKind::UndeterminedEverywhere;
}

// How much an end tells of the fit: a minimum, or the user's cancel, most; a minimum at which the
// data leave parameters free, less; any other end nothing.
int worth(EndKind kind) {
    switch (kind) {
        case EndKind::Converged:
        case EndKind::Cancelled: return 2;
        case EndKind::UndeterminedByData: return 1;
        default: return 0;
    }
}

FitResult run(FitModel& model, const std::vector<double>& observedIn, const std::vector<double>& startIn,
              const FitOptions& options) {
    if (std::string s = checkInput(model, observedIn, startIn, options); !s.empty())
        return badInput(std::move(s), startIn);
    const int n = model.parameterCount();
    const int m = model.pointCount();
    const Eigen::VectorXd observed = Eigen::Map<const Eigen::VectorXd>(observedIn.data(), m);
    const Eigen::VectorXd start = Eigen::Map<const Eigen::VectorXd>(startIn.data(), n);

    // The methods iterate on the data divided by their scale (and the model with them).
    const double scale = powerOfTwoScale(observed);
    ScaledModel scaledModel(model, scale);
    const Eigen::VectorXd scaledObserved = observed / scale;
    // Whoever watches the progress sees the sum of squares of the data as given.
    FitOptions scaledOptions = options;
    if (options.progress)
        scaledOptions.progress = [&options, scale](int iteration, double ssr) {
            return options.progress(iteration, ssr * scale * scale);
        };
    // A method's run, and where it stopped by its own test or for want of a lower step, the
    // refinement: its Gauss-Newton steps, taken from the Jacobian, go on where the sum of squares
    // can no longer tell a lower point from its rounding.
    auto iterate = [&](FitMethod method, const Eigen::VectorXd& from, int done) {
        MethodEnd end = method == FitMethod::GaussNewton
                            ? runGaussNewton(scaledModel, scaledObserved, from, scaledOptions, done)
                            : runLevenbergMarquardt(scaledModel, scaledObserved, from, scaledOptions, done);
        if (end.reason == StopReason::StepTest || end.reason == StopReason::NoLowerStep)
            refineConverged(scaledModel, scaledObserved, scaledOptions, end);
        return end;
    };
    // One method's road from the start: every end goes through the gate, and where a step still
    // lowers the sum of squares, the method goes on from the lower point.
    struct Road {
        MethodEnd end;
        FitEnd verdict;
    };
    auto travel = [&](FitMethod method) {
        EndGate gate(scaledModel, scaledObserved, start, options);
        Road road{iterate(method, start, 0), {}};
        road.verdict = gate.judge(road.end);
        while (road.verdict.kind == EndKind::GoOn) {
            // No iteration left to go on with: the lower point stands at the limit (a MethodEnd's
            // reason until a method gives another), and the gate judges it as any point there.
            road.end = road.end.iterations + 1 > options.maxIterations
                           ? MethodEnd(road.verdict.lower, road.end.iterations)
                           : iterate(method, road.verdict.lower, road.end.iterations + 1);
            road.verdict = gate.judge(road.end);
        }
        return road;
    };
    // Where the chosen method ends without a minimum, the other tries from the same start:
    // Levenberg-Marquardt's region can crawl along a curved valley that Gauss-Newton's halvings
    // cross, and Gauss-Newton's full steps can leap where the region keeps Levenberg-Marquardt
    // near. Its end is taken only where it tells more: a minimum (or the user cancelled it), or a
    // minimum at which the data leave parameters free where the chosen method reached none;
    // otherwise the chosen method's end and message stand.
    Road road = travel(options.method);
    if (triesTheOtherMethod(road.verdict.kind)) {
        Road other = travel(options.method == FitMethod::GaussNewton ? FitMethod::LevenbergMarquardt
                                                                     : FitMethod::GaussNewton);
        if (worth(other.verdict.kind) > worth(road.verdict.kind)) road = std::move(other);
    }
    MethodEnd& end = road.end;
    FitEnd& verdict = road.verdict;

    FitResult result;
    result.status = verdict.status;
    result.message = std::move(verdict.message);
    result.parameters = startIn;
    if (verdict.kind == EndKind::Cancelled || verdict.kind == EndKind::UndefinedAtStart ||
        (verdict.kind == EndKind::NoValue && end.params == start))
        return result;
    result.iterations = end.iterations;
    result.parameters.assign(end.params.data(), end.params.data() + n);

    // The statistics at the point, from the gate's evidence where it took it.
    Eigen::VectorXd values;
    Eigen::MatrixXd jac;
    std::shared_ptr<const ScaledQR> factors = std::move(verdict.factors);
    bool defined = true;
    if (verdict.jacobian.size() > 0) {
        values = std::move(verdict.values);
        jac = std::move(verdict.jacobian);
    } else {
        defined = scaledModel.evaluateWithJacobian(end.params, values, jac) < 0;
        if (!defined) scaledModel.evaluate(end.params, values);
        factors.reset();
    }
    // Back to the data's own scale (exactly: the scale is a power of two).
    fillGoodnessOfFit(result, observed, values * scale, n);
    Eigen::VectorXd roots = Eigen::VectorXd::Constant(n, std::nan(""));
    if (defined) {
        if (!factors) factors = std::make_shared<const ScaledQR>(jac);
        if (inverseNormalRoots(*factors, roots)) roots /= scale;
    }
    fillStandardErrors(result, roots);
    return result;
}

}  // namespace

FitResult fitLeastSquares(FitModel& model, const std::vector<double>& observed,
                          const std::vector<double>& start, const FitOptions& options) {
    try {
        return run(model, observed, start, options);
    } catch (const std::bad_alloc&) {
        return badInput("The fit needs more memory than is available.", start);
    } catch (const std::exception& e) {
        return badInput(std::string("The fit failed: ") + e.what(), start);
    } catch (...) {
        return badInput("The fit failed.", start);
    }
}

}  // namespace solver
