#pragma once
// What long double tells about a case, for judging what a fit claims: the minimum near the
// generating values, and at any point whether the model has values and derivatives there and
// around, how much each parameter changes it, and whether its Jacobian has full rank.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "fitting/solver/fit_result.h"
#include "sweep_cases.h"
#include "sweep_local.h"

namespace sweep {

// The minimum nearest the generating values (the reference's Gauss-Newton from them, or from
// where downhill from them ends; not one a thousand scales of a parameter away; the generating
// values themselves for exact data), and the bound of a point of doubles there.
struct Minimum {
    bool known = false;
    std::vector<Real> params;
    Real ssr = 0, bound = 0;
    bool determined = false;  // the Jacobian there has clearly full rank (finite standard errors)
    // Every parameter is 0 or within the normal range of doubles: where one is not (an amplitude
    // of 1E-478 whose rate ran off), rounding the minimum to doubles loses it, and the bound is no
    // measure of what doubles reach near it.
    bool inDoubles = true;
};

Minimum minimumNear(const Case& c);

// The model has a value within the range of doubles at every data point.
bool valuesInRange(const Case& c, const std::vector<Real>& p);
// ... and at p moved by 1E-6 of each parameter's scale either way: a central difference exists.
bool valuesAround(const Case& c, const std::vector<Real>& p);
// Every derivative is a number within the range of doubles.
bool derivativesInRange(const Case& c, const std::vector<Real>& p);
// How much each parameter changes the model: the Jacobian's column times the parameter's scale,
// as a root mean square over the points, relative to the data's spread.
std::vector<Real> effects(const Case& c, const std::vector<Real>& p);
// Beyond kPlateauEffect (the ten-thousandth of the plateau message's own words) the model changes
// with the parameter: where no parameter does, the point is a plateau. Beyond kAnyEffect, more
// than doubles resolve, it is no parameter without effect.
inline constexpr Real kPlateauEffect = 1e-4L, kAnyEffect = 1e-10L;
// The spread that doubles between lo and hi can show by their rounding alone: a few last bits of
// the larger.
inline Real lastBitsOfSpread(Real lo, Real hi) {
    return 8 * std::numeric_limits<double>::epsilon() * std::max(std::abs(lo), std::abs(hi));
}
// The Jacobian with unit columns has a least singular value above 1E-9 of its largest: full rank
// by far more than doubles resolve.
bool clearlyFullRank(const Case& c, const std::vector<Real>& p);

// One fit's end and what is known about it, worked out as it is asked for.
class Evidence {
public:
    Evidence(const Case& c, const Minimum& best, const solver::FitResult& r, solver::FitMethod method);

    const Case& c;
    const Minimum& best;
    const solver::FitResult& result;
    const solver::FitMethod method;
    const std::vector<Real> returned, start;

    bool returnedUsable() const;  // as many parameters as the model has, all finite
    Real ssr() const { return ssr_; }  // at the returned point (infinite where not usable)
    // Within the bound of the minimum near the generating values; where clearly below that
    // minimum (at another, lower place), only where it is clearly a minimum itself.
    bool atMinimum();
    // At the minimum, for judging a refusal: within its bound, and no minimum elsewhere below it
    // (a valley that still falls from the point, however little, is no minimum to stand at),
    // whether downhill finds it or the solver sent on from the point does.
    bool standsAtMinimum() { return atMinimum() && !local().clearlyLower && !lowerFurtherOn(); }
    // The solver, sent on from the returned point with ten times the iterations, ends below the
    // bound of a point of doubles at its own end: the point is no minimum, though downhill's
    // steps found the valley too curved to follow (a vanished second decay whose rate runs on).
    bool lowerFurtherOn();
    // Downhill from the returned point, worked out once.
    const LocalEnd& local();
    // Whether downhill from the returned point was worked out.
    bool localKnown() const { return local_.has_value(); }
    // No minimum: downhill goes clearly lower (the test of a claim of convergence).
    bool clearlyNoMinimum() { return !atMinimum() && (!std::isfinite(ssr_) || local().clearlyLower); }
    // A minimum: at the one near the generating values, or stationary, no saddle, and downhill
    // finds nothing lower beyond the bound of a point of doubles at the minimum it reaches (the
    // test of a claim that the point is no minimum).
    bool clearlyMinimum() { return atMinimum() || local().clearlyMinimum; }

private:
    Real ssr_;
    std::optional<LocalEnd> local_;
    std::optional<bool> lowerFurtherOn_;
};

}  // namespace sweep
