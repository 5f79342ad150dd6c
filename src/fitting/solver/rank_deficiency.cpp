#include "fitting/solver/rank_deficiency.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "fitting/solver/stable_norm.h"

namespace solver {

namespace {

// The probe points, each parameter's value in turn: its own value times a factor of random
// size (0.5 to 2) and sign (positive in the first probes, which keep a model's domain), scaled
// by the probe's scale; then values of their own, of random size and sign about the probe's
// scale, which carry an exponential term off a plateau however far its rate has run away. A
// parameter at 0 takes its own value from the probe's scale in the first probes as well.
struct Probe {
    double scale;
    bool own;       // the parameter's own value times the scale, or the scale alone
    bool positive;  // no change of sign
};
constexpr Probe kProbes[] = {{1, true, true},     {1, true, true},     {1e-3, true, true}, {1e3, true, true},
                             {1, true, false},    {1e-6, true, false}, {1, false, true},   {1e-3, false, false},
                             {1e-6, false, false}, {1e-9, false, true}};
constexpr int kNeededProbes = 2;
// Probes whose parameters mix the variables' sizes.
constexpr std::size_t kMixedProbes = 6;

// Deterministic, so a fit gives the same message on every run.
class ProbeRandom {
public:
    double unit() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state_ >> 11) * 0x1p-53;
    }

private:
    std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace

std::vector<int> zeroColumns(const ScaledQR& qr) {
    std::vector<int> zero;
    for (Eigen::Index j = 0; j < qr.columnNorms().size(); ++j)
        if (qr.columnNorms()(j) == 0) zero.push_back(static_cast<int>(j));
    return zero;
}

std::vector<int> dependentParameters(const ScaledQR& qr) {
    std::vector<int> dependent;
    const Eigen::VectorXi& perm = qr.permutation();
    for (Eigen::Index k = qr.rank(); k < perm.size(); ++k) dependent.push_back(perm(k));
    std::sort(dependent.begin(), dependent.end());
    return dependent;
}

bool deficientEverywhere(FitModel& model, const Eigen::VectorXd& params, std::vector<int>& zeroEverywhere,
                         std::vector<int>& dependentAround) {
    const Eigen::Index n = params.size();
    Eigen::VectorXd values, probe(n);
    Eigen::MatrixXd jac;
    ProbeRandom random;
    std::vector<char> zero(static_cast<std::size_t>(n), 1);
    dependentAround.clear();
    if (model.evaluateWithJacobian(params, values, jac) < 0) {
        const ScaledQR qr(jac);
        for (Eigen::Index j = 0; j < n; ++j) zero[j] = qr.columnNorms()(j) == 0;
        dependentAround = dependentParameters(qr);
    }
    int defined = 0;
    // Whether the Jacobian at the probe is rank-deficient (or has no value there).
    auto deficientAt = [&] {
        if (!probe.allFinite() || model.evaluateWithJacobian(probe, values, jac) >= 0 || !jac.allFinite()) return true;
        ++defined;
        const ScaledQR qr(jac);
        if (qr.fullRank()) return false;
        for (Eigen::Index j = 0; j < n; ++j) zero[j] = zero[j] && qr.columnNorms()(j) == 0;
        return true;
    };
    for (const Probe& t : kProbes) {
        for (Eigen::Index j = 0; j < n; ++j) {
            const double factor = 0.5 * std::exp2(2 * random.unit());
            const double sign = !t.positive && random.unit() < 0.5 ? -1 : 1;
            probe(j) = sign * t.scale * factor * (t.own && params(j) != 0 ? params(j) : 1.0);
        }
        if (!deficientAt()) return false;
    }
    // Parameters on the scale of the variables (a location or a width among the data, which the
    // scalings of the parameters' own values never reach): all on one size, then mixed.
    const std::vector<FitModel::VariableRange> ranges = model.variableRanges();
    std::vector<double> sizes;
    for (const FitModel::VariableRange& r : ranges)
        for (double size : {std::max(std::abs(r.low), std::abs(r.high)), r.high - r.low})
            if (size > 0 && std::isfinite(size)) sizes.push_back(size);
    for (std::size_t k = 0; k < sizes.size() + kMixedProbes && !sizes.empty(); ++k) {
        for (Eigen::Index j = 0; j < n; ++j) {
            const double size = k < sizes.size() ? sizes[k] : sizes[static_cast<std::size_t>(random.unit() * sizes.size())];
            probe(j) = (random.unit() < 0.5 ? -1 : 1) * size * 0.5 * std::exp2(2 * random.unit());
        }
        if (!deficientAt()) return false;
    }
    // A location on the data, wherever they lie (sizes alone put a peak at 2.46E6 on data at
    // 2460000 .. 2460100 only by chance), or a width on their scale: one parameter at a time, the
    // others at their own values; then all of them at once.
    auto onData = [&](const FitModel::VariableRange& r, int kind) {
        switch (kind) {
        case 0: return r.low + 0.5 * (r.high - r.low);
        case 1: return r.low + random.unit() * (r.high - r.low);
        default: return (r.high - r.low) * 0.1 * std::exp2(3 * random.unit());
        }
    };
    for (Eigen::Index j = 0; j < n; ++j)
        for (const FitModel::VariableRange& r : ranges)
            for (int kind = 0; kind < 3; ++kind) {
                probe = params;
                probe(j) = onData(r, kind);
                if (!deficientAt()) return false;
            }
    for (std::size_t k = 0; k < kMixedProbes && !ranges.empty(); ++k) {
        for (Eigen::Index j = 0; j < n; ++j)
            probe(j) = onData(ranges[static_cast<std::size_t>(random.unit() * ranges.size())],
                              random.unit() < 0.5 ? 1 : 2);
        if (!deficientAt()) return false;
    }
    if (defined < kNeededProbes) return false;
    zeroEverywhere.clear();
    for (Eigen::Index j = 0; j < n; ++j)
        if (zero[j]) zeroEverywhere.push_back(static_cast<int>(j));
    return true;
}

}  // namespace solver
