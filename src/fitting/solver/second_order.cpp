/*
 * Keeps a matrix S current across accepted steps and hands out rows whose squares give its
 * positive part. update sizes S down, adds a symmetric rank-two secant correction and marks the
 * rows stale; rows() rebuilds them only when asked for, from the symmetric eigendecomposition.
 */
#include "fitting/solver/second_order.h"

#include <algorithm>
#include <cmath>

#include <Eigen/Eigenvalues>

namespace solver {

void SecondOrderTerm::update(const Eigen::VectorXd& s, const Eigen::MatrixXd& j0, const Eigen::VectorXd& r0,
                             const Eigen::MatrixXd& j1, const Eigen::VectorXd& r1) {
    const Eigen::Index n = s.size();
    // S restarts at zero on the first call or when the number of unknowns changes.
    if (s_.rows() != n) s_ = Eigen::MatrixXd::Zero(n, n);
    Eigen::VectorXd &y = y_, &g0 = g0_, &w = w_, &ss = ss_;
    // The gradient's change.
    y.noalias() = j1.transpose() * r1;
    g0.noalias() = j0.transpose() * r0;
    y -= g0;
    // What S should do to s: (j1 - j0)^T r1, column by column.
    w.resize(n);
    for (Eigen::Index k = 0; k < n; ++k) w(k) = (j1.col(k) - j0.col(k)).dot(r1);
    const double ys = y.dot(s);
    if (!(ys > 0) || !std::isfinite(ys) || !w.allFinite()) return;
    ss.noalias() = s_ * s;
    const double sss = s.dot(ss);
    if (sss != 0) {
        // For example s.w = 2 and s.S s = 8 give 0.25; the factor never enlarges S.
        const double size = std::min(1.0, std::abs(s.dot(w)) / std::abs(sss));
        s_ *= size;
        ss *= size;
    }
    w -= ss;
    // With w reduced by S s, the new S maps s onto the original w; dividing by ys twice keeps ys
    // squared out of range.
    s_ += (w * y.transpose() + y * w.transpose()) / ys - (w.dot(s) / ys) / ys * (y * y.transpose());
    if (!s_.allFinite()) {
        s_.setZero();
        rows_.resize(0, n);
        rowsKnown_ = true;
        return;
    }
    rowsKnown_ = false;
}

const Eigen::MatrixXd& SecondOrderTerm::rows() {
    if (rowsKnown_) return rows_;
    rowsKnown_ = true;
    const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eig(0.5 * (s_ + s_.transpose()));
    rows_ = eig.eigenvalues().cwiseMax(0.0).cwiseSqrt().asDiagonal() * eig.eigenvectors().transpose();
    // An all-zero result becomes an empty matrix, so quadratic() returns 0 without a product.
    if ((rows_.array() == 0).all()) rows_.resize(0, s_.rows());
    return rows_;
}

}  // namespace solver
