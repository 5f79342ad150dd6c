// The orthogonal factor applied reflector by reflector against Eigen's own householderQ(), over
// random matrices from square to tall, of full and of deficient rank: the same numbers to the last
// bit, so that the solvers take the same steps whichever of the two they use.
#include <random>

#include <Eigen/Dense>
#include <gtest/gtest.h>

#include "fitting/solver/householder_apply.h"

namespace {

TEST(HouseholderApply, MatchesEigensOrthogonalFactorBitForBit) {
    std::mt19937 rng(20261212);
    std::normal_distribution<double> normal;
    std::uniform_int_distribution<int> size(1, 12), extra(0, 40);
    for (int trial = 0; trial < 2000; ++trial) {
        const int n = size(rng), m = n + extra(rng);
        Eigen::MatrixXd a = Eigen::MatrixXd::NullaryExpr(m, n, [&] { return normal(rng); });
        // Every fourth matrix has a column that repeats another, and one a zero column.
        if (trial % 4 == 1 && n > 1) a.col(n - 1) = a.col(0);
        if (trial % 4 == 2) a.col(0).setZero();
        const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(a);
        const Eigen::VectorXd v = Eigen::VectorXd::NullaryExpr(m, [&] { return normal(rng); });

        Eigen::VectorXd ours = v;
        solver::applyQAdjoint(qr, ours);
        const Eigen::VectorXd eigens = qr.householderQ().adjoint() * v;
        ASSERT_TRUE(ours == eigens) << "Q^T v, " << m << " x " << n << ", trial " << trial;

        ours = v;
        solver::applyQ(qr, ours);
        ASSERT_TRUE(ours == Eigen::VectorXd(qr.householderQ() * v)) << "Q v, " << m << " x " << n << ", trial " << trial;
    }
}

}  // namespace
