#include "fitting/solver/rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "fitting/solver/stable_norm.h"

namespace solver {

namespace {

constexpr double kEps = std::numeric_limits<double>::epsilon();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

}  // namespace

double lastBit(double v) {
    const double a = std::abs(v);
    return std::nextafter(a, kInfinity) - a;
}

double valueLastBits(const Eigen::VectorXd& values, const Eigen::VectorXd& observed) {
    return kEps * stableLength(values.cwiseAbs() + observed.cwiseAbs());
}

bool withinResolution(const Eigen::VectorXd& params, const Eigen::VectorXd& step, const Eigen::MatrixXd& jacobian,
                      double change, double lastBits) {
    if (!std::isfinite(change) || !step.allFinite()) return false;
    if (change <= 2 * lastBits) return true;
    const double share = lastBits / static_cast<double>(params.size());
    for (Eigen::Index j = 0; j < params.size(); ++j) {
        const double part = std::abs(step(j));
        if (part > lastBit(params(j)) && part * stableLength(jacobian.col(j)) > share) return false;
    }
    return true;
}

Rounding::Rounding(FitModel& model, const Eigen::VectorXd& params, const Eigen::VectorXd& values,
                   const Eigen::VectorXd& observed)
    : model_(model),
      params_(params),
      values_(values),
      observed_(observed),
      residuals_(values - observed),
      length_(stableLength(residuals_)),
      lastBits_(valueLastBits(values, observed)),
      unit_(std::max(powerOfTwoScale(residuals_), std::numeric_limits<double>::min())) {}

double Rounding::resolution(const Eigen::MatrixXd& jacobian) const {
    Eigen::VectorXd perPoint = kEps * (values_.cwiseAbs() + observed_.cwiseAbs());
    for (Eigen::Index j = 0; j < params_.size(); ++j)
        perPoint += (0.5 * lastBit(params_(j))) * jacobian.col(j).cwiseAbs();
    return stableLength(perPoint);
}

namespace {

// The worst case of the model's rounding at params, as one length over its `points` values;
// infinite where the model gives none.
double worstAt(FitModel& model, const Eigen::VectorXd& params, Eigen::Index points) {
    Eigen::VectorXd bound;
    if (!model.valueRounding(params, bound) || bound.size() != points) return kInfinity;
    const double l = stableLength(bound);
    return std::isfinite(l) ? l : kInfinity;
}

}  // namespace

double Rounding::worstCase() {
    if (worst_ < 0) worst_ = worstAt(model_, params_, values_.size());
    return worst_;
}

bool Rounding::fallsBeyondBounds(const Eigen::VectorXd& point, const Eigen::VectorXd& trialResiduals) {
    const double both = worstCase() + worstAt(model_, point, trialResiduals.size());
    return std::isfinite(both) && stableLength(trialResiduals) < length_ - both;
}

Move Rounding::move(const Eigen::VectorXd& trialResiduals, const Eigen::VectorXd& predicted) {
    Move out;
    const Eigen::Index m = residuals_.size();
    const double unit = unit_;
    // Sums in units of `unit` (the residuals are at most 1 there): no square of them overflows or
    // underflows unless the move itself runs beyond the range of numbers, which then shows nothing.
    double lowered = 0, sumSize = 0, residuals = 0, bits = 0, changedDeviation = 0, deviation = 0, linear = 0;
    for (Eigen::Index i = 0; i < m; ++i) {
        const double diff = trialResiduals(i) - residuals_(i);
        const double off = (diff - predicted(i)) / unit, prediction = predicted(i) / unit;
        deviation += off * off;
        linear += prediction * prediction;
        if (diff == 0) continue;
        const double term = (diff / unit) * ((trialResiduals(i) + residuals_(i)) / unit);
        lowered -= term;
        sumSize += std::abs(term);
        const double r = residuals_(i) / unit, b = kEps * (std::abs(values_(i)) + std::abs(observed_(i))) / unit;
        residuals += r * r;
        bits += b * b;
        changedDeviation += off * off;
    }
    out.lowered = lowered;
    out.deviation = unit * std::sqrt(deviation);
    out.linearChange = unit * std::sqrt(linear);
    // The rounding of the sum itself, term by term.
    const double sumRounding = static_cast<double>(m) * kEps * sumSize;
    const double d = std::sqrt(changedDeviation), b = std::sqrt(bits), r = std::sqrt(residuals);
    auto threshold = [&](double rounding) { return kLoweringFactor * (2 * r * rounding + rounding * rounding) + sumRounding; };
    out.threshold = threshold(d + b);
    // The worst case (an evaluation of its own) caps the deviation only where that decides: a
    // lowering beyond the rounding of the sum that the measured deviation alone would not count.
    // Where the model bounds its rounding and the prediction held (the deviation is rounding, not
    // the curvature of a long move, which the deviation's share of the threshold keeps the methods'
    // steps short of), each length is its computed one within that bound: the residuals' true
    // length falls wherever the computed one falls by more than twice it.
    const bool capDeviation = lowered > threshold(b);
    if (lowered > sumRounding && lowered <= out.threshold && (capDeviation || out.linear())) {
        const double worst = worstCase() / unit;
        if (capDeviation) out.threshold = threshold(std::min(d, 2 * worst) + b);
        const double length = length_ / unit, t = 2 * worst;
        if (out.linear() && t < length) out.threshold = std::min(out.threshold, (2 * length - t) * t + sumRounding);
    }
    // Figures beyond the range of numbers show nothing: neither a lowering nor a rise within rounding.
    if (!std::isfinite(out.lowered) || !std::isfinite(out.threshold)) out.lowered = -kInfinity, out.threshold = 0;
    return out;
}

bool Rounding::within(double change, double d) const {
    if (!std::isfinite(change) || !std::isfinite(length_)) return false;
    if (change <= 2 * d) return true;
    return length_ > 0 && (change / length_) * change <= 2 * d + (d / length_) * d;
}

}  // namespace solver
