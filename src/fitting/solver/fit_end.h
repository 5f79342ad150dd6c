#pragma once
// The end gate: the one place that turns every stop of a method into the fit's status and
// message, from evidence at the point the method returned, whatever made it stop:
//
//   method -> stop reason (iteration.h) -> gate -> status and message
//
//  1. The evidence: the model's values and Jacobian at the point (exact derivatives, or
//     differences of the values where those have none; after the refinement's last step, whose
//     move is below a billionth of the parameters' effect, the Jacobian of the point before it).
//     Where it cannot be had, the fit is not converged, and the message says why.
//  2. The confirmation: the descent walk from the point (descent_walk.h). A step that lowers the
//     sum of squares beyond its rounding sends the method on from the lower point, within the
//     iteration limit.
//  3. The classification of a point that no step lowers, in one function with one table of
//     outcomes, each with its status and message (fit_end.cpp).
#include <limits>
#include <memory>
#include <string>

#include <Eigen/Core>

#include "fitting/solver/fit_model.h"
#include "fitting/solver/fit_result.h"
#include "fitting/solver/iteration.h"
#include "fitting/solver/scaled_qr.h"

namespace solver {

enum class EndKind {
    Converged,               // a minimum: stationary within the tolerance or the rounding, or a
                             // minimum whose curvature the Jacobian does not show
    GoOn,                    // a step lowers the sum of squares: the method goes on from there
    Cancelled,
    OutOfIterations,         // the limit came before the method's end, or before it could go on
    UndefinedAtStart,        // the model has no value at the starting values
    NoValue,                 // values (or derivatives) beyond the range of numbers, or none at all
    Unconfirmed,             // the Gauss-Newton step at the point is not a number
    UndeterminedEverywhere,  // the model or the data leave parameters free at every point probed
    UndeterminedByData,      // a minimum fitting the data to their rounding that leaves some free
    NoEffect,                // some parameters have no effect on the model here
    Plateau,                 // no parameter has any effect here, nor does a small move of one
    RanOff,                  // the model is flat over data that vary, with parameters run off to
                             // where they hardly change it
    FlatAndWorse,            // the model is flat over data that vary and fits them worse than their
                             // mean
    FlatStretch,             // stationary where parameters act only as the others do, not a minimum
    SingularAway,            // the Jacobian is singular away from a stationary point
    DependentRanOff,         // singular where dependent parameters ran off to a limit no values reach
    NotAtMinimum,            // not stationary, and no step lowers the sum of squares
    AtEdge,                  // as NotAtMinimum, where the steps met points without a value
    Inaccurate,              // the parameters' last bits move the values by as much as their size
    RoundedAsFar,            // the model bounds its values' rounding at no less than the residuals
};

struct FitEnd {
    EndKind kind = EndKind::NotAtMinimum;
    FitStatus status = FitStatus::NotConverged;
    std::string message;  // empty where converged
    Eigen::VectorXd lower;  // with GoOn: where the method goes on from
    // With GoOn at the iteration limit: the step, and the move to lower, are within the
    // refinement's tolerance, in the parameters, in the step's promise and in the fall to lower.
    bool close = false;
    // The evidence at the point, for the statistics; empty where the gate did not take it.
    Eigen::VectorXd values;
    Eigen::MatrixXd jacobian;
    std::shared_ptr<const ScaledQR> factors;
};

class EndGate {
public:
    // model and observed as the methods see them; start: the user's starting values.
    EndGate(FitModel& model, const Eigen::VectorXd& observed, const Eigen::VectorXd& start, const FitOptions& options);

    // The end of a method's run (its values and Jacobian are taken over where it has them), or a
    // lower point the gate found, handed back at the limit where no iteration is left to go on.
    FitEnd judge(MethodEnd& end);

private:
    // The limit's end: not converged, with its message.
    FitEnd outOfIterations() const;
    // Every end but the limit's by the evidence at the point.
    FitEnd classify(MethodEnd& end);

    FitModel& model_;
    const Eigen::VectorXd& observed_;
    const Eigen::VectorXd& start_;
    const FitOptions& options_;
    // The length of the residuals where the method was last sent on for a faint fall
    // (DescentWalk::faint), infinite where it was not: such a fall may be the faintest slope off a
    // plateau (a peak beside the data whose tail alone reaches a datum), but where the method, sent
    // on, stands again no lower by the sum's last bit, it crawls, three iterations a time, and a
    // faint fall no longer counts.
    double faintFrom_ = std::numeric_limits<double>::infinity();
};

}  // namespace solver
