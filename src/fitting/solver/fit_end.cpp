#include "fitting/solver/fit_end.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "fitting/solver/convergence_tests.h"
#include "fitting/solver/curved_minimum.h"
#include "fitting/solver/descent_walk.h"
#include "fitting/solver/end_messages.h"
#include "fitting/solver/rank_deficiency.h"
#include "fitting/solver/rounding.h"
#include "fitting/solver/stable_norm.h"

namespace solver {

namespace {

// How many times the resolution or the noise the residuals (or a change of the model) may be and
// still count as rounding: the noise is measured as the difference of two draws of it (about 1.4
// times one), and the resolution adds up the worst case of every parameter.
constexpr double kRoundingFactor = 2;

// Residuals more than this many times the noise measured on moves from the point are not that
// noise: rounding that adds up over the points to them (a difference of large squares, rounded
// anew at every move) shows on the moves at a few times less.
constexpr double kBeyondNoise = 64;

// A pivot of the unit-scaled Jacobian this much smaller than the first belongs to a column that the
// others span to the precision doubles hold the Jacobian: its direction is rounding.
constexpr double kSpannedPivot = 1e-8;

// The share of the residuals' length beyond which the Gauss-Newton step's projection promises to
// remove most of the sum of squares (its cosine with the columns above one half): no rounding.
constexpr double kMostResiduals = 0.5;

// A model whose values vary over the data by no more than this fraction of the data's spread is
// flat on them.
constexpr double kFlatSpread = 1e-4;

// How many times the residuals a parameter's column times its size may be and still overstate
// what setting it to 0 does (a frequency's column counts the radians the data span, its vanished
// sine's amplitude does not): beyond, the parameter plainly acts, and no evaluation is spent on it.
constexpr double kOverstated = 16;

// The move of a parameter, relative to its own value, by which a plateau is told from a slope too
// gentle for the Jacobian to show: on a plateau no such move changes the model either.
constexpr double kPlateauMove = 0x1p-10;

// The fall of the sum of squares beyond the edge of the region where the model has a value, as a
// share of it, up to which the edge does not keep a point from being a minimum: a tenth of the
// default tolerance, as small moves show the fall beyond only in part. The refinement's finer
// step refused steep steps narrowing in a gap of the data at their minimum, whose tails beyond
// the edge fell by 2E-9 to 5E-9 of the sum of squares and no further.
constexpr double kEdgeFall = 1e-8;

// What the messages of an end speak of.
struct Facts {
    Facts(const FitModel& m, FitMethod how, int limit) : model(m), method(how), maxIterations(limit) {}
    const FitModel& model;
    FitMethod method;
    int maxIterations;
    bool atStart = false;
    ModelFailure failure;
    std::vector<int> zero, dependent;
    std::vector<int> ranOff;  // those of `dependent` that ran off from their start
    bool hardly = false;  // the parameters in `zero` act, if hardly: their columns are not all 0
};

// Names the parameters that hardly act, or not at all, as those the end speaks of.
void nameIdle(Facts& facts, std::vector<int> idle, const ScaledQR& qr) {
    facts.hardly = std::any_of(idle.begin(), idle.end(), [&](int j) { return qr.columnNorms()(j) > 0; });
    facts.zero = std::move(idle);
}

struct Row {
    EndKind kind;
    FitStatus status;
    std::string (*message)(const Facts&);
};

// Every end, its status and its message.
const Row kEnds[] = {
    {EndKind::Converged, FitStatus::Converged, [](const Facts&) { return std::string(); }},
    {EndKind::GoOn, FitStatus::NotConverged, [](const Facts& f) { return iterationLimitMessage(f.maxIterations); }},
    {EndKind::Cancelled, FitStatus::Cancelled, [](const Facts&) { return std::string(kFitCancelledMessage); }},
    {EndKind::OutOfIterations, FitStatus::NotConverged,
     [](const Facts& f) { return iterationLimitMessage(f.maxIterations); }},
    {EndKind::UndefinedAtStart, FitStatus::UndefinedAtStart,
     [](const Facts& f) { return noValueMessage(f.model, f.failure, true); }},
    {EndKind::NoValue, FitStatus::NotConverged, [](const Facts& f) { return noValueMessage(f.model, f.failure, f.atStart); }},
    {EndKind::Unconfirmed, FitStatus::NotConverged, [](const Facts&) { return unconfirmedMessage(); }},
    {EndKind::UndeterminedEverywhere, FitStatus::Singular,
     [](const Facts& f) { return undeterminedMessage(f.model, f.zero, f.dependent); }},
    {EndKind::UndeterminedByData, FitStatus::Singular,
     [](const Facts& f) { return dataUndeterminedMessage(f.model, f.zero, f.dependent, f.hardly); }},
    {EndKind::NoEffect, FitStatus::NotConverged,
     [](const Facts& f) { return noEffectMessage(f.model, f.zero, f.atStart, f.hardly); }},
    {EndKind::Plateau, FitStatus::NotConverged, [](const Facts&) { return plateauMessage(); }},
    {EndKind::RanOff, FitStatus::NotConverged, [](const Facts& f) { return ranOffMessage(f.model, f.zero); }},
    {EndKind::FlatAndWorse, FitStatus::NotConverged, [](const Facts&) { return flatAndWorseMessage(); }},
    {EndKind::FlatStretch, FitStatus::NotConverged, [](const Facts& f) { return flatStretchMessage(f.model, f.dependent); }},
    {EndKind::SingularAway, FitStatus::NotConverged,
     [](const Facts& f) { return singularAwayMessage(f.model, f.dependent, f.atStart, f.method); }},
    {EndKind::DependentRanOff, FitStatus::NotConverged,
     [](const Facts& f) { return dependentRanOffMessage(f.model, f.dependent, f.ranOff); }},
    {EndKind::NotAtMinimum, FitStatus::NotConverged, [](const Facts& f) { return notAtMinimumMessage(f.method); }},
    {EndKind::AtEdge, FitStatus::NotConverged, [](const Facts&) { return atEdgeMessage(); }},
    {EndKind::Inaccurate, FitStatus::NotConverged, [](const Facts&) { return inaccurateMessage(); }},
    {EndKind::RoundedAsFar, FitStatus::NotConverged, [](const Facts&) { return roundedAsFarMessage(); }},
};

FitEnd ending(EndKind kind, const Facts& facts, FitEnd out = {}) {
    const Row& row = *std::find_if(std::begin(kEnds), std::end(kEnds), [kind](const Row& r) { return r.kind == kind; });
    out.kind = kind;
    out.status = row.status;
    out.message = row.message(facts);
    return out;
}

// Whether no parameter has an effect on the model at the point beyond `margin`, a change of its
// values that rounding could make: no slope (each column times its parameter's size within it,
// and a column of a parameter at 0 started at 0 zero) and no curvature (a move of each parameter
// by kPlateauMove of its value changes the model by no more either). The size is the parameter's
// own value or its start, whichever is larger: an amplitude shrunk to 1E-21 from 6 still moves the
// model on the scale it was started at.
bool noParameterHasEffect(FitModel& model, const Linearisation& at, const Eigen::VectorXd& start, double margin) {
    const Eigen::Index n = at.params.size();
    for (Eigen::Index j = 0; j < n; ++j) {
        const double column = stableLength(at.jacobian.col(j));
        const double size = std::max(std::abs(at.params(j)), std::abs(start(j)));
        if (size == 0 ? column > 0 : column * size * kPlateauMove > margin) return false;
    }
    Eigen::VectorXd moved;
    for (Eigen::Index j = 0; j < n; ++j) {
        if (at.params(j) == 0) continue;
        for (double sign : {1.0, -1.0}) {
            Eigen::VectorXd q = at.params;
            q(j) *= 1 + sign * kPlateauMove;
            if (model.evaluate(q, moved) >= 0) continue;
            if (stableLength(moved - at.values) > margin) return false;
        }
    }
    return true;
}

// Whether the model's values vary over the data by no more than kFlatSpread of the data's own
// spread, where the data vary beyond their last bits: by more than the few that rounding gives
// data computed alike (a Gaussian's tail of 3E-18 on a baseline of 4.7E-4, 50 last bits, is a
// variation a model can fit, and one run off them leaves it unfitted).
bool flatOverVaryingData(const Eigen::VectorXd& values, const Eigen::VectorXd& observed) {
    const auto spread = [](const Eigen::VectorXd& v) { return v.size() == 0 ? 0.0 : v.maxCoeff() - v.minCoeff(); };
    const double data = spread(observed);
    const double size = observed.cwiseAbs().maxCoeff();
    return data > 8 * std::numeric_limits<double>::epsilon() * size && spread(values) <= kFlatSpread * data;
}

// A flat model fits the data worse than their mean does where its sum of squares exceeds theirs
// about the mean by this fraction (a flat model at the minimum is their mean, to rounding).
constexpr double kWorseThanTheMean = 1e-3;

bool worseThanTheMean(double length, const Eigen::VectorXd& observed) {
    const double about = lengthAboutMean(observed);
    return length > std::sqrt(1 + kWorseThanTheMean) * about;
}

// A parameter hardly changes the model where moving it by its starting value changes it by no
// more than this fraction of the data's spread, as a root mean square over the points.
constexpr double kHardlyChanges = 1e-6;

// A parameter has run off where it is this many times its starting value.
constexpr double kRunOff = 1e3;

// Whether a parameter at `value` has run off from its nonzero start: one started at 0 has no size
// to run off from.
bool ranOffFrom(double value, double start) { return start != 0 && std::abs(value) >= kRunOff * std::abs(start); }

// The parameters that have run off from their starting values to where they hardly change the
// model, measured by the size the user gave them (which a width of 1E14 would overstate). A
// parameter near its start, or started at 0, is no such parameter: a slope of 0 over a span too
// short to show it is a minimum, not a run-off.
std::vector<int> runOff(const Linearisation& at, const Eigen::VectorXd& start, const ScaledQR& factors) {
    const double data = at.observed.maxCoeff() - at.observed.minCoeff();
    const double bound = kHardlyChanges * data * std::sqrt(static_cast<double>(at.observed.size()));
    std::vector<int> out;
    for (Eigen::Index j = 0; j < at.params.size(); ++j) {
        if (ranOffFrom(at.params(j), start(j)) && factors.columnNorms()(j) * std::abs(start(j)) <= bound)
            out.push_back(static_cast<int>(j));
    }
    return out;
}

// The size of a parameter's effect: its own value or its start, whichever is larger; but where
// that value lies among a variable's data (within one range of them), far from zero beside their
// range, it may be a location (a centre at 1.7E9 over data 100 wide), which acts over that range,
// not over its own value.
double effectSize(const std::vector<FitModel::VariableRange>& ranges, double value, double start) {
    double size = std::max(std::abs(value), std::abs(start));
    for (const FitModel::VariableRange& r : ranges) {
        const double range = r.high - r.low;
        if (range > 0 && std::isfinite(range) && value >= r.low - range && value <= r.high + range)
            size = std::min(size, range);
    }
    return size;
}

}  // namespace

EndGate::EndGate(FitModel& model, const Eigen::VectorXd& observed, const Eigen::VectorXd& start,
                 const FitOptions& options)
    : model_(model), observed_(observed), start_(start), options_(options) {}

// How many lower points, each close to the last (EndGate::judge), the gate looks on from at the
// iteration limit.
constexpr int kCloseLooks = 8;

FitEnd EndGate::outOfIterations() const {
    return ending(EndKind::OutOfIterations, Facts{model_, options_.method, options_.maxIterations});
}

FitEnd EndGate::judge(MethodEnd& end) {
    if (end.reason != StopReason::IterationLimit) return classify(end);
    // The limit came first, but the point may stand at a minimum all the same (the last steps crept
    // within its rounding): the evidence there decides; any other end is the limit's. Where the
    // step from the point, and the move to the lower point the gate found, are within the fit's
    // tolerance in the parameters, and within the refinement's in the step's promise and in the
    // fall, the point is a step or two from where the refinement would stop; the gate looks on
    // from the lower points while they stay that close (Gauss-Newton's last falls at a peak: 5E-10,
    // 9E-14, ...; a Gaussian's last step, moving its width by 3E-8 for a fall of 1E-12), to tell a
    // minimum from a saddle.
    FitEnd out = classify(end);
    for (int look = 0; look < kCloseLooks && out.kind == EndKind::GoOn && out.close; ++look) {
        MethodEnd there(out.lower, end.iterations);
        out = classify(there);
        end = std::move(there);
    }
    switch (out.kind) {
        case EndKind::Converged:
        case EndKind::UndeterminedByData:
        case EndKind::UndeterminedEverywhere: return out;
        default: return outOfIterations();
    }
}

FitEnd EndGate::classify(MethodEnd& end) {
    Facts facts{model_, options_.method, options_.maxIterations};
    facts.atStart = (end.params.array() == start_.array()).all();
    switch (end.reason) {
        case StopReason::Cancelled: return ending(EndKind::Cancelled, facts);
        case StopReason::NoValue:
            facts.failure = end.failure;
            return ending(facts.atStart && !end.failure.derivative && !end.failure.overflow ? EndKind::UndefinedAtStart
                                                                                             : EndKind::NoValue,
                          facts);
        default: break;
    }

    // 1. The evidence at the point.
    FitEnd out;
    if (end.values.size() > 0 && end.jacobian.size() > 0) {
        out.values = std::move(end.values);
        out.jacobian = std::move(end.jacobian);
        out.factors = std::move(end.factors);
    } else if (const int bad = model_.evaluateWithJacobian(end.params, out.values, out.jacobian); bad >= 0) {
        facts.failure = describeFailure(model_, end.params, bad);
        return ending(EndKind::NoValue, facts);
    }
    if (!out.factors) out.factors = std::make_shared<const ScaledQR>(out.jacobian);
    const Eigen::VectorXd& params = end.params;
    Rounding rounding(model_, params, out.values, observed_);
    const double length = rounding.length();
    const Linearisation at{params, out.values, observed_, out.jacobian};

    // 2. The confirmation: no step from here lowers the sum of squares beyond its rounding.
    std::optional<DescentWalk> walk;
    // Whether the point is a step or two from where the refinement would stop: the Gauss-Newton
    // step from it, and the move to `lower`, within the fit's tolerance in the parameters, and
    // within the refinement's in the promise and the fall of the sum of squares.
    auto closeToRefinedEnd = [&](const Eigen::VectorXd& lower) {
        const double fine = refinedTolerance(options_);
        const Eigen::VectorXd& columns = out.factors->columnNorms();
        Eigen::VectorXd values;
        const double moves = methodTolerance(options_);
        if (!orthogonalWithin(walk->promise(), length, fine) || !smallScaledStep(walk->step(), params, columns, moves) ||
            !smallScaledStep(lower - params, params, columns, moves) || model_.evaluate(lower, values) >= 0)
            return false;
        const double there = stableLength(values - observed_);
        return there <= length && orthogonalWithin(std::sqrt((length - there) * (length + there)), length, fine);
    };
    // The method goes on from a lower point.
    auto goOn = [&](const Eigen::VectorXd& from) {
        faintFrom_ = walk && walk->faint() ? length : std::numeric_limits<double>::infinity();
        out.lower = from;
        out.close = end.reason == StopReason::IterationLimit && walk && closeToRefinedEnd(from);
        return ending(EndKind::GoOn, facts, std::move(out));
    };
    if (length > 0) {
        // No lower than where the method was sent on faintly, by the sum of squares' last bit.
        const bool crawled = length >= (1 - 0.5 * std::numeric_limits<double>::epsilon()) * faintFrom_;
        walk.emplace(model_, at, *out.factors, rounding, !crawled);
        if (!walk->usable()) {
            // No step to stand on; what the point itself shows still counts: parameters that have
            // no effect, or hardly any, where the model has gone flat over the data, or where the
            // step is not a number in those alone (a bump run off the data, whose columns of
            // 1E-303 beside others of 1E6 send its step beyond the doubles).
            std::vector<int> idle;
            for (Eigen::Index j = 0; j < params.size(); ++j)
                if (walk->hardlyActs(j, start_)) idle.push_back(static_cast<int>(j));
            auto idleAlone = [&] {
                for (Eigen::Index j = 0; j < params.size(); ++j)
                    if (!std::isfinite(walk->step()(j)) && std::find(idle.begin(), idle.end(), j) == idle.end())
                        return false;
                return std::isfinite(length);
            };
            if (idle.empty() || !(flatOverVaryingData(out.values, observed_) || idleAlone()))
                return ending(EndKind::Unconfirmed, facts, std::move(out));
            nameIdle(facts, std::move(idle), *out.factors);
            return ending(EndKind::NoEffect, facts, std::move(out));
        }
        if (walk->lowered()) return goOn(walk->lower());
    }

    // 3. The classification of a point no step lowers.
    const bool flat = flatOverVaryingData(out.values, observed_);
    // The resolution, where a decision needs it (it costs a pass over the Jacobian).
    std::optional<double> resolutionLength;
    auto resolution = [&] {
        if (!resolutionLength) resolutionLength = rounding.resolution(out.jacobian);
        return *resolutionLength;
    };
    const double measured = walk ? walk->noise() : 0;
    const double noise = std::isfinite(measured) ? measured : 0;
    // What rounding can make of the residuals, the noise included: as the values' last bits make
    // it, and as the parameters' last bits make it (the resolution).
    const double lastBitsBound = kRoundingFactor * (rounding.lastBits() + noise);
    auto resolutionBound = [&] { return kRoundingFactor * (resolution() + noise); };
    // The residuals are the rounding of values that fit the data as well as numbers tell.
    auto exact = [&] { return length <= resolutionBound(); };
    // A minimum, unless the model has collapsed: flat over data that vary, with parameters run off
    // to where they hardly change it (a peak run off the data, a width of 1E14), whatever its
    // Jacobian shows. Values constant at a minimum (a growth rate of 0) are no such point.
    // Nor is a flat model that fits the data clearly worse than their mean does (a peak hidden
    // between the data points): whatever can make it vary may fit them better.
    auto minimum = [&] {
        // Where the last bits of the parameters move the values by as much as they are large, the
        // values show nothing of the fit, whatever the steps from them did (a frequency run off to
        // 1E19, whose sine no neighbouring double relates to the last); nor where the model bounds
        // their rounding at no less than residuals far beyond the noise measured on moves from the
        // point (a line and a sine of 1E18 that cancel to values of 1E5, whose rounding is the same
        // at every nearby point), which may then be rounding that no move shows. Unless they
        // reproduce the data to the plainest rounding: data made by the same computation.
        if (length > kPlainDeviation * rounding.lastBits()) {
            if (resolution() >= stableLength(out.values)) return ending(EndKind::Inaccurate, facts, std::move(out));
            if (length > kBeyondNoise * noise) {
                const double worst = rounding.worstCase();
                if (std::isfinite(worst) && worst >= length) return ending(EndKind::RoundedAsFar, facts, std::move(out));
            }
        }
        if (flat) {
            facts.zero = runOff(at, start_, *out.factors);
            if (!facts.zero.empty()) return ending(EndKind::RanOff, facts, std::move(out));
            if (worseThanTheMean(length, observed_)) return ending(EndKind::FlatAndWorse, facts, std::move(out));
        }
        return ending(EndKind::Converged, facts, std::move(out));
    };
    // At the limit no refinement has carried the point on: only a point as close as the
    // refinement would have carried it counts as stationary by the tolerance.
    const double tol = end.reason == StopReason::IterationLimit ? refinedTolerance(options_)
                                                                : methodTolerance(options_);
    // The residuals' projection on the columns is zero within the tolerance or their rounding, or the
    // fall of the sum of squares it promises is within what the last bits of the values make of
    // that sum, for the step that doubles can take.
    auto withinRounding = [&](double promise) {
        return promise <= lastBitsBound || rounding.within(promise, kRoundingFactor * rounding.lastBits());
    };
    // Whether a fall of the sum of squares by promise^2 (a step's promise, or a fall seen beyond an
    // edge) is none as far as a tolerance (the fit's, unless another is given) and the rounding tell.
    auto noFallWithin = [&](double promise, double t) {
        return orthogonalWithin(promise, length, t) || withinRounding(promise);
    };
    auto noFall = [&](double promise) { return noFallWithin(promise, tol); };
    // Whether beyond the edge of the region where the model has a value, through the overflow, the
    // sum of squares falls by more than kEdgeFall of itself (or the tolerance, where that is finer):
    // small moves beyond the edge show a steeper step's tails at the nearest points only in part,
    // so the fit's own tolerance would let a minimum beyond pass for this one. How little the
    // parameters act inside the region says nothing of beyond (a steep step whose exp overflows at
    // the first point for any narrower width, and whose minimum lies there).
    auto fallsBeyondEdge = [&] { return walk && !noFallWithin(walk->fallBeyondEdge(), std::min(tol, kEdgeFall)); };
    const bool stationary = length == 0 || noFall(walk->promise());
    // The parameters the Jacobian determines worst, held, with which the others' step is
    // stationary (DescentWalk::holdWeakest): found once, where a decision first needs them.
    std::optional<std::vector<Eigen::Index>> weakest;
    auto holdWeakest = [&]() -> const std::vector<Eigen::Index>& {
        if (!weakest) weakest = walk->holdWeakest(*out.factors, start_, noFall);
        return *weakest;
    };
    // Stationary by the rounding alone, though the step claims most of the residuals (exact data a
    // few last bits off): the others' step with the weakest parameters held, or with each one in
    // turn, may still take them out where one parameter curves the model at their own scale (a
    // frequency whose sine has all but vanished, which every step that moves it overshoots); or
    // one parameter's step alone, where a term has shrunk to nothing and the joint step sends its
    // shape parameters off further (a bump's amplitude at 1E-10, its centre and width run off to 1E4).
    if (stationary && length > 0 && !orthogonalWithin(walk->promise(), length, tol) &&
        walk->promise() > kMostResiduals * length) {
        holdWeakest();
        if (!walk->lowered()) walk->tryEachHeldOrAlone();
        if (walk->lowered()) return goOn(walk->lower());
    }

    // Whether moving one of the parameters `picks` chooses elsewhere, the others brought back,
    // lowers the sum of squares: a point the Jacobian calls stationary may stand on a saddle.
    auto lowersMovedAlone = [&](auto picks) {
        std::vector<Eigen::Index> each;
        for (Eigen::Index j = 0; j < params.size(); ++j)
            if (picks(j)) each.push_back(j);
        return walk->tryEachElsewhere(each, start_);
    };
    // A minimum of doubles, unless moving any parameter elsewhere, the others brought back, lowers
    // the sum of squares: then the method goes on from the lowest point so found.
    auto minimumUnlessLowerElsewhere = [&]() -> FitEnd {
        if (lowersMovedAlone([](Eigen::Index) { return true; })) return goOn(walk->lower());
        return minimum();
    };

    auto curved = [&] {
        return curvedMinimum(model_, at, length, std::min(tol, kRefinedStep), kRoundingFactor * resolution(),
                             resolutionBound());
    };

    if (noParameterHasEffect(model_, at, start_, lastBitsBound) && !exact()) {
        if (!facts.atStart) return ending(EndKind::Plateau, facts, std::move(out));
        for (int j = 0; j < params.size(); ++j) facts.zero.push_back(j);
        return ending(EndKind::NoEffect, facts, std::move(out));
    }
    const ScaledQR& qr = *out.factors;
    // A parameter whose last bit alone moves the model by more than the whole residuals: doubles
    // cannot place it where the data would tell (a centre at 1.7E9 under a step narrower than the
    // data's spacing, or a bump's centre run off to 1E31).
    auto bitOutweighsResiduals = [&](Eigen::Index j) { return lastBit(params(j)) * qr.columnNorms()(j) > length; };
    // A coarse parameter, whose last bit moves the model beyond what the step promises, which the
    // promise and, where the Jacobian is singular, the held steps hold (DescentWalk::coarse): the
    // others stand stationary without its move, so that a point where it ran off is no more
    // confirmed along it than along one whose bit outweighs the residuals (a bump's height run off
    // to 7E55, the plane's constant to -5E15 against it).
    auto coarse = [&](Eigen::Index j) {
        const std::vector<Eigen::Index>& held = walk->coarse();
        return std::find(held.begin(), held.end(), j) != held.end();
    };
    // An end of dependent parameters (facts.dependent), unless some of them ran off: their
    // dependence is then that of the limit they run to (a bump grown 1E31 times wider than its
    // start, whose top is then a quadratic), and no solution holds them. The end says that much
    // and no more: the sum of squares there may be as low as the data allow (a bump's quadratic
    // top that fits nine points as well as any bump, or better than the best finite one), or far
    // above it. Where the point stands unconfirmed (stationary or not, some move may lower it),
    // any parameter run off tells as much (two decays of one rate whose amplitudes ran off to
    // +-2E9, the limit's dependence): only at a point no move lowers do the others leave the
    // dependent ones undetermined at a solution (a peak beside five points whose height ran off to
    // 1E19, its tail fitting them exactly).
    auto unlessRanOff = [&](EndKind kind, bool confirmed) {
        for (int j : facts.dependent)
            if (ranOffFrom(params(j), start_(j))) facts.ranOff.push_back(j);
        if (!confirmed && facts.ranOff.empty())
            for (int j = 0; j < params.size(); ++j)
                if (ranOffFrom(params(j), start_(j))) facts.ranOff.push_back(j);
        return facts.ranOff.empty() ? kind : EndKind::DependentRanOff;
    };
    // Whether the model or the data leave parameters free at every point probed (around the start
    // and on the data): they are then named as the user's own values show them, wherever the steps
    // went.
    auto undeterminedEverywhere = [&] {
        std::vector<int> zeroEverywhere, dependentAtStart;
        if (!deficientEverywhere(model_, start_, zeroEverywhere, dependentAtStart)) return false;
        facts.zero = std::move(zeroEverywhere);
        facts.dependent = dependentAtStart.empty() ? dependentParameters(qr) : std::move(dependentAtStart);
        return true;
    };
    if (walk && (!stationary || !qr.fullRank())) {
        // Parameters the Jacobian determines worst, held: where the others then stand stationary,
        // and no move of the held ones elsewhere lowers the sum of squares, the point is a minimum
        // at which those hardly act, or not at all; otherwise the method goes on from the lower
        // point.
        const std::vector<Eigen::Index> held = holdWeakest();
        auto isHeld = [&](Eigen::Index j) { return std::find(held.begin(), held.end(), j) != held.end(); };
        auto notHeld = [&](Eigen::Index j) { return !isHeld(j); };
        walk->tryHeldElsewhere(held, start_);
        if (walk->lowered()) return goOn(walk->lower());
        // Where the held parameters hardly act (their whole values move the model by less than a
        // millionth of the residuals), they are as good as the data tell: a minimum, converged
        // where the Jacobian still has full rank, and with those parameters named as undetermined
        // where it has not. Unless the model has gone flat over data that vary: shape parameters
        // run off (a peak grown wider than the data) leave it a constant that no start asked for.
        // Nor where the sum of squares falls beyond the edge of the region where the model has a
        // value. Nor where the Jacobian is singular and moving one of the others that ran off
        // elsewhere, the rest brought back, lowers the sum of squares: parameters run off leave the
        // point unconfirmed along the limit they run to (a bump beside a plane whose height ran off
        // to 1E53, its centre and width to 1E13, downhill still falling along them); nor where one
        // of the others that ran off has a last bit that outweighs the residuals, which no move of
        // doubles can confirm a solution along (a bump beside a plane whose height ran off to 1E34
        // and its centre and width to 1E31, the plane cancelling it, where downhill still falls by
        // most of the sum of squares).
        // A pair that only acts nearly as one needs more (curvedMinimum below).
        const bool hardlyAct =
            std::all_of(held.begin(), held.end(), [&](Eigen::Index j) { return walk->hardlyActs(j, start_); });
        if (!held.empty() && hardlyAct) {
            if (!qr.fullRank() && undeterminedEverywhere())
                return ending(EndKind::UndeterminedEverywhere, facts, std::move(out));
            std::vector<int> named(held.begin(), held.end());
            std::sort(named.begin(), named.end());
            if (flat) {
                nameIdle(facts, std::move(named), qr);
                return ending(EndKind::NoEffect, facts, std::move(out));
            }
            if (qr.fullRank()) return fallsBeyondEdge() ? ending(EndKind::AtEdge, facts, std::move(out)) : minimum();
            if (lowersMovedAlone([&](Eigen::Index j) { return notHeld(j) && ranOffFrom(params(j), start_(j)); }))
                return goOn(walk->lower());
            for (Eigen::Index j = 0; j < params.size(); ++j)
                if (notHeld(j) && ranOffFrom(params(j), start_(j)) && (bitOutweighsResiduals(j) || coarse(j)))
                    facts.ranOff.push_back(static_cast<int>(j));
            if (!facts.ranOff.empty()) {
                facts.dependent = std::move(named);
                return ending(EndKind::DependentRanOff, facts, std::move(out));
            }
            nameIdle(facts, std::move(named), qr);
            return ending(EndKind::UndeterminedByData, facts, std::move(out));
        }
        // Where the Jacobian is singular and the others stand stationary with the dependent ones
        // held, no move of those elsewhere lowering the sum of squares, nor a move of any other
        // (a width, where a peak narrower than the data's spacing fits one point alone, so that
        // every column is that point's), the data leave them free at this minimum.
        if (!held.empty() && !qr.fullRank() && !flat) {
            if (undeterminedEverywhere()) return ending(EndKind::UndeterminedEverywhere, facts, std::move(out));
            if (lowersMovedAlone(notHeld))
                return goOn(walk->lower());
            facts.zero = zeroColumns(qr);
            facts.dependent = dependentParameters(qr);
            return ending(unlessRanOff(EndKind::UndeterminedByData, true), facts, std::move(out));
        }
        // Parameters whose columns the others span to the precision that doubles hold them (their
        // pivots below kSpannedPivot of the first), where the others stand stationary, no move of
        // theirs, near or far, lowers the sum of squares, and the residuals carry no more rounding
        // than their last bits (more would hide a slope along them): their direction is rounding,
        // and the point a minimum as far as doubles tell. Their standard errors show how little the
        // data hold them.
        if (!held.empty() && !hardlyAct && qr.fullRank() && noise <= kPlainDeviation * rounding.lastBits()) {
            bool spanned = true;
            for (Eigen::Index k = 0; k < params.size(); ++k)
                if (isHeld(qr.permutation()(k)))
                    spanned = spanned && qr.pivot(k) <= kSpannedPivot * qr.pivot(0);
            // Not where the model has gone flat over data that vary: there the spanned parameters
            // ran off to where they hardly act, which no start asked for. Nor where the sum of
            // squares falls beyond the edge of the region where the model has a value: the point
            // stands at that edge, and the minimum lies beyond it. Nor where moving one of the
            // others elsewhere, the rest brought back, lowers the sum of squares: a direction
            // spanned to doubles' precision over the data may still be a real one along a curved
            // valley (a peak narrower than the data's spacing that fits two points alone, its
            // amplitude held, whose centre moved brings its tails onto their neighbours).
            if (spanned && !flat) {
                if (fallsBeyondEdge()) return ending(EndKind::AtEdge, facts, std::move(out));
                if (lowersMovedAlone(notHeld))
                    return goOn(walk->lower());
                return minimum();
            }
            if (spanned) {
                facts.zero.assign(held.begin(), held.end());
                std::sort(facts.zero.begin(), facts.zero.end());
                return ending(EndKind::NoEffect, facts, std::move(out));
            }
        }
        // A projection beyond the noise is real, though the sum of squares may be too coarse to
        // show what the step gains: the method goes on from the step.
        if (!stationary && std::isfinite(measured) && walk->promise() == walk->change() && walk->unseen().size() > 0)
            return goOn(walk->unseen());
    }
    // A promise beyond the tolerance and beyond what the resolution and the noise make of the
    // residuals' projection: a slope, whether or not the sum of squares shows its fall.
    auto slopeBeyondResolution = [&](double promise) {
        return !orthogonalWithin(promise, length, tol) && promise > resolutionBound();
    };
    // A location far from zero among the data (a steep step's centre at 1.7E9 in a gap of the
    // data) acts over the data's range, not over its own value: its column, the step's tail at
    // the nearest point, may carry a promise that no value of it shows, where doubles round that
    // tail away. The parameters held, where such locations, held with the parameters that hardly
    // act, leave the others stationary, no move of theirs elsewhere lowering the sum of squares;
    // none otherwise. A lower point found on the way is the walk's.
    auto locationsHeld = [&]() -> std::vector<Eigen::Index> {
        const std::vector<FitModel::VariableRange> ranges = model_.variableRanges();
        std::vector<Eigen::Index> idle;
        bool located = false;
        for (Eigen::Index j = 0; j < params.size(); ++j) {
            const double size = effectSize(ranges, params(j), start_(j));
            if (walk->hardlyActs(j, start_))
                idle.push_back(j);
            else if (size < std::abs(params(j)) && walk->hardlyActsOver(j, size))
                idle.push_back(j), located = true;
        }
        const bool stands = located && static_cast<Eigen::Index>(idle.size()) < params.size() &&
                            walk->othersStationary(idle, noFall) && !walk->tryHeldElsewhere(idle, start_);
        return stands ? idle : std::vector<Eigen::Index>{};
    };
    if (qr.fullRank()) {
        if (stationary && walk) {
            // A parameter whose whole size moves the model by less than the residuals (a peak's
            // width where its height has shrunk to nothing) may stand on a saddle: moved elsewhere,
            // the others brought back, it may lower the sum of squares after all. A move is sized by
            // the column times the parameter's size, but at most by twice the model's spread over
            // the data: a peak shrunk to nothing changes the model by little wherever its centre
            // goes, though its column times the data's range says otherwise. Nor, where that is
            // within kOverstated times the residuals, by more than setting the parameter to 0 moves
            // it: a frequency whose sine's amplitude has shrunk to nothing moves the model by that
            // amplitude alone, whatever its column says. Nor, where the point is stationary by the
            // tolerance but not by the rounding, a parameter the Jacobian determines weakly: it may
            // lie along a long curved valley whose floor falls further on, which Gauss-Newton's
            // steps cross without following (a second decay whose amplitude has all but vanished,
            // traded against its rate). Nor one whose last bit outweighs the residuals, which the
            // step holds on its neighbouring doubles while the valley may curve through them (a
            // steep step at 1.7E9 whose centre and width trade along the one point on its slope,
            // its tail at the next a few last bits off).
            const bool weakValley = !withinRounding(walk->promise());
            const std::vector<FitModel::VariableRange> ranges = model_.variableRanges();
            const double spread = lengthAboutMean(out.values);
            Eigen::VectorXd zeroed;
            auto zeroingMoves = [&](Eigen::Index j) {
                Eigen::VectorXd q = params;
                q(j) = 0;
                return q(j) != params(j) && model_.evaluate(q, zeroed) < 0 ? stableLength(zeroed - out.values)
                                                                           : std::numeric_limits<double>::infinity();
            };
            if (lowersMovedAlone([&](Eigen::Index j) {
                    const double linear = std::min(qr.columnNorms()(j) * effectSize(ranges, params(j), start_(j)), 2 * spread);
                    return linear <= length || (weakValley && qr.weaklyDetermined(j)) ||
                           bitOutweighsResiduals(j) ||
                           (linear <= kOverstated * length && zeroingMoves(j) <= length);
                }))
                return goOn(walk->lower());
        }
        // Stationary by the method's tolerance, but not by the refinement's, which could not carry
        // the point on: the Jacobian's curvature may misstate the valley there (a second decay
        // whose amplitude has all but vanished, traded against its rate), and the second
        // derivatives decide. Newton's step, or on a saddle a move along its least curvature, sends
        // the method on where it lowers the sum of squares. Where Newton's step promises a fall
        // beyond the refinement's tolerance and beyond what the noise measured here lets the sum of
        // squares show (a sine's frequency at 1.7E9, whose values carry noise a thousand times
        // their last bits), and no halving of it shows one, the point is shown to be no minimum. A
        // saddle that no move along its least curvature shows, or second derivatives that could
        // not be had, show nothing against the tolerance: a steep Gumbel step at 1.7E9, a minimum
        // by every move from it, had a least curvature below 0 by the differences' error.
        // Stationary by the rounding of the sum of squares alone, a promise beyond the tolerance
        // and beyond what the resolution and the noise make of the residuals' projection is a
        // slope all the same, whose fall the sum of squares is too coarse to show (a bump shrunk
        // to 1E-11 beside a plane that fits nine points to 1E-12, on a saddle): Newton's step
        // decides likewise, and where it is a minimum's step that promises such a slope too, the
        // point is no minimum.
        if (stationary && walk) {
            const bool slope = slopeBeyondResolution(walk->promise());
            if (slope || !noFallWithin(walk->promise(), kRefinedStep)) {
                const double second = walk->tryNewton();
                if (walk->lowered()) return goOn(walk->lower());
                if (std::isfinite(second) &&
                    ((!noFallWithin(second, kRefinedStep) && !rounding.within(second, lastBitsBound)) ||
                     (slope && slopeBeyondResolution(second))))
                    return ending(walk->metEdge() ? EndKind::AtEdge : EndKind::NotAtMinimum, facts, std::move(out));
            }
        }
        if (stationary || curved()) return minimum();
        // Not stationary by the Gauss-Newton step, yet no halving of it lowers the sum of squares:
        // the second derivatives that Gauss-Newton leaves out may cancel the Jacobian's curvature
        // along the step (a Gaussian at 1.7E9 whose weakest direction is all but flat). Newton's
        // step decides: a lower point sends the method on, and where it is a minimum's step (the
        // Hessian positive definite) whose promise is within the tolerance, the point is one;
        // unless the residuals carry more rounding than their last bits, which the differences
        // of the Jacobian magnify into second derivatives that are not the model's (a ((b + x)^2 -
        // x^2) at x up to 1E7).
        if (!walk->metEdge()) {
            const double second = walk->tryNewton();
            if (walk->lowered()) return goOn(walk->lower());
            if (std::isfinite(second) && orthogonalWithin(second, length, tol) &&
                measured <= kPlainDeviation * rounding.lastBits())
                return minimum();
        }
        // Where small moves leave the region where the model has a value, and no halving of the
        // step lowers the sum of squares beyond its rounding inside that region, nor does it fall
        // beyond that region, the step's promise of a fall beyond the tolerance is curvature's,
        // not a slope's (a steep step's centre in a gap of the data, whose column is the
        // exponential tail at the nearest point, and whose step crosses points at every halving
        // that could show a gain). The point is a minimum unless moving a parameter elsewhere, the
        // others brought back, lowers the sum of squares (a centre carried across a point).
        if (walk->metEdge() && !fallsBeyondEdge()) return minimumUnlessLowerElsewhere();
        // Locations far from zero that hardly act over the data, held, leave the others
        // stationary: the point is a minimum; a lower point sends the method on.
        if (!walk->metEdge()) {
            if (!locationsHeld().empty()) return minimum();
            if (walk->lowered()) return goOn(walk->lower());
            // Where the model bounds its rounding at a few last bits of its values, a promise
            // within that bound (coarse parameters held: a peak's tail at 2.45E6 fitting four
            // points to 1E-13, its centre's last bit moving them by 300 times that, the others'
            // step promising a fall of twice the values' last bits where the bound is nearly twice
            // them), which no halving shows, is no evidence of a slope: the point is a minimum of
            // doubles, unless moving a parameter elsewhere, the others brought back, lowers the sum
            // of squares. A wider bound is no evidence either way (a sine whose amplitude ran off
            // to 2E6 where it nearly vanishes at the data, on a saddle).
            const double worst = rounding.worstCase();
            if (worst <= kPlainDeviation * rounding.lastBits() &&
                rounding.within(walk->promise(), kRoundingFactor * worst))
                return minimumUnlessLowerElsewhere();
        }
        return ending(walk->metEdge() ? EndKind::AtEdge : EndKind::NotAtMinimum, facts, std::move(out));
    }
    if (undeterminedEverywhere()) return ending(EndKind::UndeterminedEverywhere, facts, std::move(out));
    facts.dependent = dependentParameters(qr);
    facts.zero = zeroColumns(qr);
    // Residuals within the rounding that the parameters' last bits make of the values, where some of
    // them ran off, are that run-off's rounding (a peak whose height ran off to 1E18 and whose base
    // cancels it at 6E8 rounds the values by 1E-7), not the data's: no solution holds those.
    if (stationary && exact())
        return ending(length <= lastBitsBound ? EndKind::UndeterminedByData
                                              : unlessRanOff(EndKind::UndeterminedByData, false),
                      facts, std::move(out));
    if (stationary && curved()) return minimum();
    if (walk && !walk->metEdge()) {
        // Where they do so at a singular Jacobian (a steep Gumbel step at 1.7E9 in a gap, its
        // width's column rounded away), the data leave the dependent ones free at this minimum.
        // Newton's step has not judged the point here: a slope beyond the resolution in the
        // residuals' projection on a held one's column is real, and holding it hides it (a narrow
        // Gaussian at 1.7E9 in a gap, all but its base held, where downhill falls by 4 % of the
        // sum of squares).
        const std::vector<Eigen::Index> idle = locationsHeld();
        if (!idle.empty()) {
            auto slopeAlong = [&](Eigen::Index j) {
                const double column = qr.columnNorms()(j);
                return column > 0 &&
                       slopeBeyondResolution(std::abs(out.jacobian.col(j).dot(rounding.residuals())) / column);
            };
            if (std::none_of(idle.begin(), idle.end(), slopeAlong))
                return ending(unlessRanOff(EndKind::UndeterminedByData, true), facts, std::move(out));
        }
        if (walk->lowered()) return goOn(walk->lower());
    }
    if (!facts.zero.empty()) return ending(EndKind::NoEffect, facts, std::move(out));
    if (stationary) return ending(unlessRanOff(EndKind::FlatStretch, false), facts, std::move(out));
    return ending(unlessRanOff(EndKind::SingularAway, false), facts, std::move(out));
}

}  // namespace solver
