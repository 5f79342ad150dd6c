#include "fitting/solver/minimum_check.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "fitting/solver/held_step.h"
#include "fitting/solver/iteration.h"
#include "fitting/solver/scaled_qr.h"
#include "fitting/solver/stable_norm.h"
#include "fitting/solver/stationary_point.h"

namespace solver {

namespace {

constexpr double kEps = std::numeric_limits<double>::epsilon();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Halvings of the step before the check gives up looking: by then a step that doubles can take
// moves no parameter, or the gain it could bring is far below the rounding.
constexpr int kMaxHalvings = 60;

// How far the Jacobian of a model linear in its parameters may change between two points: by the
// rounding of its evaluation only.
constexpr double kLinearChange = 1e-9;

// The most such parameters whose neighbouring doubles the check tries, two evaluations each.
constexpr std::size_t kMaxCoarse = 4;

// The spread of v: its largest value less its smallest.
double spread(const Eigen::VectorXd& v) { return v.size() == 0 ? 0.0 : v.maxCoeff() - v.minCoeff(); }

}  // namespace

MinimumCheck checkMinimum(FitModel& model, const Eigen::VectorXd& observed, const Eigen::VectorXd& params,
                          const Eigen::VectorXd& values, const Eigen::MatrixXd& jacobian,
                          const ScaledQR* factors) {
    MinimumCheck out;
    const Eigen::VectorXd res = values - observed;
    const double length = stableLength(res);
    if (length == 0 || !std::isfinite(length) || !jacobian.allFinite()) return out;
    // The least rounding of the sum of squares: the last bits of the values and the data, and of
    // the lengths' own sums.
    const double lastBits = valueResolution(values, observed);
    const double floor = 2 * length * lastBits + 2 * std::sqrt(static_cast<double>(res.size())) * kEps * length * length;
    Eigen::VectorXd trial, moved;
    double lowest = length;
    // The worst case of the model's rounding at the point, where it gives one: the rounding of a
    // step's residuals is at most twice that, however much more they deviate from the prediction
    // (that is then the curvature of a long move). Taken where a step lowered the sum of squares.
    double worst = -1;
    auto worstRounding = [&] {
        if (worst < 0) {
            Eigen::VectorXd bound;
            worst = model.valueRounding(params, bound) && bound.size() == res.size() ? 2 * stableLength(bound)
                                                                                     : kInfinity;
            if (!std::isfinite(worst)) worst = kInfinity;
        }
        return worst;
    };
    // Whether the point lowers the sum of squares beyond the rounding its move shows; the lowest
    // such point is kept.
    auto tryPoint = [&](const Eigen::VectorXd& point) {
        moved = point - params;
        if (!point.allFinite() || model.evaluate(point, trial) >= 0) return;
        trial -= observed;
        const double reached = stableLength(trial);
        const double lowered = (length - reached) * (length + reached);
        const double deviation = stableLength(trial - res - jacobian * moved);
        const double rounding = (lowered > floor ? std::min(deviation, worstRounding()) : deviation) + lastBits;
        if (std::isfinite(lowered) && std::isfinite(rounding) &&
            lowered > kLoweringFactor * (2 * length * rounding + rounding * rounding) + floor && reached < lowest) {
            lowest = reached;
            out.outcome = MinimumCheck::Outcome::Lowered;
            out.lower = point;
        }
    };
    // The step and its halves; change is the length the step explains of the residuals.
    auto tryStep = [&](const Eigen::VectorXd& step, double change) {
        for (int k = 0; k <= kMaxHalvings; ++k) {
            const double lambda = std::ldexp(1.0, -k);
            const Eigen::VectorXd point = stepTo(params, lambda * step);
            if ((point.array() == params.array()).all()) break;
            tryPoint(point);
            // The most this step could gain in the linear model is below the least rounding: no
            // shorter step can show anything.
            if ((2 - lambda) * lambda * change * change <= kLoweringFactor * floor) break;
        }
    };
    double change = 0;
    const Eigen::VectorXd step = -(factors ? factors->solve(res, &change) : ScaledQR(jacobian).solve(res, &change));
    if (!step.allFinite()) return out;
    tryStep(step, change);
    // A parameter whose last bit moves the model far more than the others' (a centre at 1.7E9)
    // takes the step only to the double nearest it: the rounding of that move hides what the
    // others would gain, and the best point of doubles may have it at the next double. Where
    // rounding its move moves the model beyond the last bits of the values, the others' step with
    // it held, and with it on either neighbouring double, show whether the point is the best of
    // those doubles.
    if (out.outcome == MinimumCheck::Outcome::Confirmed) {
        const std::vector<Eigen::Index> coarse = subBitParameters(params, step, jacobian, lastBits);
        // Factored only where it is used.
        const HeldStep others(jacobian, coarse.size() <= kMaxCoarse ? coarse : std::vector<Eigen::Index>{});
        if (others.usable()) {
            Eigen::VectorXd shift = Eigen::VectorXd::Zero(step.size());
            double heldChange = 0;
            const Eigen::VectorXd held = others.solve(jacobian, res, shift, &heldChange);
            if (held.allFinite()) tryStep(held, heldChange);
            for (Eigen::Index j : coarse)
                for (double toward : {kInfinity, -kInfinity}) {
                    shift.setZero();
                    shift(j) = std::nextafter(params(j), toward) - params(j);
                    const Eigen::VectorXd neighbour = others.solve(jacobian, res, shift);
                    if (neighbour.allFinite()) tryPoint(stepTo(params, neighbour));
                }
        }
    }
    if (out.outcome == MinimumCheck::Outcome::Confirmed && onPlateau(model, observed, params, values, jacobian))
        out.outcome = MinimumCheck::Outcome::Plateau;
    return out;
}

bool onPlateau(FitModel& model, const Eigen::VectorXd& observed, const Eigen::VectorXd& params,
               const Eigen::VectorXd& values, const Eigen::MatrixXd& jacobian) {
    const double dataSpread = spread(observed);
    const double dataSize = observed.cwiseAbs().maxCoeff();
    // Data that vary by no more than their last bits do not vary.
    if (!(dataSpread > 64 * kEps * dataSize) || !(spread(values) <= kPlateauSpread * dataSpread)) return false;
    // Linear in the parameters: the Jacobian is the same elsewhere.
    Eigen::VectorXd other = params, otherValues;
    for (Eigen::Index j = 0; j < other.size(); ++j)
        other(j) = other(j) == 0 ? 0.5 + 0.1 * static_cast<double>(j) : other(j) * (1.25 + 0.1 * static_cast<double>(j));
    Eigen::MatrixXd otherJacobian;
    if (model.evaluateWithJacobian(other, otherValues, otherJacobian) >= 0 || !otherJacobian.allFinite()) return true;
    for (Eigen::Index j = 0; j < jacobian.cols(); ++j) {
        const double size = std::max(stableLength(jacobian.col(j)), stableLength(otherJacobian.col(j)));
        if (stableLength(otherJacobian.col(j) - jacobian.col(j)) > kLinearChange * size) return true;
    }
    return false;
}

}  // namespace solver
