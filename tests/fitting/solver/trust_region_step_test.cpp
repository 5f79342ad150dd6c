// The damped step of the trust region against a dense least-squares solve of the stacked
// problem [J; sqrt(par) D] x = [r; 0], over random factors from well to badly conditioned.
#include <cmath>
#include <random>

#include <Eigen/Dense>
#include <gtest/gtest.h>

#include "fitting/solver/trust_region_step.h"

namespace {

struct Problem {
    Eigen::MatrixXd jacobian;
    Eigen::VectorXd residuals, diag;
    solver::TrustRegionFactors factors;
};

// A random Jacobian whose columns span `decades` powers of ten, factored as the solver factors it.
Problem randomProblem(std::mt19937& rng, int m, int n, double decades) {
    std::normal_distribution<double> normal;
    std::uniform_real_distribution<double> unit(0, 1);
    Problem p;
    p.jacobian = Eigen::MatrixXd::NullaryExpr(m, n, [&] { return normal(rng); });
    for (int j = 0; j < n; ++j) p.jacobian.col(j) *= std::pow(10.0, decades * unit(rng));
    p.residuals = Eigen::VectorXd::NullaryExpr(m, [&] { return normal(rng); });
    p.diag = Eigen::VectorXd::NullaryExpr(n, [&] { return std::pow(10.0, decades * unit(rng)); });
    const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(p.jacobian);
    p.factors.r = qr.matrixR().topRows(n).triangularView<Eigen::Upper>();
    p.factors.perm = qr.colsPermutation().indices();
    p.factors.rank = static_cast<int>(qr.rank());
    p.factors.qtr = (qr.householderQ().adjoint() * p.residuals).head(n);
    return p;
}

Eigen::VectorXd stackedSolve(const Problem& p, double par) {
    const Eigen::Index m = p.jacobian.rows(), n = p.jacobian.cols();
    Eigen::MatrixXd a(m + n, n);
    a << p.jacobian, std::sqrt(par) * Eigen::MatrixXd(p.diag.asDiagonal());
    Eigen::VectorXd b = Eigen::VectorXd::Zero(m + n);
    b.head(m) = p.residuals;
    return a.colPivHouseholderQr().solve(b);
}

TEST(TrustRegionStep, DampedSolveMatchesTheStackedLeastSquares) {
    std::mt19937 rng(20261212);
    std::uniform_int_distribution<int> size(1, 9);
    for (int trial = 0; trial < 2000; ++trial) {
        const int n = size(rng), m = n + size(rng);
        const double decades = trial % 3 == 0 ? 0 : trial % 3 == 1 ? 3 : 6;
        const Problem p = randomProblem(rng, m, n, decades);
        const double par = std::pow(10.0, std::uniform_real_distribution<double>(-8, 4)(rng));
        const Eigen::VectorXd x = solver::dampedSolve(p.factors, p.diag, par, p.factors.qtr);
        const Eigen::VectorXd reference = stackedSolve(p, par);
        // Measured as the move of the model and of the damping term, which the conditioning of
        // the columns' units does not blow up.
        const double scale = (p.jacobian * reference).norm() + std::sqrt(par) * p.diag.cwiseProduct(reference).norm();
        const double error = (p.jacobian * (x - reference)).norm() + std::sqrt(par) * p.diag.cwiseProduct(x - reference).norm();
        ASSERT_LE(error, 1e-9 * scale) << "trial " << trial << ", n " << n << ", par " << par;
    }
}

TEST(TrustRegionStep, StepLengthMeetsTheRadiusOrIsTheGaussNewtonStep) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> size(1, 8);
    for (int trial = 0; trial < 500; ++trial) {
        const int n = size(rng), m = n + size(rng);
        const Problem p = randomProblem(rng, m, n, trial % 2 ? 4 : 0);
        const Eigen::VectorXd gaussNewton = p.jacobian.colPivHouseholderQr().solve(p.residuals);
        const double full = p.diag.cwiseProduct(gaussNewton).norm();
        for (double share : {0.01, 0.3, 0.9, 2.0}) {
            const double delta = share * full;
            double par = 0;
            const Eigen::VectorXd x = solver::trustRegionStep(p.factors, p.diag, delta, par);
            const double length = p.diag.cwiseProduct(x).norm();
            if (par == 0) {
                // The Gauss-Newton step, taken where it lies within the region (or nearly).
                EXPECT_LE(length, 1.1 * delta) << "trial " << trial;
                EXPECT_LE((p.jacobian * (x - gaussNewton)).norm(), 1e-8 * (p.jacobian * gaussNewton).norm());
            } else {
                // The damped step, within a tenth of the radius after at most ten corrections.
                EXPECT_NEAR(length, delta, 0.1 * delta + 1e-12) << "trial " << trial << ", share " << share;
                const Eigen::VectorXd reference = stackedSolve(p, par);
                EXPECT_LE((p.jacobian * (x - reference)).norm(), 1e-8 * (p.jacobian * reference).norm() + 1e-300);
            }
        }
    }
}

}  // namespace
