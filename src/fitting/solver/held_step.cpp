/*
 * Re-solves a Gauss-Newton step with some parameters held where the step moves them by less than
 * their last bit but rounding that move would shift the model beyond the last bits of its values.
 * subBitParameters picks those parameters. HeldStep factors the Jacobian's remaining columns by
 * ScaledQR and solves for them with the held ones moved by a given shift. holdSubBitParameters
 * links the two and replaces step and change only when at least one parameter is held and one is
 * free.
 */
#include "fitting/solver/held_step.h"

#include <algorithm>
#include <cmath>

#include "fitting/solver/stable_norm.h"
#include "fitting/solver/rounding.h"

namespace solver {

std::vector<Eigen::Index> subBitParameters(const Eigen::VectorXd& params, const Eigen::VectorXd& step,
                                           const Eigen::MatrixXd& jacobian, double lastBits) {
    std::vector<Eigen::Index> found;
    for (Eigen::Index j = 0; j < step.size(); ++j) {
        const double p = params(j), s = step(j);
        // The negated less-than also passes over a NaN step.
        if (!(std::abs(s) < lastBit(p))) continue;
        // The move the double actually makes once p + s is rounded.
        const double taken = (p + s) - p;
        // The column's length times the rounding error of the move is roughly how far the model
        // moves beyond what the step asked.
        if (stableLength(jacobian.col(j)) * std::abs(taken - s) > lastBits) found.push_back(j);
    }
    return found;
}

HeldStep::HeldStep(const Eigen::MatrixXd& jacobian, const std::vector<Eigen::Index>& held)
    : columns_(jacobian.cols()) {
    for (Eigen::Index j = 0; j < columns_; ++j)
        if (std::find(held.begin(), held.end(), j) == held.end()) free_.push_back(j);
    if (!usable()) return;
    Eigen::MatrixXd freeColumns(jacobian.rows(), static_cast<Eigen::Index>(free_.size()));
    for (std::size_t k = 0; k < free_.size(); ++k) freeColumns.col(static_cast<Eigen::Index>(k)) = jacobian.col(free_[k]);
    factors_ = std::make_unique<ScaledQR>(std::move(freeColumns));
}

Eigen::VectorXd HeldStep::solve(const Eigen::MatrixXd& jacobian, const Eigen::VectorXd& res,
                                const Eigen::VectorXd& shift, double* change) const {
    // Adding jacobian * shift to the residuals lets the free parameters solve for what the held
    // ones' move leaves.
    const Eigen::VectorXd freeStep = -factors_->solve(res + jacobian * shift, change);
    Eigen::VectorXd full = shift;
    for (std::size_t k = 0; k < free_.size(); ++k) full(free_[k]) = freeStep(static_cast<Eigen::Index>(k));
    return full;
}

void holdSubBitParameters(const Eigen::VectorXd& params, const Eigen::VectorXd& values,
                          const Eigen::VectorXd& observed, const Eigen::MatrixXd& jacobian,
                          const Eigen::VectorXd& res, Eigen::VectorXd& step, double& change) {
    if (!step.allFinite()) return;
    const HeldStep others(jacobian, subBitParameters(params, step, jacobian, valueLastBits(values, observed)));
    // A zero shift keeps the held parameters exactly where they stand.
    if (others.usable()) step = others.solve(jacobian, res, Eigen::VectorXd::Zero(step.size()), &change);
}

}  // namespace solver
