#pragma once
// Newton's step on the sum of squares, with the second derivatives of the model that Gauss-Newton
// leaves out: where the residuals are large beside what the Jacobian resolves along a weak
// direction (a second decay whose amplitude has all but vanished, traded against its rate along a
// curved valley), J'J misstates the curvature there, and a point whose Gauss-Newton step promises
// little may still stand well above the floor of the valley, or on a saddle.
#include <vector>

#include <Eigen/Core>

#include "fitting/solver/fit_model.h"

namespace solver {

struct NewtonStep {
    bool usable = false;  // false where the model or its Jacobian had no value at a difference's point
    // Where the Hessian is positive definite, Newton's step, and sqrt(g' H^-1 g) (g = J'r), whose
    // square is the fall of the sum of squares it promises (as |J s|^2 is the Gauss-Newton step's).
    // Where it is not, a move along the direction of least curvature, downhill, sized to lower the
    // sum of squares by its whole value as that curvature tells, and an infinite promise.
    Eigen::VectorXd step;
    double promise = 0;
};

// The Hessian of half the sum of squares, J'J + sum_i r_i Hess(f_i), with the second term from
// central differences of the Jacobian: 2n evaluations of it. Each parameter is moved by a small
// share of its own size, but by no more than moves the model by that share of its values: a centre
// at 1.7E9 is moved on the data's scale. valuesLength: the length of the model's values; columns:
// the lengths of the Jacobian's columns. The parameters `held` are left where they are, and the
// step and its promise are the others'.
NewtonStep newtonStep(FitModel& model, const Eigen::VectorXd& params, double valuesLength,
                      const Eigen::MatrixXd& jacobian, const Eigen::VectorXd& residuals,
                      const Eigen::VectorXd& columns, const std::vector<Eigen::Index>& held);

}  // namespace solver
