/*
 * Turns one fit's result into an Outcome and adds Outcomes into a Tally. judge builds an Evidence
 * that works out downhill, and the solver sent on, only when a test asks. A refusal is judged by
 * its message kind's own test and by the method it names. A convergence is judged by whether it
 * lies at, near or clearly off a minimum, and whether its model is flat.
 */
#include "sweep_judge.h"

#include <algorithm>
#include <cmath>

#include "sweep_messages.h"

namespace sweep {

namespace {

// The model at p over the data, in long double.
std::vector<Real> modelValues(const Case& c, const std::vector<Real>& p) {
    const reference::Variables x(c.columns);
    std::vector<Real> v;
    for (std::size_t i = 0; i < x.size(); ++i) v.push_back(c.model.f(p, x[i]));
    return v;
}

// The model flat over the data where they vary (its values within 1E-4 of their spread), or no
// parameter changing it. Data that differ in their last bits alone are constant: a constant model
// that fits them is their minimum.
bool flat(const Case& c, const std::vector<Real>& p, const std::vector<Real>& values) {
    const auto [lo, hi] = std::minmax_element(c.y.begin(), c.y.end());
    const auto [flo, fhi] = std::minmax_element(values.begin(), values.end());
    const Real spread = Real(*hi) - *lo;
    // A small model range counts as flat only where the data vary beyond rounding. For example,
    // with data spread 2, model values spread at most 2E-4 are flat.
    if (spread > lastBitsOfSpread(*lo, *hi) && *fhi - *flo <= 1e-4L * spread) return true;
    const std::vector<Real> effect = effects(c, p);
    // !(e > kPlateauEffect) also counts a NaN effect as no effect.
    return std::all_of(effect.begin(), effect.end(), [](Real e) { return !(e > kPlateauEffect); });
}

}  // namespace

bool Outcome::wrong() const {
    if (converged) return verdict == Verdict::NoMinimum || plateau;
    return !falseBecause.empty() || kind < 0;
}

Outcome judge(const Case& c, const Minimum& best, const solver::FitResult& r, solver::FitMethod method) {
    Outcome o;
    Evidence e(c, best, r, method);
    o.converged = r.converged();
    o.ssr = e.ssr();
    const std::vector<Real> values = e.returnedUsable() ? modelValues(c, e.returned) : std::vector<Real>{};
    if (!o.converged) {
        o.verdict = Verdict::Refused;
        o.kind = messageKindOf(r.message);
        bool endsAtMinimum = false;
        if (o.kind >= 0) {
            const MessageKind& kind = messageKinds()[static_cast<std::size_t>(o.kind)];
            o.falseBecause = kind.falseBecause(e);
            // Only a kind claiming the fit ends at a minimum, whose own test finds nothing false,
            // spares the fit the right-lost test.
            endsAtMinimum = kind.endsAtMinimum && o.falseBecause.empty();
        }
        // The method is checked only where the kind's test found no fault.
        if (o.falseBecause.empty()) o.falseBecause = methodFault(r.message, method);
        o.rightLost = !endsAtMinimum && e.standsAtMinimum();
    } else if (e.atMinimum()) {
        o.verdict = Verdict::AtMinimum;
    } else {
        // Among fits that are not clearly off a minimum, LocalMinimum needs a known reference.
        o.verdict = e.clearlyNoMinimum() ? Verdict::NoMinimum : best.known ? Verdict::LocalMinimum : Verdict::NoReference;
        o.gross = !std::isfinite(o.ssr) || e.local().gross();
        o.crept = std::isfinite(o.ssr) && e.local().crept;
        o.plateau = !values.empty() && flat(c, e.returned, values);
    }
    // Copied only where some test worked downhill out, so judging never runs it merely to record
    // it.
    if (e.localKnown()) o.local = e.local();
    return o;
}

void Tally::add(const Outcome& o) {
    ++fits;
    switch (o.verdict) {
        case Verdict::AtMinimum: ++atMinimum; break;
        case Verdict::LocalMinimum: ++localMinimum, crept += o.crept; break;
        case Verdict::NoMinimum: ++noMinimum, gross += o.gross; break;
        case Verdict::Refused: ++refused; break;
        case Verdict::NoReference: ++noReference; break;
    }
    // A plateau counts only for converged fits.
    plateau += o.converged && o.plateau;
    rightLost += o.rightLost;
    const bool falseMessage = !o.converged && !o.falseBecause.empty();
    falseMessages += falseMessage;
    noMinimumWithinRounding += o.verdict == Verdict::NoMinimum && o.withinRounding();
    falseWithinRounding += falseMessage && o.withinRounding();
    // A refusal whose message matches no kind.
    unknown += !o.converged && o.kind < 0;
}

}  // namespace sweep
