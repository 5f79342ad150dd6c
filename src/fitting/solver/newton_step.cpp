#include "fitting/solver/newton_step.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <Eigen/Eigenvalues>

#include "fitting/solver/stable_norm.h"

namespace solver {

namespace {

// The share of a parameter's size (or of the values, for the move of the model) by which the
// differences move it: near the cube root of the doubles' precision, which balances the rounding
// of the difference against the third derivatives it omits.
constexpr double kShare = 0x1p-17;

}  // namespace

NewtonStep newtonStep(FitModel& model, const Eigen::VectorXd& params, double valuesLength,
                      const Eigen::MatrixXd& jacobian, const Eigen::VectorXd& residuals,
                      const Eigen::VectorXd& columns, const std::vector<Eigen::Index>& held) {
    NewtonStep out;
    std::vector<Eigen::Index> free;
    for (Eigen::Index j = 0; j < params.size(); ++j)
        if (std::find(held.begin(), held.end(), j) == held.end()) free.push_back(j);
    const Eigen::Index n = static_cast<Eigen::Index>(free.size());
    if (n == 0 || !std::isfinite(valuesLength)) return out;
    // The free parameters' columns of the Jacobian, their lengths, and the free block of
    // S = sum_i r_i Hess(f_i), column by column: (J(p + h e_j) - J(p - h e_j))' r / 2h.
    Eigen::MatrixXd jf(jacobian.rows(), n), s(n, n);
    Eigen::VectorXd cf(n);
    for (Eigen::Index k = 0; k < n; ++k) jf.col(k) = jacobian.col(free[k]), cf(k) = columns(free[k]);
    Eigen::VectorXd v;
    Eigen::MatrixXd plus, minus;
    for (Eigen::Index k = 0; k < n; ++k) {
        const Eigen::Index j = free[k];
        double h = kShare * (params(j) != 0 ? std::abs(params(j)) : 1.0);
        if (columns(j) > 0 && valuesLength > 0) h = std::min(h, kShare * valuesLength / columns(j));
        Eigen::VectorXd q = params;
        q(j) = params(j) + h;
        const double up = q(j) - params(j);
        if (model.evaluateWithJacobian(q, v, plus) >= 0) return out;
        q(j) = params(j) - h;
        const double down = params(j) - q(j);
        if (model.evaluateWithJacobian(q, v, minus) >= 0) return out;
        if (!(up > 0) || !(down > 0)) return out;
        for (Eigen::Index i = 0; i < n; ++i)
            s(i, k) = (plus.col(free[i]) - minus.col(free[i])).dot(residuals) / (up + down);
    }
    if (!s.allFinite()) return out;
    // In units where every column has length 1, so that the least curvature does not depend on the
    // parameters' units; a column of 0 keeps its own.
    const Eigen::VectorXd scale = cf.unaryExpr([](double c) { return c > 0 ? c : 1.0; });
    const Eigen::MatrixXd unit =
        scale.cwiseInverse().asDiagonal() * jf.transpose().eval() * jf * scale.cwiseInverse().asDiagonal();
    const Eigen::MatrixXd curvature =
        unit + scale.cwiseInverse().asDiagonal() * (0.5 * (s + s.transpose())) * scale.cwiseInverse().asDiagonal();
    const Eigen::VectorXd gradient = scale.cwiseInverse().asDiagonal() * (jf.transpose() * residuals);
    if (!curvature.allFinite() || !gradient.allFinite()) return out;
    const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eigen(curvature);
    if (eigen.info() != Eigen::Success) return out;
    const Eigen::VectorXd& lambda = eigen.eigenvalues();
    const Eigen::MatrixXd& directions = eigen.eigenvectors();
    out.usable = true;
    out.step = Eigen::VectorXd::Zero(params.size());
    auto place = [&](const Eigen::VectorXd& scaled) {
        for (Eigen::Index k = 0; k < n; ++k) out.step(free[k]) = scaled(k) / scale(k);
    };
    if (lambda(0) > 0) {
        const Eigen::VectorXd along = directions.transpose() * gradient;
        const Eigen::VectorXd scaled = directions * along.cwiseQuotient(lambda);
        out.promise = std::sqrt(along.cwiseAbs2().cwiseQuotient(lambda).sum());
        place(-scaled);
        return out;
    }
    // No minimum by the second derivatives: along the least curvature the sum of squares falls
    // both ways but for the slope, by |lambda| t^2 at a move of t.
    Eigen::VectorXd direction = directions.col(0);
    if (direction.dot(gradient) > 0) direction = -direction;
    const double length = stableLength(residuals);
    const double t = lambda(0) < 0 ? length / std::sqrt(-lambda(0)) : length;
    place(t * direction);
    out.promise = std::numeric_limits<double>::infinity();
    return out;
}

}  // namespace solver
