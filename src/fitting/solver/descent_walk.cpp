#include "fitting/solver/descent_walk.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "fitting/solver/held_step.h"
#include "fitting/solver/iteration.h"
#include "fitting/solver/newton_step.h"
#include "fitting/solver/stable_norm.h"

namespace solver {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Halvings before the walk gives up: enough to bring a step that moves a parameter by 1E8 times
// its own size down to where the prediction holds, or to below every parameter's last bit.
constexpr int kMaxHalvings = 60;

// The most parameters held at once whose neighbouring doubles are tried, two evaluations each.
constexpr std::size_t kMaxCoarse = 4;

// The most joint places of the held parameters tried, and the Gauss-Newton steps that bring the
// others back at each, an evaluation and a Jacobian each.
constexpr std::size_t kMaxJointPlaces = 64;
constexpr int kReturnSteps = 3, kReturnHalvings = 12;

// The halvings of a variable's range by which a held parameter is moved: down to a billionth of
// it, below the width of any step the data could show.
constexpr int kSpanHalvings = 30;

// The halvings of the interval between a held parameter's place that leaves the sum of squares
// level and the next one out that raises it, in search of the place between where its effect
// begins: a dip there is as narrow as a steep step's width, down to a billionth of the interval.
constexpr int kOnsetHalvings = 30;

// The widths tried beside a held move that finds no value: a steep step whose exp overflows at a
// data point for a centre moved on has a value again with its width two to four times as wide.
constexpr double kWidenings[] = {2.0, 2.8284271247461903, 4.0};

// A parameter whose whole value moves the model by less than this fraction of the residuals
// hardly acts: a decay whose rate has run off beyond the data's spacing, a step in a gap.
constexpr double kHardly = 1e-6;

// A move after which the residuals' deviation from the prediction can be noise: each parameter
// moved by less than moves the model by this fraction of its values. A longer move can change the
// model's shape (a step whose width runs off flattens it) and deviate by the same amount over many
// halvings without any noise; a move of 1 % of a centre at 1.7E9 is no small move. Nor is a move
// by half a parameter's own value or more, whatever its column shows: a steep step's width that
// the move takes through 0 turns the step over, by the same amount at every halving until the
// move is smaller than the width.
constexpr double kSmallMove = 1e-2;
constexpr double kOwnValueShare = 0.5;

// A deviation within this many last bits of the values is their rounding at once; one up to
// kPlainDeviation of them is, once a halving has left it flat.
constexpr double kFloorBits = 4;

}  // namespace

DescentWalk::DescentWalk(FitModel& model, const Linearisation& at, const ScaledQR& factors, Rounding& rounding,
                         bool faintFalls)
    : model_(model),
      at_(at),
      rounding_(rounding),
      residuals_(rounding.residuals()),
      columns_(factors.columnNorms()),
      valuesLength_(stableLength(at.values)),
      faintFalls_(faintFalls) {
    step_ = -factors.solve(residuals_, &change_);
    usable_ = step_.allFinite() && std::isfinite(change_) && std::isfinite(rounding.length());
    if (!usable_) return;
    promise_ = change_;
    walk(step_, change_, true);
    if (!lowered_) tryCoarse();
}

bool DescentWalk::smallMove(const Eigen::VectorXd& moved) const {
    for (Eigen::Index j = 0; j < moved.size(); ++j) {
        const double move = std::abs(moved(j)), own = std::abs(at_.params(j));
        if (move * columns_(j) > kSmallMove * valuesLength_ || (own > 0 && move >= kOwnValueShare * own)) return false;
    }
    return true;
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
        // curvature shrinks with the step. Where the model gives no worst case of its rounding to
        // cap the noise, the noise is only what stays to the smallest moves: a deviation that stays
        // flat over a few halvings may be a model that jumps (a steep step run across the data).
        if (noise_.settled && gain <= noiseThreshold() && noiseCapped()) break;
    }
}

bool DescentWalk::noiseCapped() const {
    // Noise near the last bits cannot hide a jump of the model; larger noise only where the
    // model's worst case of its rounding bounds it.
    return noise_.value <= kPlainDeviation * rounding_.lastBits() || std::isfinite(rounding_.worstCase());
}

