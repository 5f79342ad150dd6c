// The end gate at a point: converged only where no step lowers the sum of squares beyond the
// rounding measured at the point itself. A worst-case bound of the rounding never makes a point
// converged that a step would improve; real noise makes a point converged however large the
// cosine; figures that are not numbers never converge.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "fitting/solver/fit_end.h"
#include "fitting/solver/end_messages.h"
#include "fitting/solver/iteration.h"
#include "fitting/solver/least_squares.h"
#include "fitting/solver/rounding.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// y = a x + b at x = 1..m, with a deterministic noise of size `noise` that changes with every
// bit of the parameters (as rounding does), and a worst-case bound of its rounding of `bound`
// (none where negative). Counts its evaluations.
class NoisyLine : public solver::FitModel {
public:
    NoisyLine(int m, double noise, double bound) : m_(m), noise_(noise), bound_(bound) {}
    int pointCount() const override { return m_; }
    int parameterCount() const override { return 2; }
    int evaluate(const Eigen::VectorXd& p, Eigen::VectorXd& values) override {
        ++evaluations;
        values.resize(m_);
        for (int i = 0; i < m_; ++i) values(i) = p(0) * (i + 1) + p(1) + noise_ * jitter(p, i);
        return -1;
    }
    int evaluateWithJacobian(const Eigen::VectorXd& p, Eigen::VectorXd& values, Eigen::MatrixXd& jac) override {
        evaluate(p, values);
        jac.resize(m_, 2);
        for (int i = 0; i < m_; ++i) jac(i, 0) = i + 1, jac(i, 1) = 1;
        return -1;
    }
    bool valueRounding(const Eigen::VectorXd&, Eigen::VectorXd& bound) override {
        if (bound_ < 0) return false;
        bound = Eigen::VectorXd::Constant(m_, bound_);
        return true;
    }
    int evaluations = 0;

private:
    // In [-1, 1], from the bits of the parameters and the point.
    static double jitter(const Eigen::VectorXd& p, int i) {
        std::uint64_t h = 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(i + 1);
        for (Eigen::Index k = 0; k < p.size(); ++k) {
            std::uint64_t bits = 0;
            std::memcpy(&bits, &p(k), sizeof bits);
            h = (h ^ bits) * 0xBF58476D1CE4E5B9ull;
            h ^= h >> 31;
        }
        return static_cast<double>(h >> 11) * 0x1p-52 - 1;
    }
    int m_;
    double noise_, bound_;
};

// The gate's end at p for data y, as a method that stopped there for want of a lower step.
solver::FitEnd judge(solver::FitModel& model, const Eigen::VectorXd& p, const Eigen::VectorXd& y, double tol) {
    solver::FitOptions options;
    options.tolerance = tol;
    solver::EndGate gate(model, y, p, options);
    solver::MethodEnd end(p, 1);
    end.reason = solver::StopReason::NoLowerStep;
    return gate.judge(end);
}

using solver::EndKind;

// Exact data of a line: the fitted values differ from the data only by rounding. Where the
// rounding is real noise the point is converged however large the cosine; where only a bound
// claims it (a bound of 1 on values that round to their last bit), it is not, and where a step
// lowers the sum of squares beyond the noise the fit goes on from the lower point.
TEST(FitEnd, RealNoiseCountsAndABoundAloneDoesNot) {
    const Eigen::Vector2d best(2, 1);
    for (double scale : {1e-200, 1e-3, 1.0, 1e5, 1e200}) {
        SCOPED_TRACE(scale);
        const double noise = 1e-6 * scale;
        NoisyLine noisy(12, noise, 10 * noise), quiet(12, 0, scale);
        Eigen::VectorXd y(12);
        for (int i = 0; i < 12; ++i) y(i) = scale * (2 * (i + 1) + 1);
        const Eigen::VectorXd p = scale * best;
        // At the minimum, the residuals are the noise: converged at any tolerance.
        EXPECT_EQ(judge(noisy, p, y, 1e-15).kind, EndKind::Converged);
        // Moved by 100 times the noise: the step back is real.
        const Eigen::VectorXd off = p + Eigen::Vector2d(0, 100 * noise);
        const solver::FitEnd moved = judge(noisy, off, y, 1e-15);
        EXPECT_EQ(moved.kind, EndKind::GoOn);
        EXPECT_LT(((moved.lower - p) / scale).norm(), ((off - p) / scale).norm());
        // No noise, a loose bound: moved by a millionth, the point is no minimum; at the minimum
        // it is (exactly, or by the resolution of the numbers).
        EXPECT_EQ(judge(quiet, off, y, 1e-15).kind, EndKind::GoOn);
        EXPECT_EQ(judge(quiet, p, y, 1e-15).kind, EndKind::Converged);
    }
}

// Exact data of a line, the point moved by three last bits of the values: where the model bounds
// its rounding at the values' own last bit, each computed length is within that bound of the true
// one, and the step back, which takes out all three, is real; the fit goes on from there.
TEST(FitEnd, AFewLastBitsAreRealWhereTheModelBoundsItsRoundingBelowThem) {
    const Eigen::Vector2d best(2, 1);
    for (double scale : {1e-200, 1e-3, 1.0, 1e5, 1e200}) {
        SCOPED_TRACE(scale);
        Eigen::VectorXd y(12);
        for (int i = 0; i < 12; ++i) y(i) = scale * (2 * (i + 1) + 1);
        const double lastBits = solver::valueLastBits(y, y);
        NoisyLine tight(12, 0, 0.5 * std::numeric_limits<double>::epsilon() * y.cwiseAbs().maxCoeff());
        const Eigen::VectorXd p = scale * best;
        EXPECT_EQ(judge(tight, p, y, 1e-15).kind, EndKind::Converged);
        const Eigen::VectorXd off = p + Eigen::Vector2d(0, 3 * lastBits / std::sqrt(12.0));
        const solver::FitEnd moved = judge(tight, off, y, 1e-15);
        ASSERT_EQ(moved.kind, EndKind::GoOn);
        EXPECT_LT(((moved.lower - p) / scale).norm(), ((off - p) / scale).norm());
    }
}

