#pragma once
// The orthogonal factor Q of a Householder QR (Eigen's ColPivHouseholderQR, whose reflectors are
// stored below the diagonal of matrixQR() with their coefficients in hCoeffs()) applied to one
// vector in place, reflector by reflector. Eigen's own application of householderQ() to a vector
// allocates a workspace on every call and costs three to four times as much; the solvers apply
// Q^T to a residual vector at every iteration and at every damped trial.
#include <Eigen/Core>

namespace solver {

namespace detail {

// The arithmetic in Eigen's own order, so that the results are the same to the last bit.
template <class QR>
void reflect(const QR& qr, Eigen::Index k, Eigen::VectorXd& v) {
    const double tau = qr.hCoeffs()(k);
    if (tau == 0) return;
    const Eigen::Index below = v.size() - k - 1;
    const auto essential = qr.matrixQR().col(k).tail(below);
    const double t = essential.dot(v.tail(below)) + v(k);
    v(k) -= tau * t;
    for (Eigen::Index i = 0; i < below; ++i) v(k + 1 + i) -= (tau * essential(i)) * t;
}

}  // namespace detail

// v = Q^T v.
template <class QR>
void applyQAdjoint(const QR& qr, Eigen::VectorXd& v) {
    for (Eigen::Index k = 0; k < qr.hCoeffs().size(); ++k) detail::reflect(qr, k, v);
}

// v = Q v.
template <class QR>
void applyQ(const QR& qr, Eigen::VectorXd& v) {
    for (Eigen::Index k = qr.hCoeffs().size(); k-- > 0;) detail::reflect(qr, k, v);
}

}  // namespace solver