double DescentWalk::noiseThreshold() const {
    const double measured = noise();
    const double d = ((std::isfinite(measured) ? measured : 0) + rounding_.lastBits()) / rounding_.unit();
    const double r = rounding_.length() / rounding_.unit();
    return kLoweringFactor * (2 * r * d + d * d);
}

bool DescentWalk::isFaint(double lowered) const {
    const double length = rounding_.length() / rounding_.unit();
    return lowered <= std::numeric_limits<double>::epsilon() * length * length;
}

bool DescentWalk::faint() const { return lowered_ && isFaint(lowestLowered_); }

void DescentWalk::noteLower(const Eigen::VectorXd& point, double lowered) {
    if (!faintFalls_ && isFaint(lowered)) return;
    if (lowered <= lowestLowered_) return;
    lowestLowered_ = lowered;
    lowered_ = true;
    lower_ = point;
}

void DescentWalk::tryPoint(const Eigen::VectorXd& point, bool measure, double gain) {
    const Eigen::VectorXd moved = point - at_.params;
    if (!point.allFinite() || model_.evaluate(point, trial_) >= 0) {
        // A small move without a value puts the point at an edge; at any halving of the step, what
        // the sum of squares does beyond the region, through the overflow, is measured.
        if (smallMove(moved))
            meetEdge(point);
        else if (measure && residualsThroughOverflow(point))
            noteFallBeyondEdge();
        if (measure) noise_.havePrevious = noise_.settled = false, noise_.flat = 0;
        return;
    }
    trial_ -= at_.observed;
    const Move move = rounding_.move(trial_, at_.jacobian * moved);
    if (move.lowersBeyond()) noteLower(point, move.lowered);
    if (measure && unseen_.size() == 0 && gain <= move.threshold && move.risesWithinRounding()) unseen_ = point;
    const double deviation = move.deviation, linearChange = move.linearChange;
    if (!measure) return;
    if (!std::isfinite(deviation) || !std::isfinite(linearChange)) {
        noise_.havePrevious = noise_.settled = false, noise_.flat = 0;
        return;
    }
    if (!smallMove(moved)) {
        noise_.havePrevious = noise_.settled = false, noise_.flat = 0;
        return;
    }
    // A deviation within a few last bits of the values is the noise's own floor: nothing finer
    // can be told of it. Beyond the last bits themselves, only once it has stayed over a halving:
    // curvature's share still falls by four (a step across a bend at 16 last bits, whose next
    // halving is the one that lowers the sum of squares).
    if (deviation <= kPlainDeviation * rounding_.lastBits()) {
        const bool flat = noise_.havePrevious && deviation >= 0.5 * noise_.previous;
        noise_.settled = flat || deviation <= kFloorBits * rounding_.lastBits();
        noise_.value = std::max({deviation, flat ? noise_.previous : 0.0, rounding_.lastBits()});
        noise_.flat = 0;
        noise_.previous = deviation;
        noise_.havePrevious = true;
        return;
    }
    // Curvature's share of the deviation falls by four with each halving; noise stays. Two
    // halvings in a row that leave it above half tell noise from a bend that happens to flatten
    // once.
    noise_.flat = noise_.havePrevious && deviation >= 0.5 * noise_.previous ? noise_.flat + 1 : 0;
    noise_.settled = noise_.flat >= 2;
    if (noise_.settled) noise_.value = std::max({deviation, noise_.previous, noise_.beforePrevious});
    noise_.beforePrevious = noise_.havePrevious ? noise_.previous : 0;
    noise_.previous = deviation;
    noise_.havePrevious = true;
}

std::vector<Eigen::Index> DescentWalk::coarseParameters() const {
    std::vector<Eigen::Index> coarse = subBitParameters(at_.params, step_, at_.jacobian, rounding_.lastBits());
    // So is a parameter whose last bit alone moves the model by more than the whole step promises
    // (a centre at 2.45E6 under a step 0.017 wide): the step it is given is no move that doubles
    // can follow in the linear model, however many bits it spans.
    for (Eigen::Index j = 0; j < step_.size(); ++j) {
        const double bit = lastBit(at_.params(j)) * columns_(j);
        if (bit > rounding_.lastBits() && bit >= change_ && std::find(coarse.begin(), coarse.end(), j) == coarse.end())
            coarse.push_back(j);
    }
    std::sort(coarse.begin(), coarse.end());
    return coarse;
}

