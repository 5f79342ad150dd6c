/*
 * Finds a long-double least-squares minimum by full Gauss-Newton steps, and bounds how close a
 * point of doubles can come to it. linearise gives the Jacobian and residuals that both fit and
 * doubleMinimumBound build on. fit repeats linearise and a pivoted QR solve until the step shrinks
 * to long-double rounding, then takes standard errors from a fresh linearisation.
 * doubleMinimumBound uses resolutionOf to find the parameters whose last bit matters, refits the
 * rest with each such parameter on either side of its double, and keeps the least sum of squares.
 */
#include "long_double_reference.h"

#include <cmath>
#include <limits>

#include <Eigen/Dense>

namespace reference {

Variables::Variables(const std::vector<std::vector<double>>& columns) : count_(static_cast<int>(columns.size())) {
    // Slots past the given columns stay null, and size() reads the first column, so at least one
    // column is needed.
    for (int v = 0; v < count_ && v < 3; ++v) columns_[v] = &columns[v];
}

Point Variables::operator[](std::size_t i) const {
    // Variables the data lack stay 0.
    Point p{0, 0, 0};
    for (int v = 0; v < count_; ++v) p[v] = (*columns_[v])[i];
    return p;
}

// Each wrapper captures its own copy of the one-variable function and passes it only x[0].
Model::Model(std::function<Real(const std::vector<Real>& p, Real x)> value,
             std::function<void(const std::vector<Real>& p, Real x, Real* gradient)> gradient)
    : f([value](const std::vector<Real>& p, const Point& x) { return value(p, x[0]); }),
      gradient([gradient](const std::vector<Real>& p, const Point& x, Real* g) { gradient(p, x[0], g); }) {}

void linearise(const Model& model, const Variables& x, const std::vector<double>& y, const std::vector<Real>& p,
               Matrix& jac, Vector& res) {
    const Eigen::Index m = static_cast<Eigen::Index>(x.size()), n = static_cast<Eigen::Index>(p.size());
    jac.resize(m, n);
    res.resize(m);
    std::vector<Real> g(p.size());
    for (Eigen::Index i = 0; i < m; ++i) {
        const Point at = x[i];
        // Model minus datum, so fit's step is the solve of the negated residuals.
        res(i) = model.f(p, at) - y[i];
        model.gradient(p, at, g.data());
        for (Eigen::Index k = 0; k < n; ++k) jac(i, k) = g[k];
    }
}

Real ssr(const Model& model, const Variables& x, const std::vector<double>& y, const std::vector<Real>& p) {
    Real sum = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const Real r = model.f(p, x[i]) - y[i];
        sum += r * r;
    }
    return sum;
}

namespace {

// The gap from |v|, rounded to double, to the next double above it: for v = 1 that is 2^-52, about
// 2.2E-16.
Real lastBit(Real v) {
    const double d = std::abs(static_cast<double>(v));
    return std::nextafter(d, HUGE_VAL) - d;
}

// The resolution at p, as one length; counting only the parameters not marked in `without`.
Real resolutionOf(const Model& model, const Variables& x, const std::vector<double>& y, const std::vector<Real>& p,
                  const std::vector<bool>& without) {
    const Real eps = std::numeric_limits<double>::epsilon();
    std::vector<Real> g(p.size());
    Real sum = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const Point at = x[i];
        model.gradient(p, at, g.data());
        // One double epsilon of the value and of the datum, plus half a last bit of each counted
        // parameter times its derivative; the points combine as a root sum of squares.
        Real point = eps * (std::abs(model.f(p, at)) + std::abs(Real(y[i])));
        for (std::size_t k = 0; k < p.size(); ++k)
            if (without.empty() || !without[k]) point += std::abs(g[k]) * lastBit(p[k]) / 2;
        sum += point * point;
    }
    return std::sqrt(sum);
}

std::vector<Real> roundedToDoubles(std::vector<Real> p) {
    for (Real& v : p) v = static_cast<double>(v);
    return p;
}

}  // namespace

Real resolution(const Model& model, const Variables& x, const std::vector<double>& y, const std::vector<Real>& p) {
    return resolutionOf(model, x, y, p, {});
}

