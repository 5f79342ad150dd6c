/*
 * Judges a solver result against a reference minimum computed in Real precision. `minimumNear`
 * finds that minimum starting from the generating values and records a bound on the lowest SSR
 * reachable in doubles. The helpers check whether model values and derivatives fit in doubles, how
 * strongly each parameter moves the data, and whether the Jacobian has clear full rank. `Evidence`
 * computes the SSR of the returned parameters once, in its constructor. It computes the
 * continued-fit check and the local analysis only when they are first asked for, then caches them.
 */
#include "sweep_evidence.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <Eigen/Dense>

namespace sweep {

namespace {

constexpr Real kDoubleMax = std::numeric_limits<double>::max();

std::vector<Real> widened(const std::vector<double>& v) { return {v.begin(), v.end()}; }

Real spread(const std::vector<double>& y) {
    const auto [lo, hi] = std::minmax_element(y.begin(), y.end());
    // When all y are equal, the larger magnitude is used (at least 1), so the value is never 0 and
    // is safe to divide by.
    if (*hi > *lo) return Real(*hi) - *lo;
    return std::max<Real>(std::max(std::abs(*lo), std::abs(*hi)), 1);
}

// Real can hold values beyond double's range, so finiteness alone is not enough.
bool inRange(Real v) { return std::isfinite(v) && std::abs(v) <= kDoubleMax; }

reference::Matrix jacobian(const Case& c, const std::vector<Real>& p) {
    reference::Matrix jac;
    reference::Vector res;
    reference::linearise(c.model, reference::Variables(c.columns), c.y, p, jac, res);
    return jac;
}

}  // namespace

Minimum minimumNear(const Case& c) {
    Minimum m;
    const reference::Variables x(c.columns);
    const std::vector<Real> truth = widened(c.truth);
    const Real atTruth = reference::ssr(c.model, x, c.y, truth);
    // Gauss-Newton from the generating values; where its full steps leap away, from where
    // downhill from them ends.
    reference::Fit r = reference::fit(c.model, x, c.y, truth);
    // A retry starts from where downhill steps from the generating values end.
    if (!r.converged || !allFinite(r.params)) r = reference::fit(c.model, x, c.y, downhill(c.model, x, c.y, truth));
    // Near: no parameter more than a thousand of its scales from its generating value (a peak
    // the data cannot hold runs off).
    bool near = allFinite(r.params);
    for (std::size_t k = 0; k < truth.size() && near; ++k) near = std::abs(r.params[k] - truth[k]) <= 1e3L * c.scales[k];
    // The result must be converged, near the generating values, and no worse than the SSR at the
    // generating values, within a relative 1e-12.
    if (r.converged && near && std::isfinite(r.ssr) && r.ssr <= atTruth * (1 + 1e-12L)) {
        m.params = r.params, m.ssr = r.ssr;
    } else if (c.exact) {
        m.params = truth, m.ssr = atTruth;  // exact data: the generating values are the minimum
    } else {
        return m;
    }
    for (Real v : m.params)
        m.inDoubles = m.inDoubles && (v == 0 || (inRange(v) && std::abs(v) >= std::numeric_limits<double>::min()));
    m.bound = reference::doubleMinimumBound(c.model, x, c.y, m.params);
    m.known = std::isfinite(m.bound);
    m.determined = m.known && clearlyFullRank(c, m.params);
    return m;
}

bool valuesInRange(const Case& c, const std::vector<Real>& p) {
    if (!allFinite(p)) return false;
    const reference::Variables x(c.columns);
    for (std::size_t i = 0; i < x.size(); ++i)
        if (!inRange(c.model.f(p, x[i]))) return false;
    return true;
}

bool valuesAround(const Case& c, const std::vector<Real>& p) {
    if (!valuesInRange(c, p)) return false;
    for (std::size_t k = 0; k < p.size(); ++k)
        for (int side : {-1, 1}) {
            std::vector<Real> q = p;
            // For example, three parameters give six perturbed points, each offset by a millionth
            // of that parameter's scale.
            q[k] += side * 1e-6L * c.scales[k];
            if (!valuesInRange(c, q)) return false;
        }
    return true;
}

bool derivativesInRange(const Case& c, const std::vector<Real>& p) {
    if (!allFinite(p)) return false;
    // Counts the Jacobian entries that are out of range; the check passes only when the count is
    // zero.
    return jacobian(c, p).unaryExpr([](Real v) { return inRange(v) ? Real(0) : Real(1); }).sum() == 0;
}

std::vector<Real> effects(const Case& c, const std::vector<Real>& p) {
    const reference::Matrix jac = jacobian(c, p);
    const Real rms = std::sqrt(Real(c.y.size())) * spread(c.y);
    std::vector<Real> e;
    // Gives the change in the data when the parameter moves by its scale, relative to √n × spread.
    // For example, 100 points with spread 2 give 20.
    for (Eigen::Index k = 0; k < jac.cols(); ++k) e.push_back(jac.col(k).norm() * c.scales[k] / rms);
    return e;
}

bool clearlyFullRank(const Case& c, const std::vector<Real>& p) {
    if (!allFinite(p)) return false;
    reference::Matrix jac = jacobian(c, p);
    if (!jac.allFinite()) return false;
    for (Eigen::Index k = 0; k < jac.cols(); ++k) {
        const Real length = jac.col(k).norm();
        // A zero or NaN column length fails the check.
        if (!(length > 0)) return false;
        // Scaling each column to unit length keeps parameter units from affecting the rank test.
        jac.col(k) /= length;
    }
    const reference::Vector s = Eigen::JacobiSVD<reference::Matrix>(jac).singularValues();
    // Eigen returns the singular values in decreasing order, so this compares the smallest with
    // the largest.
    return s(s.size() - 1) > 1e-9L * s(0);
}

Evidence::Evidence(const Case& c, const Minimum& best, const solver::FitResult& r, solver::FitMethod method)
    : c(c),
      best(best),
      result(r),
      method(method),
      returned(widened(r.parameters)),
      start(widened(c.start)),
      ssr_(std::numeric_limits<Real>::infinity()) {
    if (returnedUsable()) {
        const Real s = reference::ssr(c.model, reference::Variables(c.columns), c.y, returned);
        // `ssr_` stays infinite when the returned parameters are unusable or their SSR is not
        // finite.
        if (std::isfinite(s)) ssr_ = s;
    }
}

bool Evidence::returnedUsable() const { return returned.size() == c.start.size() && allFinite(returned); }

bool Evidence::atMinimum() {
    if (!best.known || !(ssr_ <= best.bound)) return false;
    // A minimum beyond the range of doubles: the bound tells nothing, and the point stands at a
    // minimum only where it clearly is one itself (not a crawl along a valley that ends below
    // that bound).
    if (!best.inDoubles) return local().clearlyMinimum;
    const Real slack = best.bound - best.ssr;
    // An SSR inside [ssr − slack, bound] counts as reaching the minimum. For example, ssr 10 and
    // bound 10.5 accept 9.5 to 10.5; 9 passes only if the point is clearly a minimum itself.
    return ssr_ >= best.ssr - slack || local().clearlyMinimum;
}

bool Evidence::lowerFurtherOn() {
    if (lowerFurtherOn_) return *lowerFurtherOn_;
    // The cache is set first, so the early returns below are remembered as false.
    lowerFurtherOn_ = false;
    if (!std::isfinite(ssr_)) return false;
    // Continues with the same method from the returned parameters, with ten times the default
    // iterations.
    const solver::FitResult on = fitCase(c, method, result.parameters, 10 * solver::FitOptions{}.maxIterations);
    const std::vector<Real> there = widened(on.parameters);
    if (there.size() != returned.size() || !allFinite(there)) return false;
    const reference::Variables x(c.columns);
    const Real bound = reference::doubleMinimumBound(c.model, x, c.y, there);
    // True when the result sits above the lowest SSR reachable in doubles at the point the
    // continued fit reached.
    return *lowerFurtherOn_ = std::isfinite(bound) && ssr_ > bound;
}

const LocalEnd& Evidence::local() {
    // Computed on the first call only and cached after that.
    if (!local_) local_ = localEnd(c.model, reference::Variables(c.columns), c.y, returned);
    return *local_;
}

}  // namespace sweep
