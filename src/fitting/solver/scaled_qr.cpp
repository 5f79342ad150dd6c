#include "fitting/solver/scaled_qr.h"

#include <limits>
#include <utility>

#include "fitting/solver/householder_apply.h"
#include "fitting/solver/stable_norm.h"

namespace solver {

namespace {

// The columns' lengths, where a column shorter than the least normal double counts as none: its
// entries have lost their precision, and a step divided by its length overflows (a width run off
// to 1E156, whose column is 1E-314).
Eigen::VectorXd lengthsInNormalRange(const Eigen::MatrixXd& a) {
    Eigen::VectorXd lengths = columnLengths(a);
    for (double& l : lengths)
        if (l < std::numeric_limits<double>::min()) l = 0;
    return lengths;
}

// Each column divided by its length; a column of length 0 stays (or is set) zero.
Eigen::MatrixXd scaledColumns(Eigen::MatrixXd a, const Eigen::VectorXd& lengths) {
    for (Eigen::Index k = 0; k < a.cols(); ++k) {
        if (lengths(k) == 0) a.col(k).setZero();
        else a.col(k) /= lengths(k);
    }
    return a;
}

}  // namespace

ScaledQR::ScaledQR(Eigen::MatrixXd a)
    : norms_(lengthsInNormalRange(a)),
      // The factors' unknowns are scaled by the lengths; a zero column's only must not divide by 0.
      scale_(norms_.cwiseMax(std::numeric_limits<double>::min())),
      scaled_(scaledColumns(std::move(a), norms_)),
      qr_(scaled_) {
    qr_.setThreshold(kRankThreshold);
}

Eigen::VectorXd ScaledQR::solve(const Eigen::VectorXd& b, double* fittedNorm, Eigen::VectorXd* fitted) const {
    const Eigen::Index r = qr_.rank();
    Eigen::VectorXd qtb = b;
    applyQAdjoint(qr_, qtb);
    if (fittedNorm) *fittedNorm = stableLength(qtb.head(r));
    Eigen::VectorXd z = Eigen::VectorXd::Zero(qr_.cols());
    z.head(r) = qr_.matrixR().topLeftCorner(r, r).triangularView<Eigen::Upper>().solve(qtb.head(r));
    if (fitted) {
        qtb.tail(qtb.size() - r).setZero();
        applyQ(qr_, qtb);
        *fitted = std::move(qtb);
    }
    return (qr_.colsPermutation() * z).cwiseQuotient(scale_);
}

Eigen::MatrixXd ScaledQR::inverseR() const {
    const Eigen::Index n = qr_.cols();
    return qr_.matrixR().topRows(n).triangularView<Eigen::Upper>().solve(Eigen::MatrixXd::Identity(n, n));
}

Eigen::MatrixXd ScaledQR::inverseFactor() const {
    const Eigen::MatrixXd rinv = inverseR();
    Eigen::MatrixXd g(rinv.rows(), rinv.cols());
    const Eigen::VectorXi& perm = qr_.colsPermutation().indices();
    for (Eigen::Index k = 0; k < rinv.rows(); ++k) g.row(perm(k)) = rinv.row(k) / scale_(perm(k));
    return g;
}

Eigen::VectorXd ScaledQR::inverseFactorRowLengths() const {
    const Eigen::MatrixXd rinv = inverseR();
    Eigen::VectorXd lengths(rinv.rows());
    const Eigen::VectorXi& perm = qr_.colsPermutation().indices();
    for (Eigen::Index k = 0; k < rinv.rows(); ++k) lengths(perm(k)) = stableLength(rinv.row(k)) / scale_(perm(k));
    return lengths;
}

}  // namespace solver
