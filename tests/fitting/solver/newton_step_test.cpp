// Newton's step on the sum of squares from central differences of the Jacobian, against the step
// from the exact second derivatives; a held parameter stays put; at a saddle, a move downhill.
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <Eigen/Dense>
#include <gtest/gtest.h>

#include "fitting/solver/newton_step.h"

namespace {

// f_i = a exp(b x_i), whose second derivatives are known: f_ab = x e^(bx), f_bb = a x^2 e^(bx).
class Growth : public solver::FitModel {
public:
    explicit Growth(std::vector<double> x) : x_(std::move(x)) {}
    int pointCount() const override { return static_cast<int>(x_.size()); }
    int parameterCount() const override { return 2; }
    int evaluate(const Eigen::VectorXd& p, Eigen::VectorXd& values) override {
        values.resize(pointCount());
        for (int i = 0; i < pointCount(); ++i) values(i) = p(0) * std::exp(p(1) * x_[i]);
        return -1;
    }
    int evaluateWithJacobian(const Eigen::VectorXd& p, Eigen::VectorXd& values, Eigen::MatrixXd& jac) override {
        evaluate(p, values);
        jac.resize(pointCount(), 2);
        for (int i = 0; i < pointCount(); ++i) {
            const double e = std::exp(p(1) * x_[i]);
            jac(i, 0) = e, jac(i, 1) = p(0) * x_[i] * e;
        }
        return -1;
    }
    // The Hessian of half the sum of squares, J'J + sum_i r_i Hess(f_i), exactly.
    Eigen::Matrix2d hessian(const Eigen::VectorXd& p, const Eigen::VectorXd& r) {
        Eigen::VectorXd v;
        Eigen::MatrixXd j;
        evaluateWithJacobian(p, v, j);
        Eigen::Matrix2d h = j.transpose() * j;
        for (int i = 0; i < pointCount(); ++i) {
            const double e = std::exp(p(1) * x_[i]);
            h(0, 1) += r(i) * x_[i] * e, h(1, 0) += r(i) * x_[i] * e;
            h(1, 1) += r(i) * p(0) * x_[i] * x_[i] * e;
        }
        return h;
    }

private:
    std::vector<double> x_;
};

// f_i = a b at every point: at a = b = 0 with data above 0 the sum of squares has a saddle, with
// a Jacobian of 0.
class Product : public solver::FitModel {
public:
    int pointCount() const override { return 3; }
    int parameterCount() const override { return 2; }
    int evaluate(const Eigen::VectorXd& p, Eigen::VectorXd& values) override {
        values = Eigen::VectorXd::Constant(3, p(0) * p(1));
        return -1;
    }
    int evaluateWithJacobian(const Eigen::VectorXd& p, Eigen::VectorXd& values, Eigen::MatrixXd& jac) override {
        evaluate(p, values);
        jac.resize(3, 2);
        jac.col(0).setConstant(p(1));
        jac.col(1).setConstant(p(0));
        return -1;
    }
};

struct At {
    Eigen::VectorXd p, values, residuals, columns;
    Eigen::MatrixXd jacobian;
};

At at(solver::FitModel& model, const Eigen::VectorXd& p, const Eigen::VectorXd& y) {
    At a{p, {}, {}, {}, {}};
    model.evaluateWithJacobian(p, a.values, a.jacobian);
    a.residuals = a.values - y;
    a.columns = a.jacobian.colwise().norm().transpose();
    return a;
}

TEST(NewtonStep, MatchesTheStepOfTheExactSecondDerivatives) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(-1, 1);
    Growth model({0, 0.5, 1, 1.5, 2, 2.5, 3});
    int compared = 0;
    for (int trial = 0; trial < 200; ++trial) {
        const Eigen::Vector2d p(3 * std::exp(2 * unit(random)), 0.8 * unit(random));
        Eigen::VectorXd y;
        model.evaluate(p, y);
        for (Eigen::Index i = 0; i < y.size(); ++i) y(i) *= 1 + 0.2 * unit(random);
        const At a = at(model, p, y);
        const Eigen::Matrix2d h = model.hessian(p, a.residuals);
        const Eigen::SelfAdjointEigenSolver<Eigen::Matrix2d> eigen(h);
        // Only where the exact Hessian is clearly positive definite is there one step to compare.
        if (eigen.eigenvalues()(0) < 1e-3 * eigen.eigenvalues()(1)) continue;
        const Eigen::Vector2d g = a.jacobian.transpose() * a.residuals;
        const Eigen::Vector2d exact = -h.ldlt().solve(g);
        const solver::NewtonStep newton =
            solver::newtonStep(model, a.p, a.values.norm(), a.jacobian, a.residuals, a.columns, {});
        ASSERT_TRUE(newton.usable) << trial;
        EXPECT_LE((newton.step - exact).norm(), 1e-6 * exact.norm()) << trial;
        EXPECT_NEAR(newton.promise, std::sqrt(-g.dot(exact)), 1e-6 * std::sqrt(-g.dot(exact))) << trial;
        ++compared;
    }
    EXPECT_GT(compared, 100);
}

TEST(NewtonStep, LeavesAHeldParameterWhereItIs) {
    Growth model({0, 1, 2, 3});
    const Eigen::Vector2d p(2, 0.3);
    const Eigen::VectorXd y = (Eigen::VectorXd(4) << 2.5, 2.1, 3.9, 4.4).finished();
    const At a = at(model, p, y);
    const solver::NewtonStep newton = solver::newtonStep(model, a.p, a.values.norm(), a.jacobian, a.residuals, a.columns, {1});
    ASSERT_TRUE(newton.usable);
    EXPECT_EQ(newton.step(1), 0);
    // With b held, the sum of squares is a parabola in a, whose curvature is |df/da|^2 alone.
    const double g = a.jacobian.col(0).dot(a.residuals), c = a.jacobian.col(0).squaredNorm();
    EXPECT_NEAR(newton.step(0), -g / c, 1e-9 * std::abs(g / c));
}

TEST(NewtonStep, AtASaddleMovesDownhillWithNoPromiseOfAMinimum) {
    Product model;
    const Eigen::Vector2d p(0, 0);
    const Eigen::VectorXd y = Eigen::VectorXd::Constant(3, 2.0);
    const At a = at(model, p, y);
    const solver::NewtonStep newton = solver::newtonStep(model, a.p, a.values.norm(), a.jacobian, a.residuals, a.columns, {});
    ASSERT_TRUE(newton.usable);
    EXPECT_EQ(newton.promise, std::numeric_limits<double>::infinity());
    Eigen::VectorXd moved;
    model.evaluate(p + 0.5 * newton.step, moved);
    EXPECT_LT((moved - y).squaredNorm(), a.residuals.squaredNorm());
}

}  // namespace
