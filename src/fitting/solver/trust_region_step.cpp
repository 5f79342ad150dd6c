#include "fitting/solver/trust_region_step.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <Eigen/Dense>

#include "fitting/solver/stable_norm.h"

namespace solver {

namespace {

// Scatters a vector in pivoted order back to parameter order.
void unpivot(const Eigen::VectorXd& v, const Eigen::VectorXi& perm, Eigen::VectorXd& out) {
    out.resize(v.size());
    for (Eigen::Index k = 0; k < v.size(); ++k) out(perm(k)) = v(k);
}

// D P x / |D x| in pivoted order, the right-hand side of the Newton correction.
void scaledDirection(const Eigen::VectorXd& dx, const Eigen::VectorXd& diag, const Eigen::VectorXi& perm,
                     double dxnorm, Eigen::VectorXd& w) {
    w.resize(dx.size());
    for (Eigen::Index k = 0; k < dx.size(); ++k) w(k) = diag(perm(k)) * (dx(perm(k)) / dxnorm);
}

// The damped problem [R; sqrt(par) D P] x = [qtb; 0] brought to triangular form S x = z by plane
// rotations that fold each row of sqrt(par) D P into R (MINPACK's qrsolv): S^T S = R^T R + par
// P^T D^2 P. R is triangular already, so this costs a third of a QR of the stacked matrix, and
// nothing is allocated once s, z and row have their sizes.
void dampedTriangle(const TrustRegionFactors& f, const Eigen::VectorXd& diag, double par, const Eigen::VectorXd& qtb,
                    Eigen::MatrixXd& s, Eigen::VectorXd& z, Eigen::VectorXd& row) {
    const Eigen::Index n = f.r.cols();
    s = f.r.triangularView<Eigen::Upper>();
    z = qtb;
    row.resize(n);
    const double root = std::sqrt(par);
    for (Eigen::Index j = 0; j < n; ++j) {
        const double d = root * diag(f.perm(j));
        if (d == 0) continue;
        row.tail(n - j).setZero();
        row(j) = d;
        double extra = 0;  // the rotated right-hand side's entry of this row, 0 at first
        for (Eigen::Index k = j; k < n; ++k) {
            if (row(k) == 0) continue;
            // The rotation that zeroes row(k) against s(k, k), computed without overflow.
            double c, sn;
            if (std::abs(s(k, k)) < std::abs(row(k))) {
                const double cot = s(k, k) / row(k);
                sn = 0.5 / std::sqrt(0.25 + 0.25 * cot * cot);
                c = sn * cot;
            } else {
                const double tan = row(k) / s(k, k);
                c = 0.5 / std::sqrt(0.25 + 0.25 * tan * tan);
                sn = c * tan;
            }
            s(k, k) = c * s(k, k) + sn * row(k);
            const double zk = z(k);
            z(k) = c * zk + sn * extra;
            extra = -sn * zk + c * extra;
            for (Eigen::Index i = k + 1; i < n; ++i) {
                const double ski = s(k, i);
                s(k, i) = c * ski + sn * row(i);
                row(i) = -sn * ski + c * row(i);
            }
        }
    }
}

// The solution of S x = z in parameter order into x (z is overwritten); where S is singular (a zero
// column of R left undamped), the unknowns from the first zero pivot on are 0.
void solveTriangle(const Eigen::MatrixXd& s, Eigen::VectorXd& z, const Eigen::VectorXi& perm, Eigen::VectorXd& x) {
    const Eigen::Index n = s.cols();
    Eigen::Index nonsingular = 0;
    while (nonsingular < n && s(nonsingular, nonsingular) != 0) ++nonsingular;
    z.tail(n - nonsingular).setZero();
    s.topLeftCorner(nonsingular, nonsingular).triangularView<Eigen::Upper>().solveInPlace(z.head(nonsingular));
    unpivot(z, perm, x);
}

}  // namespace

Eigen::VectorXd dampedSolve(const TrustRegionFactors& f, const Eigen::VectorXd& diag, double par,
                            const Eigen::VectorXd& qtb) {
    auto& w = f.scratch;
    dampedTriangle(f, diag, par, qtb, w.s, w.z, w.row);
    Eigen::VectorXd x;
    solveTriangle(w.s, w.z, f.perm, x);
    return x;
}

Eigen::VectorXd trustRegionStep(const TrustRegionFactors& f, const Eigen::VectorXd& diag,
                                double delta, double& par) {
    const Eigen::Index n = f.r.cols();
    const double dwarf = std::numeric_limits<double>::min();
    auto& [s, z, row, w, dx, v, g] = f.scratch;

    // Gauss-Newton direction; the trailing part of a rank-deficient factor is left out.
    w = f.qtr;
    w.tail(n - f.rank).setZero();
    if (f.rank > 0) f.r.topLeftCorner(f.rank, f.rank).triangularView<Eigen::Upper>().solveInPlace(w.head(f.rank));
    Eigen::VectorXd x;
    unpivot(w, f.perm, x);
    dx = diag.cwiseProduct(x);
    double dxnorm = stableLength(dx);
    double fp = dxnorm - delta;
    if (fp <= 0.1 * delta) {
        par = 0;
        return x;
    }

    // Lower bound of the damping from the Newton step at par = 0 (full rank only).
    double parl = 0;
    if (f.rank == n) {
        scaledDirection(dx, diag, f.perm, dxnorm, v);
        f.r.triangularView<Eigen::Upper>().transpose().solveInPlace(v);
        const double t = stableLength(v);
        parl = ((fp / delta) / t) / t;
    }
    // Upper bound from the scaled gradient.
    g.noalias() = f.r.triangularView<Eigen::Upper>().transpose() * f.qtr;
    for (Eigen::Index k = 0; k < n; ++k) g(k) /= diag(f.perm(k));
    const double gnorm = stableLength(g);
    double paru = gnorm / delta;
    if (paru == 0) paru = dwarf / std::min(delta, 0.1);

    par = std::clamp(par, parl, paru);
    if (par == 0) par = gnorm / dxnorm;

    for (int iter = 1;; ++iter) {
        if (par == 0) par = std::max(dwarf, 0.001 * paru);
        // The damped problem [R; sqrt(par) D P] x = [Q^T r; 0].
        dampedTriangle(f, diag, par, f.qtr, s, z, row);
        solveTriangle(s, z, f.perm, x);
        dx = diag.cwiseProduct(x);
        dxnorm = stableLength(dx);
        const double previous = fp;
        fp = dxnorm - delta;
        if (std::abs(fp) <= 0.1 * delta || (parl == 0 && fp <= previous && previous < 0) || iter == 10)
            break;
        // Newton correction of par from S^T S = R^T R + par P^T D^2 P.
        scaledDirection(dx, diag, f.perm, dxnorm, v);
        s.triangularView<Eigen::Upper>().transpose().solveInPlace(v);
        const double t = stableLength(v);
        const double parc = ((fp / delta) / t) / t;
        if (fp > 0) parl = std::max(parl, par);
        if (fp < 0) paru = std::min(paru, par);
        par = std::max(parl, par + parc);
    }
    return x;
}

}  // namespace solver