void DescentWalk::tryCoarse() {
    const std::vector<Eigen::Index> coarse = coarseParameters();
    if (coarse.empty() || coarse.size() > kMaxCoarse) return;
    const Eigen::Index n = at_.params.size();
    auto neighbour = [&](Eigen::Index j, double toward) { return std::nextafter(at_.params(j), toward) - at_.params(j); };
    if (static_cast<Eigen::Index>(coarse.size()) == n) {
        // Every parameter the step moves is held: the best point of doubles is here or a
        // neighbour.
        promise_ = 0;
        coarse_ = coarse;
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
    coarse_ = coarse;
    walk(held, heldChange, false);
    for (Eigen::Index j : coarse)
        for (double toward : {kInfinity, -kInfinity}) {
            shift.setZero();
            shift(j) = neighbour(j, toward);
            const Eigen::VectorXd step = others.solve(at_.jacobian, residuals_, shift);
            if (step.allFinite()) tryPoint(stepTo(at_.params, step), false);
        }
    // The coarse parameters may be given a move of many bits that the others nearly undo (a centre
    // and a width along a valley): taken as doubles hold it, halved down to a bit, with the others
    // solved for given the move as taken, which absorbs its rounding.
    for (int k = 0; k <= kMaxHalvings; ++k) {
        const Eigen::VectorXd point = stepTo(at_.params, std::ldexp(1.0, -k) * step_);
        bool beyondABit = false;
        shift.setZero();
        for (Eigen::Index j : coarse) {
            shift(j) = point(j) - at_.params(j);
            beyondABit = beyondABit || std::abs(shift(j)) > lastBit(at_.params(j));
        }
        if (!beyondABit) break;
        const Eigen::VectorXd step = others.solve(at_.jacobian, residuals_, shift);
        if (step.allFinite()) tryPoint(stepTo(at_.params, step), false);
    }
}

double DescentWalk::tryNewton() {
    if (!usable_) return std::numeric_limits<double>::quiet_NaN();
    // Parameters whose last bit moves the model beyond what the step promises are held where they
    // are, as for the Gauss-Newton step: no step of theirs can be taken as doubles hold it.
    const NewtonStep newton =
        newtonStep(model_, at_.params, valuesLength_, at_.jacobian, residuals_, columns_, coarseParameters());
    if (!newton.usable || !newton.step.allFinite()) return std::numeric_limits<double>::quiet_NaN();
    // The gain that bounds the halvings is the Newton model's, (2 - l) l promise^2, where it has one.
    walk(newton.step, std::isfinite(newton.promise) ? newton.promise : stableLength(at_.jacobian * newton.step), false);
    return newton.promise;
}

bool DescentWalk::hardlyActs(Eigen::Index j, const Eigen::VectorXd& start) const {
    // The parameter's own size, or where it is smaller the user's starting value, is the move it
    // is measured by: a parameter whose best value is 0 still acts on the scale it was started at.
    return hardlyActsOver(j, std::max(std::abs(at_.params(j)), std::abs(start(j))));
}

bool DescentWalk::hardlyActsOver(Eigen::Index j, double size) const {
    const double column = columns_(j);
    return column == 0 || (size > 0 && column * size <= kHardly * rounding_.length());
}

std::vector<Eigen::Index> DescentWalk::holdWeakest(const ScaledQR& factors, const Eigen::VectorXd& start,
                                                   const std::function<bool(double)>& stationary) {
    const Eigen::Index n = at_.params.size();
    if (lowered_ || !usable_) return {};
    // Where the Jacobian is singular, the held steps are judged as the promise is, coarse
    // parameters held too: the others' step is no move doubles can take where it needs one of
    // theirs below a bit (a 2-D Gaussian at 1.7E9 whose weak parameters, held, leave the others
    // stationary only with its centre held as well).
    const bool holdCoarse = !factors.fullRank();
    // First every parameter that hardly acts, then the last pivots one more at a time while they
    // are weak.
    std::vector<Eigen::Index> order, held;
    for (Eigen::Index j = 0; j < n; ++j)
        if (hardlyActs(j, start)) order.push_back(j);
    const std::size_t acting = order.size();
    for (Eigen::Index k = n - 1; k >= 1; --k) {
        const Eigen::Index j = factors.permutation()(k);
        if (std::find(order.begin(), order.end(), j) != order.end()) continue;
        if (!factors.weakPivot(k)) break;
        order.push_back(j);
    }
    for (std::size_t next = 0; next < order.size() && static_cast<Eigen::Index>(held.size()) + 1 < n;) {
        // The parameters that hardly act are held together.
        do held.push_back(order[next++]);
        while (next < acting && static_cast<Eigen::Index>(held.size()) + 1 < n);
        double heldChange = 0;
        if (!walkHeld(held, heldChange, holdCoarse)) break;
        if (lowered_) return {};
        if (stationary(heldChange)) return held;
    }
    return {};
}

bool DescentWalk::walkHeld(const std::vector<Eigen::Index>& held, double& change, bool holdCoarse) {
    // A step no coarse parameter can take as doubles hold it is no evidence of a slope (a centre
    // at 1.7E9 whose sub-bit step promises a fall that the others with it held do not).
    std::vector<Eigen::Index> all = held;
    if (holdCoarse)
        for (Eigen::Index j : coarse_)
            if (std::find(all.begin(), all.end(), j) == all.end()) all.push_back(j);
    if (static_cast<Eigen::Index>(all.size()) >= at_.params.size()) all = held;
    const HeldStep others(at_.jacobian, all);
    const Eigen::VectorXd step =
        others.solve(at_.jacobian, residuals_, Eigen::VectorXd::Zero(at_.params.size()), &change);
    if (!step.allFinite() || !std::isfinite(change)) return false;
    walk(step, change, false);
    return true;
}

bool DescentWalk::othersStationary(const std::vector<Eigen::Index>& held,
                                   const std::function<bool(double)>& stationary) {
    double change = 0;
    return usable_ && walkHeld(held, change) && !lowered_ && stationary(change);
}

bool DescentWalk::tryEachHeldOrAlone() {
    const Eigen::Index n = at_.params.size();
    if (!usable_ || n < 2) return lowered_;
    double change = 0;
    for (Eigen::Index j = 0; j < n && !lowered_; ++j) walkHeld({j}, change);
    std::vector<Eigen::Index> others;
    for (Eigen::Index j = 0; j < n && !lowered_; ++j) {
        others.clear();
        for (Eigen::Index k = 0; k < n; ++k)
            if (k != j) others.push_back(k);
        walkHeld(others, change);
    }
    return lowered_;
}

bool DescentWalk::tryEachElsewhere(const std::vector<Eigen::Index>& each, const Eigen::VectorXd& start) {
    if (lowered_) return true;
    for (Eigen::Index j : each) moveHeldElsewhere({j}, start);
    return lowered_;
}

bool DescentWalk::tryHeldElsewhere(const std::vector<Eigen::Index>& held, const Eigen::VectorXd& start) {
    if (!lowered_) moveHeldElsewhere(held, start);
    return lowered_;
}

void DescentWalk::moveHeldElsewhere(const std::vector<Eigen::Index>& held, const Eigen::VectorXd& start) {
    if (held.empty()) return;
    // One parameter at a time: its starting value, half, twice, a sixteenth and sixteen times its
    // own; then all of them at once, each at its starting value or on the data's scale (the middle
    // of a variable's range, a tenth of it, all of it), which carries a term that ran off the data
    // (a peak whose width grew beyond them) back onto them.
    std::vector<double> onData;
    for (const FitModel::VariableRange& r : model_.variableRanges())
        for (double v : {0.5 * (r.low + r.high), 0.1 * (r.high - r.low), r.high - r.low})
            if (std::isfinite(v)) onData.push_back(v);
    // Moves by a variable's range and its halvings carry a location across the data (a peak's
    // centre beside them), or onto the slope of a steep step at the nearest point (a width of a
    // thousandth of the range, or less), where multiples of a value far from zero say nothing.
    std::vector<double> spans;
    for (const FitModel::VariableRange& r : model_.variableRanges())
        if (std::isfinite(r.high - r.low) && r.high > r.low)
            for (int k = 0; k <= kSpanHalvings; ++k) spans.push_back(std::ldexp(r.high - r.low, -k));
    const double near = 0x1p-10, nearer = 0x1p-20;
    for (Eigen::Index j : held) {
        std::vector<double> places = {start(j),
                                      2 * at_.params(j),
                                      0.5 * at_.params(j),
                                      16 * at_.params(j),
                                      at_.params(j) / 16,
                                      at_.params(j) * (1 + near),
                                      at_.params(j) * (1 - near),
                                      at_.params(j) * (1 + nearer),
                                      at_.params(j) * (1 - nearer)};
        for (double span : spans) places.insert(places.end(), {at_.params(j) + span, at_.params(j) - span});
        std::vector<std::pair<double, Elsewhere>> tried;
        for (double place : places) {
            Eigen::VectorXd q = at_.params;
            q(j) = place;
            const Elsewhere outcome = tryElsewhere(q, held);
            tried.emplace_back(place, outcome);
            if (outcome != Elsewhere::NoValue || !smallMove(q - at_.params)) continue;
            // A small move without a value: the point stands at the edge where the model overflows
            // (a steep step's exp at the first point, for any centre further on). Beyond it, with
            // another held parameter widened, the model may have a value again, and a lower one.
            meetEdge(q);
            for (Eigen::Index k : held)
                for (double factor : kWidenings)
                    if (k != j) {
                        Eigen::VectorXd widened = q;
                        widened(k) *= factor;
                        tryElsewhere(widened, held);
                    }
        }
        if (!lowered_ && hardlyActs(j, start)) seekOnset(j, held, tried);
    }
    std::vector<double> places;
    const std::size_t choices = 1 + onData.size();
    std::size_t combinations = 1;
    for (std::size_t k = 0; k < held.size() && combinations <= kMaxJointPlaces; ++k) combinations *= choices;
    if (combinations > kMaxJointPlaces) combinations = kMaxJointPlaces;
    for (std::size_t c = 0; c < combinations; ++c) {
        Eigen::VectorXd q = at_.params;
        std::size_t code = c;
        for (Eigen::Index j : held) {
            const std::size_t pick = code % choices;
            code /= choices;
            q(j) = pick == 0 ? start(j) : onData[pick - 1];
        }
        tryElsewhere(q, held);
    }
}

void DescentWalk::meetEdge(const Eigen::VectorXd& q) {
    metEdge_ = true;
    if (residualsThroughOverflow(q))
        noteFallBeyondEdge();
    else
        fallBeyondEdge_ = kInfinity;
}

bool DescentWalk::residualsThroughOverflow(const Eigen::VectorXd& q) {
    if (!q.allFinite() || model_.evaluateThroughOverflow(q, trial_) >= 0) return false;
    trial_ -= at_.observed;
    return true;
}

void DescentWalk::noteFallBeyondEdge() {
    const double lowered = rounding_.move(trial_, trial_ - residuals_).lowered;
    if (lowered > noiseThreshold())
        fallBeyondEdge_ = std::max(fallBeyondEdge_, std::sqrt(lowered) * rounding_.unit());
}

void DescentWalk::seekOnset(Eigen::Index j, const std::vector<Eigen::Index>& held,
                            const std::vector<std::pair<double, Elsewhere>>& tried) {
    const double here = at_.params(j);
    for (double side : {1.0, -1.0}) {
        // The places on this side, nearest first; the last of those that leave the sum of squares
        // level, and the next one out.
        std::vector<std::pair<double, Elsewhere>> out;
        for (const auto& t : tried)
            if ((t.first - here) * side > 0) out.push_back(t);
        std::sort(out.begin(), out.end(), [&](const auto& a, const auto& b) { return (a.first - b.first) * side < 0; });
        std::size_t k = 0;
        while (k + 1 < out.size() && out[k].second == Elsewhere::Level && out[k + 1].second == Elsewhere::Level) ++k;
        if (k + 1 >= out.size() || out[k].second != Elsewhere::Level || out[k + 1].second != Elsewhere::Higher) continue;
        double level = out[k].first, higher = out[k + 1].first;
        for (int h = 0; h < kOnsetHalvings && !lowered_; ++h) {
            const double mid = 0.5 * (level + higher);
            if (mid == level || mid == higher) break;
            Eigen::VectorXd q = at_.params;
            q(j) = mid;
            const Elsewhere outcome = tryElsewhere(q, held);
            if (outcome == Elsewhere::Level)
                level = mid;
            else if (outcome == Elsewhere::Higher)
                higher = mid;
            else
                break;
        }
        if (lowered_) return;
    }
}

DescentWalk::Elsewhere DescentWalk::tryElsewhere(const Eigen::VectorXd& q, const std::vector<Eigen::Index>& held) {
    if (!q.allFinite() || q == at_.params) return Elsewhere::Level;
    Eigen::VectorXd values, trial;
    Eigen::MatrixXd jacobian;
    // A few Gauss-Newton steps of the others, each halved until it lowers the sum of squares: from
    // values that ran off (an amplitude of 1E25) the first step's cancellation leaves only a rough
    // value, and from a narrow peak moved onto the data a full step can throw its width to 1E36.
    Eigen::VectorXd point = q;
    if (model_.evaluate(point, trial) >= 0) return Elsewhere::NoValue;
    double here = stableLength(trial - at_.observed);
    for (int k = 0; k < kReturnSteps; ++k) {
        if (model_.evaluateWithJacobian(point, values, jacobian) >= 0 || !jacobian.allFinite()) break;
        const HeldStep others(jacobian, held);
        if (!others.usable()) break;
        const Eigen::VectorXd step = others.solve(jacobian, values - at_.observed, Eigen::VectorXd::Zero(q.size()));
        bool fell = false;
        for (int h = 0; h <= kReturnHalvings && !fell; ++h) {
            const Eigen::VectorXd next = stepTo(point, std::ldexp(1.0, -h) * step);
            if (!next.allFinite() || model_.evaluate(next, values) >= 0) continue;
            const double there = stableLength(values - at_.observed);
            if (there < here) point = next, here = there, trial = values, fell = true;
        }
        if (!fell) break;
    }
    trial -= at_.observed;
    // The residuals there are the model's own, not a prediction's: only the noise rounds them.
    const Move move = rounding_.move(trial, trial - residuals_);
    const double threshold = noiseThreshold();
    // Where the residuals are last bits of the plainest kind (exact data a few last bits off), the
    // noise the moves showed may be as large as they are, and no fall would beat it: but where the
    // model bounds its rounding at both points, each computed length lies within that bound, and
    // the last bits, of the true one, so that a fall beyond both bounds, and beyond what the last
    // bits and the sum's own rounding make, is real (a coarse centre's rounding, which moves of it
    // carry and an evaluation at one point does not).
    const bool lower = move.lowered > threshold ||
                       (move.lowersBeyond() && rounding_.length() <= kPlainDeviation * rounding_.lastBits() &&
                        rounding_.fallsBeyondBounds(point, trial));
    if (lower) noteLower(point, move.lowered);
    return lower ? Elsewhere::Lower : move.lowered < -threshold ? Elsewhere::Higher : Elsewhere::Level;
}

double DescentWalk::noise() const {
    // Still shrinking where the walk ran out: what is left is at most the last deviation. With no
    // evaluation to measure, there is no evidence of noise at all.
    // A worst case only caps what was measured: it is no evidence of noise on its own.
    const double measured = noise_.settled ? noise_.value : noise_.havePrevious ? noise_.previous : kInfinity;
    if (!std::isfinite(measured)) return kInfinity;
    // The worst case (an evaluation of its own) caps only noise beyond the plainest rounding. Where
    // the model gives none, a deviation beyond that which stays flat is no evidence of rounding: a
    // model that jumps at every small move (a power whose exponent stands a hair above the bound
    // below which the power is taken as 1) deviates so too.
    const double plain = kPlainDeviation * rounding_.lastBits();
    if (measured <= plain) return measured;
    const double worst = rounding_.worstCase();
    return std::min(measured, std::isfinite(worst) ? 2 * worst : plain);
}

}  // namespace solver
