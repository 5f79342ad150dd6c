#include "fitting/solver/descent_walk.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "fitting/solver/held_step.h"
#include "fitting/solver/iteration.h"
#include "fitting/solver/stable_norm.h"

namespace solver {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Halvings before the walk gives up: enough to bring a step that moves a parameter by 1E8 times
// its own size down to where the prediction holds, or to below every parameter's last bit.
constexpr int kMaxHalvings = 60;

// The most parameters held at once whose neighbouring doubles are tried, two evaluations each.
constexpr std::size_t kMaxCoarse = 4;

// A move after which the residuals' deviation from the prediction can be noise: each parameter
// moved by at most this fraction of its own size, or by less than moves the model by this
// fraction of its values. A longer move can change the model's shape (a step whose width runs
// off flattens it) and deviate by the same amount over many halvings without any noise.
constexpr double kSmallMove = 1e-2;

bool smallMove(const Linearisation& at, const Eigen::VectorXd& moved) {
    const double size = stableLength(at.values);
    for (Eigen::Index j = 0; j < moved.size(); ++j) {
        const double part = std::abs(moved(j));
        if (part > kSmallMove * std::abs(at.params(j)) && part * stableLength(at.jacobian.col(j)) > kSmallMove * size)
            return false;
    }
    return true;
}

}  // namespace

DescentWalk::DescentWalk(FitModel& model, const Linearisation& at, const ScaledQR& factors, Rounding& rounding)
    : model_(model), at_(at), rounding_(rounding), residuals_(rounding.residuals()) {
    step_ = -factors.solve(residuals_, &change_);
    usable_ = step_.allFinite() && std::isfinite(change_) && std::isfinite(rounding.length());
    if (!usable_) return;
    promise_ = change_;
    walk(step_, change_, true);
    if (!lowered_) tryCoarse();
}

void DescentWalk::walk(const Eigen::VectorXd& step, double change, bool measure) {
    const double unitChange = change / rounding_.unit();
    for (int k = 0; k <= kMaxHalvings; ++k) {
        const double lambda = std::ldexp(1.0, -k);
        const Eigen::VectorXd point = stepTo(at_.params, lambda * step);
        if ((point.array() == at_.params.array()).all()) break;
        const double gain = (2 - lambda) * lambda * unitChange * unitChange;
        tryPoint(point, measure, gain);
        // The most a shorter step could gain in the linear model is below the rounding that the
        // noise makes of the sum of squares: no shorter step can show a lower point (nor, once it
        // is settled, more of the noise). The deviation of this step is no measure of that: its
        // curvature shrinks with the step.
        if (noise_.settled && gain <= noiseThreshold()) break;
    }
}

double DescentWalk::noiseThreshold() const {
    const double d = (noise() + rounding_.lastBits()) / rounding_.unit();
    const double r = rounding_.length() / rounding_.unit();
    return kLoweringFactor * (2 * r * d + d * d);
}

void DescentWalk::tryPoint(const Eigen::VectorXd& point, bool measure, double gain) {
    const Eigen::VectorXd moved = point - at_.params;
    if (!point.allFinite() || model_.evaluate(point, trial_) >= 0) {
        metEdge_ = metEdge_ || smallMove(at_, moved);
        if (measure) noise_.havePrevious = false, noise_.flat = 0;
        return;
    }
    trial_ -= at_.observed;
    const Move move = rounding_.move(trial_, at_.jacobian * moved);
    if (move.lowersBeyond() && move.lowered > lowestLowered_) {
        lowestLowered_ = move.lowered;
        lowered_ = true;
        lower_ = point;
    }
    if (measure && unseen_.size() == 0 && gain <= move.threshold && move.risesWithinRounding()) unseen_ = point;
    const double deviation = move.deviation, linearChange = move.linearChange;
    if (!measure || noise_.settled) return;
    if (!std::isfinite(deviation) || !std::isfinite(linearChange)) {
        noise_.havePrevious = false, noise_.flat = 0;
        return;
    }
    if (!smallMove(at_, moved)) {
        noise_.havePrevious = false, noise_.flat = 0;
        return;
    }
    // Curvature's share of the deviation falls by four with each halving; noise stays. Two
    // halvings in a row that leave it above half tell noise from a bend that happens to flatten
    // once.
    noise_.flat = noise_.havePrevious && deviation >= 0.5 * noise_.previous ? noise_.flat + 1 : 0;
    if (noise_.flat >= 2) {
        noise_.settled = true;
        noise_.value = std::max({deviation, noise_.previous, noise_.beforePrevious});
        return;
    }
    noise_.beforePrevious = noise_.havePrevious ? noise_.previous : 0;
    noise_.previous = deviation;
    noise_.havePrevious = true;
}

void DescentWalk::tryCoarse() {
    const std::vector<Eigen::Index> coarse =
        subBitParameters(at_.params, step_, at_.jacobian, rounding_.lastBits());
    if (coarse.empty() || coarse.size() > kMaxCoarse) return;
    const Eigen::Index n = at_.params.size();
    auto neighbour = [&](Eigen::Index j, double toward) { return std::nextafter(at_.params(j), toward) - at_.params(j); };
    if (static_cast<Eigen::Index>(coarse.size()) == n) {
        // Every parameter the step moves is held: the best point of doubles is here or a
        // neighbour.
        promise_ = 0;
        for (Eigen::Index j : coarse)
            for (double toward : {kInfinity, -kInfinity}) {
                Eigen::VectorXd point = at_.params;
                point(j) += neighbour(j, toward);
                tryPoint(point, false);
            }
        return;
    }
    const HeldStep others(at_.jacobian, coarse);
    Eigen::VectorXd shift = Eigen::VectorXd::Zero(n);
    double heldChange = 0;
    const Eigen::VectorXd held = others.solve(at_.jacobian, residuals_, shift, &heldChange);
    if (!held.allFinite() || !std::isfinite(heldChange)) return;
    promise_ = heldChange;
    walk(held, heldChange, false);
    for (Eigen::Index j : coarse)
        for (double toward : {kInfinity, -kInfinity}) {
            shift.setZero();
            shift(j) = neighbour(j, toward);
            const Eigen::VectorXd step = others.solve(at_.jacobian, residuals_, shift);
            if (step.allFinite()) tryPoint(stepTo(at_.params, step), false);
        }
}

bool DescentWalk::tryWeakestHeld(const ScaledQR& factors) {
    const Eigen::Index n = at_.params.size();
    if (lowered_ || n < 2 || !usable_) return lowered_;
    const HeldStep others(at_.jacobian, {static_cast<Eigen::Index>(factors.permutation()(n - 1))});
    double heldChange = 0;
    const Eigen::VectorXd step = others.solve(at_.jacobian, residuals_, Eigen::VectorXd::Zero(n), &heldChange);
    if (step.allFinite() && std::isfinite(heldChange)) walk(step, heldChange, false);
    return lowered_;
}

double DescentWalk::noise() const {
    // Still shrinking where the walk ran out: what is left is at most the last deviation. With no
    // evaluation to measure, there is no evidence of noise at all.
    // A worst case only caps what was measured: it is no evidence of noise on its own.
    const double measured = noise_.settled ? noise_.value : noise_.havePrevious ? noise_.previous : kInfinity;
    return std::isfinite(measured) ? std::min(measured, 2 * rounding_.worstCase()) : kInfinity;
}

}  // namespace solver
