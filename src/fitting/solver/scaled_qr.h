#pragma once
// ScaledQR: the column-pivoted QR factors of a matrix whose columns are first scaled to unit
// length, so that its rank and its solutions do not depend on the units of the unknowns.
// The Gauss-Newton step, the standard errors and the polynomial coefficients all come from it.
#include <cmath>

#include <Eigen/Core>
#include <Eigen/QR>

namespace solver {

// The rank below which a matrix counts as singular: a pivot below this fraction of the
// largest one (of the unit-scaled columns) is taken as zero.
inline constexpr double kRankThreshold = 1e-13;

// A pivot of the unit-scaled columns this much smaller than the first belongs to a column nearly
// spanned by those before it: its unknown is weakly determined.
inline constexpr double kWeakPivot = 1e-4;

class ScaledQR {
public:
    // Takes the matrix (move it in where it is not needed afterwards) and decomposes it in place.
    explicit ScaledQR(Eigen::MatrixXd a);
    // The factors refer to the matrix held here.
    ScaledQR(const ScaledQR&) = delete;
    ScaledQR& operator=(const ScaledQR&) = delete;

    Eigen::Index rank() const { return qr_.rank(); }
    bool fullRank() const { return qr_.rank() == qr_.cols(); }
    // Column k of the factors belongs to unknown permutation()(k): the pivots beyond the rank
    // are the unknowns the others span.
    const Eigen::VectorXi& permutation() const { return qr_.colsPermutation().indices(); }
    // The size of the k-th pivot of the unit-scaled columns, |R_kk|: small against the first where
    // the column it belongs to is nearly spanned by those before it.
    double pivot(Eigen::Index k) const { return std::abs(qr_.matrixR()(k, k)); }
    // Whether the k-th pivot is below kWeakPivot of the first.
    bool weakPivot(Eigen::Index k) const { return pivot(k) <= kWeakPivot * pivot(0); }
    // Whether unknown j's pivot is weak: its column nearly spanned by those before it.
    bool weaklyDetermined(Eigen::Index j) const {
        for (Eigen::Index k = 1; k < permutation().size(); ++k)
            if (permutation()(k) == j) return weakPivot(k);
        return false;
    }
    // The length of each column before scaling (taken without overflow or underflow); 0 for a
    // column below the normal range of doubles, which counts as none.
    const Eigen::VectorXd& columnNorms() const { return norms_; }

    // The least-squares solution x of a x = b, in the units of a's columns; where a is
    // rank-deficient the unknowns beyond the rank are 0. When asked for, fittedNorm gets
    // |a x|, the length of the part of b that a explains, and fitted gets a x itself.
    Eigen::VectorXd solve(const Eigen::VectorXd& b, double* fittedNorm = nullptr,
                          Eigen::VectorXd* fitted = nullptr) const;

    // G = S^-1 P R^-1 with (a^T a)^-1 = G G^T: row j belongs to unknown j. Full rank only.
    Eigen::MatrixXd inverseFactor() const;
    // The length of each row of G, the square roots of the diagonal of (a^T a)^-1, taken
    // without squaring the scale of a column (which may be beyond a double's range). Full rank only.
    Eigen::VectorXd inverseFactorRowLengths() const;

private:
    Eigen::MatrixXd inverseR() const;

    Eigen::VectorXd norms_, scale_;
    Eigen::MatrixXd scaled_;
    Eigen::ColPivHouseholderQR<Eigen::Ref<Eigen::MatrixXd>> qr_;
};

}  // namespace solver
