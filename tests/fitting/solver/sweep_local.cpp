#include "sweep_local.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <Eigen/Dense>

namespace sweep {

using reference::Matrix;
using reference::Vector;

bool allFinite(const std::vector<Real>& p) {
    return std::all_of(p.begin(), p.end(), [](Real v) { return std::isfinite(v); });
}

namespace {

// The point a share t of the way from p to q, into at.
void pointOn(const std::vector<Real>& p, const std::vector<Real>& q, Real t, std::vector<Real>& at) {
    for (std::size_t j = 0; j < p.size(); ++j) at[j] = p[j] + t * (q[j] - p[j]);
}

// Whether residual i, of opposite signs at the ends a and b of the path's stretch, passes through 0
// between them rather than through a pole (a rational model's denominator crossing 0 at a data
// point, between the samples, where the sum of squares is unbounded): halving towards the change
// of sign, it stays within `most`, which a pole exceeds however narrow it is.
bool crossesZero(const reference::Model& model, const reference::Variables& x, const std::vector<double>& y,
                 std::size_t i, const std::vector<Real>& p, const std::vector<Real>& q, Real a, Real b, Real ra,
                 Real most) {
    std::vector<Real> at(p.size());
    for (int k = 0; k < 64; ++k) {
        const Real t = (a + b) / 2;
        if (!(t > a && t < b)) break;
        pointOn(p, q, t, at);
        const Real r = model.f(at, x[i]) - y[i];
        if (!std::isfinite(r) || std::abs(r) > most) return false;
        if ((r < 0) == (ra < 0)) a = t, ra = r;
        else b = t;
    }
    return true;
}

// The residuals at the share t of the way from p to q, and how fast each changes there along the way.
struct PathSample {
    Real t = 0;
    Vector residuals, rates;
};

// The move q - p, once for all the samples of a segment.
Vector moveBetween(const std::vector<Real>& p, const std::vector<Real>& q) {
    Vector move(static_cast<Eigen::Index>(p.size()));
    for (std::size_t j = 0; j < p.size(); ++j) move(static_cast<Eigen::Index>(j)) = q[j] - p[j];
    return move;
}

PathSample sampleAt(const reference::Model& model, const reference::Variables& x, const std::vector<double>& y,
                    const std::vector<Real>& p, const std::vector<Real>& q, const Vector& move, Real t) {
    PathSample s;
    s.t = t;
    std::vector<Real> at(p.size());
    pointOn(p, q, t, at);
    Matrix jac;
    reference::linearise(model, x, y, at, jac, s.residuals);
    s.rates = jac * move;
    return s;
}

// Whether no residual's rate, at either end of the stretch from a to b, could carry it by more than
// `reach` across the stretch: then the samples show the residuals' course between them.
bool resolved(const PathSample& a, const PathSample& b, Real reach) {
    const Real span = b.t - a.t;
    return a.rates.allFinite() && b.rates.allFinite() && a.rates.cwiseAbs().maxCoeff() * span <= reach &&
           b.rates.cwiseAbs().maxCoeff() * span <= reach;
}

// Whether the sum of squares falls all the way from p (where it is `from`) to q, looked at on
// `samples` evenly spaced points of the segment: a step that is lower at its end but rises on
// the way has leapt over a ridge into another valley (an aliased frequency of a sine). Where a
// residual changes faster than the samples resolve, its stretch is halved until they do: a move
// over many orders of magnitude passes a rational model's poles within its first sample, the
// numerator's root beside the denominator's, so that no residual changes sign between samples. A
// residual that changes sign between two samples is followed to where it does, which shows a
// pole there.
bool fallsAllTheWay(const reference::Model& model, const reference::Variables& x, const std::vector<double>& y,
                    const std::vector<Real>& p, const std::vector<Real>& q, Real from, int samples) {
    // The rounding of a long-double sum of squares, which a flat stretch may show as a rise.
    const Real slack = 64 * std::numeric_limits<Real>::epsilon() * from;
    const Real most = std::sqrt(from + slack);
    constexpr int kHalvings = 80;
    Real previous = from;
    const Vector move = moveBetween(p, q);
    PathSample before = sampleAt(model, x, y, p, q, move, 0);
    for (int k = 1; k <= samples; ++k) {
        // The stretch's ends still to reach, nearest last, with how often each was halved.
        std::vector<std::pair<PathSample, int>> ahead{{sampleAt(model, x, y, p, q, move, Real(k) / samples), 0}};
        while (!ahead.empty()) {
            const auto [next, depth] = ahead.back();
            if (!resolved(before, next, most / 4)) {
                if (depth == kHalvings) return false;
                const Real mid = (before.t + next.t) / 2;
                if (!(mid > before.t && mid < next.t)) return false;
                ahead.back().second = depth + 1;
                ahead.push_back({sampleAt(model, x, y, p, q, move, mid), depth + 1});
                continue;
            }
            const Real here = next.residuals.squaredNorm();
            if (!std::isfinite(here) || here > previous + slack) return false;
            for (Eigen::Index i = 0; i < next.residuals.size(); ++i)
                if ((next.residuals(i) < 0) != (before.residuals(i) < 0) &&
                    !crossesZero(model, x, y, static_cast<std::size_t>(i), p, q, before.t, next.t, before.residuals(i),
                                 most))
                    return false;
            previous = here;
            before = next;
            ahead.pop_back();
        }
    }
    return true;
}

constexpr int kStepSamples = 8, kPolishSamples = 64;

// A least scaled curvature below minus this is a saddle's.
constexpr Real kSaddleCurvature = 1e-6L;

// Levenberg-Marquardt steps and the polish, each falling all the way.
std::vector<Real> slopeDownhill(const reference::Model& model, const reference::Variables& x,
                                const std::vector<double>& y, std::vector<Real> p) {
    const Eigen::Index m = static_cast<Eigen::Index>(x.size()), n = static_cast<Eigen::Index>(p.size());
    Real now = reference::ssr(model, x, y, p), damping = 1e6L;  // short steps first: no leap
    Matrix jac, a(m + n, n);
    Vector res, r(m + n);
    for (int iter = 0; iter < 2000 && damping < 1e24L; ++iter) {
        reference::linearise(model, x, y, p, jac, res);
        a.topRows(m) = jac;
        r.head(m) = -res;
        for (Eigen::Index k = 0; k < n; ++k) {
            const Real scale = std::max(jac.col(k).norm(), Real(1e-30L));
            a.row(m + k).setZero();
            a(m + k, k) = std::sqrt(damping) * scale;
            r(m + k) = 0;
        }
        const Vector step = a.colPivHouseholderQr().solve(r);
        std::vector<Real> q = p;
        for (Eigen::Index k = 0; k < n; ++k) q[k] += step(k);
        const Real then = reference::ssr(model, x, y, q);
        if (std::isfinite(then) && then < now && fallsAllTheWay(model, x, y, p, q, now, kStepSamples)) {
            const bool flat = now - then <= 1e-30L * now;
            p = q, now = then, damping = std::max(damping / 3, Real(1e-12L));
            if (flat) break;
        } else {
            damping *= 4;
        }
    }
    const reference::Fit polished = reference::fit(model, x, y, p);
    if (polished.converged && allFinite(polished.params) && polished.ssr < now &&
        fallsAllTheWay(model, x, y, p, polished.params, now, kPolishSamples))
        return polished.params;
    return p;
}

// The scaled Hessian's least eigenvalue at p and its direction in the parameters' own units.
struct Curvature {
    Real least = std::numeric_limits<Real>::quiet_NaN();
    std::vector<Real> direction;
};

Curvature curvatureAt(const reference::Model& model, const reference::Variables& x, const std::vector<double>& y,
                      const std::vector<Real>& p);

// Escapes from a saddle: a move along the direction of negative curvature, either way, as long as
// the sum of squares falls all along it; the longest such move that lowers it, or p.
std::vector<Real> offTheSaddle(const reference::Model& model, const reference::Variables& x,
                               const std::vector<double>& y, const std::vector<Real>& p) {
    const Curvature c = curvatureAt(model, x, y, p);
    if (!(c.least < -kSaddleCurvature)) return p;
    const Real now = reference::ssr(model, x, y, p);
    Real size = std::sqrt(now);
    for (double v : y) size = std::max(size, Real(std::abs(v)));
    std::vector<Real> q(p.size());
    // Long moves first: the first that falls all the way is taken.
    for (int k = 0; k <= 60; ++k) {
        const Real t = std::ldexp(size, -k);
        for (Real sign : {Real(1), Real(-1)}) {
            for (std::size_t j = 0; j < p.size(); ++j) q[j] = p[j] + sign * t * c.direction[j];
            const Real then = reference::ssr(model, x, y, q);
            if (std::isfinite(then) && then < now && fallsAllTheWay(model, x, y, p, q, now, kStepSamples)) return q;
        }
    }
    return p;
}

}  // namespace

std::vector<Real> downhill(const reference::Model& model, const reference::Variables& x, const std::vector<double>& y,
                           std::vector<Real> p) {
    p = slopeDownhill(model, x, y, p);
    // A point where the slope vanishes may be a saddle, which slopes alone never leave.
    for (int escape = 0; escape < 5; ++escape) {
        const std::vector<Real> off = offTheSaddle(model, x, y, p);
        if (off == p) break;
        p = slopeDownhill(model, x, y, off);
    }
    return p;
}

Real stationarity(const reference::Model& model, const reference::Variables& x, const std::vector<double>& y,
                  const std::vector<Real>& p) {
    Matrix jac;
    Vector res;
    reference::linearise(model, x, y, p, jac, res);
    const Vector step = jac.colPivHouseholderQr().solve(res);
    return res.norm() > 0 ? (jac * step).norm() / res.norm() : 0;
}

namespace {

Curvature curvatureAt(const reference::Model& model, const reference::Variables& x, const std::vector<double>& y,
                      const std::vector<Real>& p) {
    Curvature out;
    const std::size_t n = p.size();
    Matrix jac;
    Vector res;
    const auto gradient = [&](const std::vector<Real>& q) {
        reference::linearise(model, x, y, q, jac, res);
        return Vector(jac.transpose() * res);
    };
    reference::linearise(model, x, y, p, jac, res);
    Vector lengths(static_cast<Eigen::Index>(n));
    for (std::size_t k = 0; k < n; ++k) lengths(k) = jac.col(k).norm();
    // Each difference moves the values by 1E-7 of the data's own size: a floor of 1 would move data
    // of size 1E-8 by ten times their spread (a sine's phase by whole periods). But a parameter by
    // no more than 1E-7 of its own value: one whose column is small (a frequency whose sine has all
    // but vanished) would be moved far, and the curvature read from the differences would be their
    // truncation's (a frequency of 2.2 moved by 0.2 over data to 10 showed a saddle of -0.08 where
    // the Hessian's least curvature is 0.022).
    const auto [lo, hi] = std::minmax_element(y.begin(), y.end());
    Real size = Real(*hi) - *lo;
    if (!(size > 0)) size = std::max(std::abs(Real(*lo)), std::abs(Real(*hi)));
    if (!(size > 0)) size = 1;
    const Real scale = size * std::sqrt(Real(x.size()));
    Matrix h(n, n);
    for (std::size_t k = 0; k < n; ++k) {
        if (!(lengths(k) > 0)) return out;
        Real step = 1e-7L * scale / lengths(k);
        if (p[k] != 0) step = std::min(step, 1e-7L * std::abs(p[k]));
        std::vector<Real> up = p, down = p;
        up[k] += step, down[k] -= step;
        h.col(k) = (gradient(up) - gradient(down)) / (2 * step);
    }
    for (std::size_t k = 0; k < n; ++k)
        for (std::size_t l = 0; l < n; ++l) h(k, l) /= lengths(k) * lengths(l);
    const Matrix symmetric = (h + h.transpose()) / 2;
    if (!symmetric.allFinite()) return out;
    const Eigen::SelfAdjointEigenSolver<Matrix> eigen(symmetric);
    out.least = eigen.eigenvalues()(0);
    for (std::size_t k = 0; k < n; ++k) out.direction.push_back(eigen.eigenvectors()(k, 0) / lengths(k));
    return out;
}

}  // namespace

Real leastCurvature(const reference::Model& model, const reference::Variables& x, const std::vector<double>& y,
                    const std::vector<Real>& p) {
    return curvatureAt(model, x, y, p).least;
}

bool LocalEnd::gross() const {
    const Real excess = ssr - localSsr;
    return clearlyLower && excess > 0.01L * localSsr && excess > 100 * (localBound - localSsr);
}

bool LocalEnd::fallWithinRounding() const { return ssr - localSsr <= 2 * std::sqrt(ssr) * resolution; }

LocalEnd localEnd(const reference::Model& model, const reference::Variables& x, const std::vector<double>& y,
                  const std::vector<Real>& p) {
    LocalEnd e;
    e.ssr = reference::ssr(model, x, y, p);
    e.localSsr = e.ssr;
    e.localBound = e.ssr;
    if (!std::isfinite(e.ssr)) return e;
    const std::vector<Real> local = downhill(model, x, y, p);
    e.localSsr = std::min(e.ssr, reference::ssr(model, x, y, local));
    if (e.localSsr < e.ssr) e.localBound = reference::doubleMinimumBound(model, x, y, local);
    e.cosine = stationarity(model, x, y, p);
    e.curvature = leastCurvature(model, x, y, p);
    e.projection = e.cosine * std::sqrt(e.ssr);
    e.resolution = reference::resolution(model, x, y, p);
    const bool flat = e.projection * e.projection <= 8 * std::sqrt(e.ssr) * e.resolution;
    const bool saddle = e.curvature < -kSaddleCurvature;
    e.clearlyLower = e.ssr > e.localBound && (!flat || saddle);
    e.crept = e.ssr > e.localBound && !e.clearlyLower;
    e.clearlyMinimum = e.ssr <= e.localBound && flat && !saddle;
    return e;
}

}  // namespace sweep