// Data a thousandth off a line, at the line's least-squares point: where the model bounds the
// rounding of its values at no less than the residuals, those may be rounding alone, and the point
// shows nothing of the fit; the fit fails closed with a true message. With a bound well below the
// residuals, the same point is the minimum.
TEST(FitEnd, ValuesTheModelMayRoundByTheResidualsShowNothing) {
    constexpr int m = 12;
    for (double scale : {1e-200, 1.0, 1e200}) {
        SCOPED_TRACE(scale);
        Eigen::VectorXd y(m);
        Eigen::MatrixXd design(m, 2);
        for (int i = 0; i < m; ++i) {
            y(i) = scale * (2 * (i + 1) + 1 + (i % 2 == 0 ? 1e-3 : -1e-3));
            design(i, 0) = i + 1, design(i, 1) = 1;
        }
        const Eigen::VectorXd p = design.colPivHouseholderQr().solve(y);
        NoisyLine loose(m, 0, 1e-2 * scale), tight(m, 0, 1e-6 * scale);
        const solver::FitEnd rounded = judge(loose, p, y, 1e-7);
        EXPECT_EQ(rounded.kind, EndKind::RoundedAsFar);
        EXPECT_EQ(rounded.status, solver::FitStatus::NotConverged);
        EXPECT_EQ(rounded.message, solver::roundedAsFarMessage());
        EXPECT_EQ(judge(tight, p, y, 1e-7).kind, EndKind::Converged);
    }
}

// y = a sin(b x) at x = 1..m.
class Sine : public solver::FitModel {
public:
    explicit Sine(int m) : m_(m) {}
    int pointCount() const override { return m_; }
    int parameterCount() const override { return 2; }
    int evaluate(const Eigen::VectorXd& p, Eigen::VectorXd& values) override {
        values.resize(m_);
        for (int i = 0; i < m_; ++i) values(i) = p(0) * std::sin(p(1) * (i + 1));
        return -1;
    }
    int evaluateWithJacobian(const Eigen::VectorXd& p, Eigen::VectorXd& values, Eigen::MatrixXd& jac) override {
        evaluate(p, values);
        jac.resize(m_, 2);
        for (int i = 0; i < m_; ++i)
            jac(i, 0) = std::sin(p(1) * (i + 1)), jac(i, 1) = p(0) * (i + 1) * std::cos(p(1) * (i + 1));
        return -1;
    }

private:
    int m_;
};

// Where the last bits of the parameters move the model's values by as much as they are large (a
// frequency run off to 1E19, whose sine at neighbouring doubles is unrelated), the values show
// nothing of the fit, and a point where the steps stop is no evidence: the fit fails closed with a
// true message, whichever method. Values that reproduce the data to their last bits were made as
// the data were, and stand; from a frequency doubles resolve, the same data fit.
TEST(FitEnd, ValuesThatTheParametersLastBitsMoveByTheirSizeShowNothing) {
    constexpr int m = 12;
    Sine sine(m);
    std::vector<double> y(m);
    for (int i = 0; i < m; ++i) y[i] = 2 * std::sin(0.7 * (i + 1)) + 0.1;
    Eigen::VectorXd values;
    sine.evaluate(Eigen::Vector2d(2, 1e19), values);
    const std::vector<double> made(values.begin(), values.end());
    for (solver::FitMethod method : {solver::FitMethod::GaussNewton, solver::FitMethod::LevenbergMarquardt}) {
        solver::FitOptions options;
        options.method = method;
        const solver::FitResult lost = solver::fitLeastSquares(sine, y, {1.5, 1e19}, options);
        EXPECT_EQ(lost.status, solver::FitStatus::NotConverged);
        EXPECT_EQ(lost.message, solver::inaccurateMessage());
        EXPECT_EQ(solver::fitLeastSquares(sine, y, {1.9, 0.71}, options).status, solver::FitStatus::Converged);
        EXPECT_EQ(solver::fitLeastSquares(sine, made, {2, 1e19}, options).status, solver::FitStatus::Converged);
    }
}

// Values or derivatives that are not numbers give no evidence: the gate fails closed.
TEST(FitEnd, FiguresThatAreNotNumbersNeverConverge) {
    class Broken : public NoisyLine {
    public:
        Broken(double value, double slope) : NoisyLine(3, 0, -1), value_(value), slope_(slope) {}
        int evaluateWithJacobian(const Eigen::VectorXd& p, Eigen::VectorXd& values, Eigen::MatrixXd& jac) override {
            NoisyLine::evaluateWithJacobian(p, values, jac);
            values(1) = value_ == 0 ? values(1) : value_;
            jac(2, 0) = slope_;
            return -1;
        }

    private:
        double value_, slope_;
    };
    const Eigen::Vector3d y(3, 5, 7.5);
    for (const auto& [value, slope] : {std::pair{0.0, kNaN}, std::pair{0.0, HUGE_VAL}, std::pair{HUGE_VAL, 3.0}}) {
        Broken model(value, slope);
        const solver::FitEnd end = judge(model, Eigen::Vector2d(2, 1), y, 0.5);
        EXPECT_NE(end.status, solver::FitStatus::Converged) << value << ", " << slope;
        EXPECT_FALSE(end.message.empty());
    }
}

}  // namespace
