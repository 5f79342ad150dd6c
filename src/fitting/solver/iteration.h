#pragma once
// What a method hands back: the point it reached and why it stopped there. The methods only
// iterate; the end gate (fit_end.h) turns every stop into the fit's status and message.
#include <limits>
#include <memory>

#include <Eigen/Core>

#include "fitting/solver/anderson_mixing.h"
#include "fitting/solver/fit_model.h"
#include "fitting/solver/fit_result.h"
#include "fitting/solver/scaled_qr.h"

namespace solver {

enum class StopReason {
    StepTest,        // its own test held: a small step, or a small reduction of the sum of squares,
                     // where the residuals are orthogonal to the columns within the tolerance
    NoLowerStep,     // no step it tried lowered the sum of squares beyond its rounding
    IterationLimit,  // the limit came first
    NoValue,         // the model, or its derivatives even by differences, have no value at the point
    Cancelled,       // the progress hook asked to stop
};

// Where the model had no value (with NoValue).
struct ModelFailure {
    int point = -1;                // 0-based
    bool derivative = false;       // the values have one, the derivatives none
    bool overflow = false;         // beyond the range of numbers rather than outside the domain
    bool beyondDataScale = false;  // so many powers of ten beyond the data that their ratio is
};

struct MethodEnd {
    // done: the iterations already counted before these (by an earlier run of a method).
    explicit MethodEnd(const Eigen::VectorXd& start, int done = 0) : params(start), iterations(done) {}

    StopReason reason = StopReason::IterationLimit;
    Eigen::VectorXd params;  // the point reached: the last accepted one
    int iterations = 0;
    ModelFailure failure;

    // The model's values and Jacobian at params where the method has them (otherwise empty), and
    // the factors of that Jacobian where it took them.
    Eigen::VectorXd values;
    Eigen::MatrixXd jacobian;
    std::shared_ptr<const ScaledQR> factors;

    // For the refinement after the method's own test: its last Gauss-Newton iterate (a point and
    // the full step from it), for mixing, and |J step| of its last accepted step when that was a
    // full Gauss-Newton step taken whole (plain), which with the next one tells the rate at which
    // the steps shrink.
    AndersonMixing mixing;
    struct {
        double change = std::numeric_limits<double>::infinity();
        bool plain = false;
    } lastStep;

    // Stops for the reason given (moved, to be returned).
    MethodEnd&& stop(StopReason r) {
        reason = r;
        return std::move(*this);
    }
    // Stops at params, whose values and Jacobian these are.
    MethodEnd&& stopWith(StopReason r, const Eigen::VectorXd& valuesHere, const Eigen::MatrixXd& jacobianHere) {
        values = valuesHere;
        jacobian = jacobianHere;
        return stop(r);
    }
    // Counts iteration iter; false, stopped at the limit, past it.
    bool startIteration(int iter, const FitOptions& options);
    // Hands the iteration and the sum of squares at params to options.progress; false, stopped
    // as cancelled, when it asks to stop.
    bool carryOn(double ssr, const FitOptions& options);
    // Values and Jacobian at params; false, stopped for want of a value (failure says where and
    // which), where the model has none.
    bool linearise(FitModel& model, Eigen::VectorXd& valuesHere, Eigen::MatrixXd& jacobianHere);
};

// Where the model has no value at params (evaluateWithJacobian failed at point bad): whether the
// values or only the derivatives, and whether beyond the range of numbers.
ModelFailure describeFailure(FitModel& model, const Eigen::VectorXd& params, int bad);

// x + step, where a parameter that the step cancels to within the step's own rounding (a few of
// its last bits) becomes exactly 0: the step to a parameter whose best value is 0 (a linear
// coefficient, an offset) otherwise leaves the last bits of its size, and each further step
// only the last bits of those.
Eigen::VectorXd stepTo(const Eigen::VectorXd& x, const Eigen::VectorXd& step);
// The same into `to` (which must not be x or step), reusing its storage.
void stepTo(const Eigen::VectorXd& x, const Eigen::VectorXd& step, Eigen::VectorXd& to);

// The vectors an iteration works in, for m points and n parameters.
struct Workspace {
    Workspace(Eigen::Index m, Eigen::Index n) : values(m), trialValues(m), jacobian(m, n) {}
    Eigen::VectorXd values, trialValues;
    Eigen::MatrixXd jacobian;
};

// Gauss-Newton with step halving. done: iterations counted before (the limit holds for all).
MethodEnd runGaussNewton(FitModel& model, const Eigen::VectorXd& observed, const Eigen::VectorXd& start,
                         const FitOptions& options, int done = 0);

// Levenberg-Marquardt with a scaled trust region.
MethodEnd runLevenbergMarquardt(FitModel& model, const Eigen::VectorXd& observed, const Eigen::VectorXd& start,
                                const FitOptions& options, int done = 0);

// After either method's own test has held: accelerated Gauss-Newton steps from its point until
// the remaining distance to the minimum is below kRefinedStep (or the user's tolerance when that
// is smaller) relative to every parameter and to the sum of squares, or until its steps no longer
// lower the sum of squares or shrink. Each step counts as an iteration; where the limit ends the
// steps first, the end is the limit's. The gate judges the point it ends at.
void refineConverged(FitModel& model, const Eigen::VectorXd& observed, const FitOptions& options, MethodEnd& end);

// The relative step at which the refinement ends: parameters right to about nine digits,
// which leaves six or more where the data determine them.
inline constexpr double kRefinedStep = 1e-9;

// The tolerance of the methods' own convergence tests: the user's, but no smaller than the
// refinement's step, below which the refinement's tests take over.
double methodTolerance(const FitOptions& options);
// The tolerance to which the refinement carries a fit: its step, or the user's tolerance where
// that is smaller.
double refinedTolerance(const FitOptions& options);

}  // namespace solver
