#pragma once
// The last check of every fit that a method ends as converged, at the point the fit returns:
// whatever test stopped it, no step from there may lower the sum of squares beyond its rounding.
// The steps tried are the Gauss-Newton step from the point and its halves, each taken as doubles
// take it. What a step may lower the sum of squares by is measured on the step itself: its
// residuals r' against the prediction r + J m of the move m the parameters made show the
// rounding d that evaluating the model put into them (curvature adds to it, and shrinks with the
// step; where the model gives a worst case of its rounding, d is at most twice that), and a sum of
// squares whose residuals are rounded by d can fall by 2 |r| d + d^2 without any real progress. A
// step that lowers it more has found a lower point, where the fit goes on.
//
// A point that no step lowers is still no minimum where the model has no effect on the data: it
// is (nearly) constant over data that vary, while its parameters could make it vary (a peak that
// sits off the data or has flattened out, a step run off beyond them). That is a plateau, from
// which other starting values lead away. A model that is linear in its parameters has no plateau:
// a constant model is then the least-squares fit of data without a trend it can follow.
#include <Eigen/Core>

#include "fitting/solver/fit_model.h"

namespace solver {

// How many times the rounding measured on a step its lowering of the sum of squares may be and
// still count as none: the bound 2 |r| d assumes the rounding aligned with the residuals, which
// it hardly is; twice that leaves room for the rounding of the lengths themselves.
inline constexpr double kLoweringFactor = 2;

// A model whose values vary over the data by no more than this fraction of the data's own spread
// is constant on them.
inline constexpr double kPlateauSpread = 1e-4;

struct MinimumCheck {
    enum class Outcome {
        Confirmed,  // no step lowers the sum of squares beyond its rounding
        Lowered,    // one does: `lower` is that step's point
        Plateau,    // no step does, but the model is constant over data that vary
    };
    Outcome outcome = Outcome::Confirmed;
    Eigen::VectorXd lower;
};

class ScaledQR;

// The check at params, whose model values and Jacobian are given, and the factors of that Jacobian
// where they are at hand.
MinimumCheck checkMinimum(FitModel& model, const Eigen::VectorXd& observed, const Eigen::VectorXd& params,
                          const Eigen::VectorXd& values, const Eigen::MatrixXd& jacobian,
                          const ScaledQR* factors = nullptr);

// Whether the model's values at params (given, with the Jacobian there) are constant over data
// that vary while the model is not linear in its parameters. Costs one more Jacobian where the
// values are constant.
bool onPlateau(FitModel& model, const Eigen::VectorXd& observed, const Eigen::VectorXd& params,
               const Eigen::VectorXd& values, const Eigen::MatrixXd& jacobian);

// The message of a fit refused on a plateau.
inline constexpr const char* kPlateauMessage =
    "The fit stopped on a plateau, where the model hardly changes over the data (its values vary by less than a "
    "ten-thousandth as much as the data do); please try other starting values.";

}  // namespace solver