Real doubleMinimumBound(const Model& model, const Variables& x, const std::vector<double>& y,
                        const std::vector<Real>& best) {
    const std::size_t n = best.size();
    // Coarse: a last bit that moves the model beyond the rounding of its values.
    Matrix jac;
    Vector res;
    linearise(model, x, y, best, jac, res);
    // Every parameter is excluded, so values holds only the rounding of the model's values and the
    // data.
    const std::vector<bool> none(n, true);
    const Real values = resolutionOf(model, x, y, best, none);
    std::vector<bool> coarse(n, false);
    std::vector<std::size_t> which;
    // At most four coarse parameters are taken, so the loop below tries at most 16 combinations.
    for (std::size_t k = 0; k < n; ++k)
        if (jac.col(static_cast<Eigen::Index>(k)).norm() * lastBit(best[k]) > values && which.size() < 4)
            coarse[k] = true, which.push_back(k);
    const Real atBest = ssr(model, x, y, best);
    Real least = ssr(model, x, y, roundedToDoubles(best));
    // Bit c of combo picks below or above for the c-th coarse parameter; the nearest double is
    // kept when it already lies on that side.
    for (unsigned combo = 0; combo < (1u << which.size()); ++combo) {
        std::vector<Real> start = best;
        for (std::size_t c = 0; c < which.size(); ++c) {
            const double near = static_cast<double>(best[which[c]]);
            const bool up = (combo >> c) & 1;
            double side = near;
            if (up && near < best[which[c]]) side = std::nextafter(near, HUGE_VAL);
            if (!up && near > best[which[c]]) side = std::nextafter(near, -HUGE_VAL);
            start[which[c]] = side;
        }
        // No point near the minimum lies below it: a refit that does has left it for another
        // valley (full Gauss-Newton steps from a point with large residuals can).
        const Real refit = ssr(model, x, y, roundedToDoubles(fit(model, x, y, start, coarse).params));
        if (refit >= atBest * (1 - 1e-8L)) least = std::min(least, refit);
    }
    const Real rounding = resolutionOf(model, x, y, best, coarse);
    // Twice the rounding is taken without the coarse parameters, whose own effect the refits
    // already cover.
    return least * (1 + 1e-8L) + 4 * rounding * rounding;
}

Fit fit(const Model& model, const Variables& x, const std::vector<double>& y, std::vector<Real> p,
        const std::vector<bool>& held) {
    Fit out;
    Matrix jac;
    Vector res;
    const Real eps = std::numeric_limits<Real>::epsilon();
    // Stops after 100 steps even if the steps never shrink; converged then stays false.
    for (int iter = 0; iter < 100 && !out.converged; ++iter) {
        linearise(model, x, y, p, jac, res);
        // A held parameter's column is no column: the pivoted solve leaves it where it is.
        for (std::size_t k = 0; k < held.size(); ++k)
            if (held[k]) jac.col(static_cast<Eigen::Index>(k)).setZero();
        const Vector step = -jac.colPivHouseholderQr().solve(res);
        Real moved = 0, size = 0;
        for (std::size_t k = 0; k < p.size(); ++k) {
            // Both the step and the current parameters are measured in model units, each scaled by
            // its Jacobian column's length.
            moved += (step(k) * jac.col(k).norm()) * (step(k) * jac.col(k).norm());
            size += (p[k] * jac.col(k).norm()) * (p[k] * jac.col(k).norm());
            p[k] += step(k);
        }
        // Steps within a few hundred long-double roundings of the model: the minimum.
        out.converged = std::sqrt(moved) <= 256 * eps * std::sqrt(size + res.squaredNorm());
    }
    linearise(model, x, y, p, jac, res);
    out.params = p;
    out.ssr = res.squaredNorm();
    const Eigen::Index dof = jac.rows() - jac.cols();
    // The covariance is s^2 (J^T J)^-1 with s^2 = ssr / (points - parameters), taken at the final
    // point with every column, held ones included.
    const Matrix covariance = (jac.transpose() * jac).inverse() * (out.ssr / static_cast<Real>(dof));
    for (Eigen::Index k = 0; k < jac.cols(); ++k) out.standardErrors.push_back(std::sqrt(covariance(k, k)));
    return out;
}

}  // namespace reference
