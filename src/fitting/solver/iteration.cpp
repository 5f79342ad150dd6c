/*
 * Holds the checks each iteration makes in turn, each recording its stop reason and returning
 * false so that the method can return at once. It also holds the failure description, the snapping
 * step and the tolerance split.
 */
#include "fitting/solver/iteration.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace solver {

bool MethodEnd::startIteration(int iter, const FitOptions& options) {
    // iter continues from done + 1, so the limit counts the iterations of earlier runs too.
    if (iter > options.maxIterations) {
        stop(StopReason::IterationLimit);
        return false;
    }
    iterations = iter;
    return true;
}

bool MethodEnd::carryOn(double ssr, const FitOptions& options) {
    if (!options.progress || options.progress(iterations, ssr)) return true;
    stop(StopReason::Cancelled);
    return false;
}

bool MethodEnd::linearise(FitModel& model, Eigen::VectorXd& valuesHere, Eigen::MatrixXd& jacobianHere) {
    const int bad = model.evaluateWithJacobian(params, valuesHere, jacobianHere);
    if (bad < 0) return true;
    failure = describeFailure(model, params, bad);
    stop(StopReason::NoValue);
    return false;
}

ModelFailure describeFailure(FitModel& model, const Eigen::VectorXd& params, int bad) {
    ModelFailure f;
    f.point = bad;
    f.overflow = model.lastFailureOverflowed();
    f.beyondDataScale = model.lastFailureBeyondDataScale();
    Eigen::VectorXd values;
    // Values alone: if they fail too, their point and flags replace the Jacobian's; otherwise only
    // the derivatives lacked a value.
    if (const int undefined = model.evaluate(params, values); undefined >= 0) {
        f.point = undefined;
        f.overflow = model.lastFailureOverflowed();
        f.beyondDataScale = model.lastFailureBeyondDataScale();
    } else {
        f.derivative = true;
    }
    return f;
}

void stepTo(const Eigen::VectorXd& x, const Eigen::VectorXd& step, Eigen::VectorXd& to) {
    to = x + step;
    const double eps = std::numeric_limits<double>::epsilon();
    for (Eigen::Index j = 0; j < to.size(); ++j)
        if (to(j) != 0 && std::abs(to(j)) <= 4 * eps * std::abs(step(j))) to(j) = 0;
}

Eigen::VectorXd stepTo(const Eigen::VectorXd& x, const Eigen::VectorXd& step) {
    Eigen::VectorXd to;
    stepTo(x, step, to);
    return to;
}

// With kRefinedStep at 1e-9, a user tolerance of 1e-12 gives the methods 1e-9 and the refinement
// 1e-12; a tolerance of 1e-6 gives them 1e-6 and 1e-9.
double methodTolerance(const FitOptions& options) { return std::max(options.tolerance, kRefinedStep); }

double refinedTolerance(const FitOptions& options) { return std::min(options.tolerance, kRefinedStep); }

}  // namespace solver
