// Judges what the nonlinear solver claims against where it ends, on thousands of generated fits:
// nine model families, the data at offsets up to 1.7E9 (a centre parameter holds the offset, or
// the model's text subtracts it), noise 0, 1E-6 and 1E-2 of the data's spread, random generating
// values and starts near or far from them, both methods with their default iterations and
// tolerance. The judge is the long-double Gauss-Newton of the tests (long_double_reference.h),
// which shares nothing with the solver but the data.
//
//   solver_sweep <seed> [cases]        tables of verdicts, then the first wrong ones in full
//   solver_sweep <seed> --case <n>     one case: its data, start and both fits, to reproduce it
//
// A case is one data set and one start, fitted by both methods. Verdicts of a fit:
//   converged at the minimum   its sum of squares (long double, at the returned doubles) is within
//                              reference::doubleMinimumBound of the minimum nearest the truth;
//   converged elsewhere        above that bound, but the reference started from the returned point
//                              finds nothing clearly lower there: another local minimum;
//   converged at no minimum    the reference from the returned point goes clearly lower (below the
//                              bound at the point it reaches): the claim is wrong;
//   plateau                    converged with the model's spread over the data at most 1E-4 of the
//                              data's spread (where the data vary);
//   right lost                 not converged, yet within the bound of the minimum.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <Eigen/Dense>

#include "fitting/solver/nonlinear_fit.h"
#include "formula/compiler.h"
#include "long_double_reference.h"

namespace {

using reference::Real;
using solver::FitMethod;
using solver::FitStatus;

// splitmix64: the same cases on every platform and library, unlike the std distributions.
struct Rng {
    std::uint64_t s;
    std::uint64_t next() {
        std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return static_cast<double>(next() >> 11) * 0x1p-53; }
    double uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    double normal() {
        const double u = std::max(uniform(), 1e-300), v = uniform();
        return std::sqrt(-2 * std::log(u)) * std::cos(2 * M_PI * v);
    }
};

// How a start strays from the generating value: by a factor, by a multiple of another
// parameter's size, or by an absolute amount; `size` scales the start's level.
enum class Stray { Factor, OfOther, Absolute };

struct ParamRange {
    double lo, hi;
    bool anySign;  // the drawn value takes a random sign
    bool centre;   // the value is the offset plus the drawn value
    Stray stray;
    int other;  // for OfOther
    double size;
};

using ModelFactory = reference::Model (*)(Real offset);

struct Family {
    const char* name;
    const char* text;  // X0 stands for the offset
    std::vector<ParamRange> params;
    double first, last;  // the data's x, relative to the offset
    int points;
    ModelFactory model;
};

// (x - X0) as the model's text forms it: exact in doubles, for x near X0.
Real since(Real x, Real x0) { return x - x0; }

reference::Model decay(Real x0) {
    return {[x0](const std::vector<Real>& p, Real x) { return p[0] * std::exp(-p[1] * since(x, x0)) + p[2]; },
            [x0](const std::vector<Real>& p, Real x, Real* g) {
                const Real t = since(x, x0), e = std::exp(-p[1] * t);
                g[0] = e, g[1] = -p[0] * t * e, g[2] = 1;
            }};
}

reference::Model twoDecays(Real x0) {
    return {[x0](const std::vector<Real>& p, Real x) {
                const Real t = since(x, x0);
                return p[0] * std::exp(-p[1] * t) + p[2] * std::exp(-p[3] * t);
            },
            [x0](const std::vector<Real>& p, Real x, Real* g) {
                const Real t = since(x, x0), e1 = std::exp(-p[1] * t), e2 = std::exp(-p[3] * t);
                g[0] = e1, g[1] = -p[0] * t * e1, g[2] = e2, g[3] = -p[2] * t * e2;
            }};
}

reference::Model gaussian(Real) {
    return {[](const std::vector<Real>& p, Real x) {
                const Real u = (x - p[2]) / p[1];
                return p[0] * std::exp(-u * u) + p[3];
            },
            [](const std::vector<Real>& p, Real x, Real* g) {
                const Real u = (x - p[2]) / p[1], e = std::exp(-u * u);
                g[0] = e, g[1] = 2 * p[0] * e * u * u / p[1], g[2] = 2 * p[0] * e * u / p[1], g[3] = 1;
            }};
}

reference::Model lorentzian(Real) {
    return {[](const std::vector<Real>& p, Real x) {
                const Real u = (x - p[2]) / p[1];
                return p[0] / (1 + u * u) + p[3];
            },
            [](const std::vector<Real>& p, Real x, Real* g) {
                const Real u = (x - p[2]) / p[1], q = 1 / (1 + u * u);
                g[0] = q, g[1] = 2 * p[0] * q * q * u * u / p[1], g[2] = 2 * p[0] * q * q * u / p[1], g[3] = 1;
            }};
}

reference::Model logistic(Real) {
    return {[](const std::vector<Real>& p, Real x) { return p[0] / (1 + std::exp(-(x - p[2]) / p[1])) + p[3]; },
            [](const std::vector<Real>& p, Real x, Real* g) {
                const Real u = (x - p[2]) / p[1], s = 1 / (1 + std::exp(-u)), ds = s * (1 - s);
                g[0] = s, g[1] = -p[0] * ds * u / p[1], g[2] = -p[0] * ds / p[1], g[3] = 1;
            }};
}

reference::Model sine(Real x0) {
    return {[x0](const std::vector<Real>& p, Real x) { return p[0] * std::sin(p[1] * since(x, x0) + p[2]) + p[3]; },
            [x0](const std::vector<Real>& p, Real x, Real* g) {
                const Real t = since(x, x0), th = p[1] * t + p[2];
                g[0] = std::sin(th), g[1] = p[0] * std::cos(th) * t, g[2] = p[0] * std::cos(th), g[3] = 1;
            }};
}

reference::Model michaelis(Real x0) {
    return {[x0](const std::vector<Real>& p, Real x) {
                const Real t = since(x, x0);
                return p[0] * t / (p[1] + t);
            },
            [x0](const std::vector<Real>& p, Real x, Real* g) {
                const Real t = since(x, x0), q = 1 / (p[1] + t);
                g[0] = t * q, g[1] = -p[0] * t * q * q;
            }};
}

reference::Model power(Real x0) {
    return {[x0](const std::vector<Real>& p, Real x) { return p[0] * std::pow(since(x, x0), p[1]) + p[2]; },
            [x0](const std::vector<Real>& p, Real x, Real* g) {
                const Real t = since(x, x0), tb = std::pow(t, p[1]);
                g[0] = tb, g[1] = p[0] * tb * std::log(t), g[2] = 1;
            }};
}

reference::Model rise(Real x0) {
    return {[x0](const std::vector<Real>& p, Real x) { return p[0] * (1 - std::exp(-p[1] * since(x, x0))) + p[2]; },
            [x0](const std::vector<Real>& p, Real x, Real* g) {
                const Real t = since(x, x0), e = std::exp(-p[1] * t);
                g[0] = 1 - e, g[1] = p[0] * t * e, g[2] = 1;
            }};
}

const ParamRange kAmplitude{1, 10, true, false, Stray::Factor, 0, 1};
const ParamRange kBaseline{-5, 5, false, false, Stray::OfOther, 0, 1};  // strays by the amplitude a
const ParamRange kCentre{-2, 2, false, true, Stray::OfOther, 1, 3};     // strays by widths b

const std::vector<Family> kFamilies = {
    {"decay", "a*exp(-b*(x-X0))+c", {kAmplitude, {0.2, 2, false, false, Stray::Factor, 0, 1}, kBaseline}, 0, 5, 40,
     decay},
    {"two decays", "a*exp(-b*(x-X0))+c*exp(-d*(x-X0))",
     {{1, 10, false, false, Stray::Factor, 0, 1},
      {0.2, 0.6, false, false, Stray::Factor, 0, 1},
      {1, 10, false, false, Stray::Factor, 0, 1},
      {2, 5, false, false, Stray::Factor, 0, 1}},
     0, 8, 50, twoDecays},
    {"gaussian", "a*exp(-((x-c)/b)^2)+d", {kAmplitude, {0.5, 2, false, false, Stray::Factor, 0, 1}, kCentre, kBaseline},
     -5, 5, 41, gaussian},
    {"lorentzian", "a/(1+((x-c)/b)^2)+d", {kAmplitude, {0.5, 2, false, false, Stray::Factor, 0, 1}, kCentre, kBaseline},
     -6, 6, 49, lorentzian},
    {"logistic", "a/(1+exp(-(x-c)/b))+d", {kAmplitude, {0.3, 2, false, false, Stray::Factor, 0, 1}, kCentre, kBaseline},
     -6, 6, 49, logistic},
    {"sine", "a*sin(b*(x-X0)+c)+d",
     {{1, 10, false, false, Stray::Factor, 0, 1},
      {0.8, 2, false, false, Stray::Factor, 0, 0.5},
      {-3, 3, false, false, Stray::Absolute, 0, 1},
      kBaseline},
     0, 20, 80, sine},
    {"michaelis", "a*(x-X0)/(b+(x-X0))",
     {{1, 10, false, false, Stray::Factor, 0, 1}, {0.5, 5, false, false, Stray::Factor, 0, 1}}, 0, 10, 40, michaelis},
    {"power", "a*(x-X0)^b+c",
     {{0.5, 5, false, false, Stray::Factor, 0, 1}, {0.3, 2.5, false, false, Stray::Factor, 0, 0.5}, kBaseline}, 0.5, 10,
     40, power},
    {"rise", "a*(1-exp(-b*(x-X0)))+c", {kAmplitude, {0.2, 2, false, false, Stray::Factor, 0, 1}, kBaseline}, 0, 5, 40,
     rise},
};

const double kOffsets[] = {0, 1e3, 2.45e6, 1.7e9};
const char* const kOffsetText[] = {"0", "1000", "2450000", "1700000000"};
const double kNoises[] = {0, 1e-6, 1e-2};
const double kLevels[] = {0.05, 0.3, 1.0};
const char* const kLevelNames[] = {"near", "mid", "far"};
constexpr FitMethod kMethods[] = {FitMethod::GaussNewton, FitMethod::LevenbergMarquardt};
const char* const kMethodNames[] = {"GN", "LM"};

constexpr int kFamilies_ = 9, kOffsetCount = 4, kNoiseCount = 3;
constexpr int kCasesPerRep = kFamilies_ * kOffsetCount * kNoiseCount;

struct Case {
    int index, family, offset, noise, level;
    std::string text;
    reference::Model model;
    std::vector<double> truth, start, x, y;
};

Case makeCase(std::uint64_t seed, int index) {
    Case c;
    c.index = index;
    const int rep = index / kCasesPerRep, within = index % kCasesPerRep;
    c.family = within / (kOffsetCount * kNoiseCount);
    c.offset = within / kNoiseCount % kOffsetCount;
    c.noise = within % kNoiseCount;
    c.level = rep % 3;
    Rng rng{seed * 0x2545F4914F6CDD1Dull + static_cast<std::uint64_t>(index) * 0x9E3779B97F4A7C15ull};
    for (int i = 0; i < 4; ++i) rng.next();
    const Family& f = kFamilies[c.family];
    const double x0 = kOffsets[c.offset];
    c.text = f.text;
    for (std::size_t at; (at = c.text.find("X0")) != std::string::npos;) c.text.replace(at, 2, kOffsetText[c.offset]);
    c.model = f.model(x0);
    for (const ParamRange& s : f.params) {
        double v = rng.uniform(s.lo, s.hi);
        if (s.anySign && rng.uniform() < 0.5) v = -v;
        c.truth.push_back(s.centre ? x0 + v : v);
    }
    for (int i = 0; i < f.points; ++i) c.x.push_back(x0 + (f.first + (f.last - f.first) * i / (f.points - 1)));
    const std::vector<Real> truth(c.truth.begin(), c.truth.end());
    for (double x : c.x) c.y.push_back(static_cast<double>(c.model.f(truth, x)));
    const auto [lo, hi] = std::minmax_element(c.y.begin(), c.y.end());
    const double spread = *hi - *lo;
    for (double& y : c.y) y += kNoises[c.noise] * spread * rng.normal();
    const double level = kLevels[c.level];
    for (std::size_t k = 0; k < f.params.size(); ++k) {
        const ParamRange& s = f.params[k];
        const double g = rng.normal() * level * s.size, v = c.truth[k];
        switch (s.stray) {
            case Stray::Factor: c.start.push_back(v * std::exp(g)); break;
            case Stray::OfOther: c.start.push_back(v + g * std::abs(c.truth[s.other])); break;
            case Stray::Absolute: c.start.push_back(v + g); break;
        }
    }
    return c;
}

solver::FitResult runSolver(const Case& c, FitMethod method) {
    formula::CompileResult err;
    solver::NonlinearFitRequest req;
    req.model = formula::compileFormula(c.text, err);
    if (err.position != 0) {
        std::fprintf(stderr, "%s: %s\n", c.text.c_str(), err.message.c_str());
        std::exit(2);
    }
    req.columns = {c.x};
    req.observed = c.y;
    for (std::size_t k = 0; k < c.start.size(); ++k) req.parameters.push_back({static_cast<char>('a' + k), c.start[k]});
    req.options.method = method;
    return solver::fitNonlinear(req);
}

// The minimum nearest the generating values, and the bound of a point of doubles there.
struct Minimum {
    bool known = false;
    std::vector<Real> params;
    Real ssr = 0, bound = 0;
};

bool finite(const std::vector<Real>& p) {
    return std::all_of(p.begin(), p.end(), [](Real v) { return std::isfinite(v); });
}

Minimum minimumNear(const Case& c) {
    Minimum m;
    const std::vector<Real> truth(c.truth.begin(), c.truth.end());
    const Real atTruth = reference::ssr(c.model, c.x, c.y, truth);
    const reference::Fit r = reference::fit(c.model, c.x, c.y, truth);
    if (r.converged && finite(r.params) && std::isfinite(r.ssr) && r.ssr <= atTruth) {
        m.params = r.params, m.ssr = r.ssr;
    } else if (kNoises[c.noise] == 0) {
        m.params = truth, m.ssr = atTruth;  // exact data: the generating values are the minimum
    } else {
        return m;
    }
    m.bound = reference::doubleMinimumBound(c.model, c.x, c.y, m.params);
    m.known = std::isfinite(m.bound);
    return m;
}

// Downhill from p in long double: Levenberg-Marquardt steps, each accepted only where it lowers the
// sum of squares, then the reference's Gauss-Newton to polish. Only ever downhill, so it cannot
// leap to another valley the way full Gauss-Newton steps from a large-residual point can: where it
// ends clearly lower, p was no minimum.
std::vector<Real> downhill(const reference::Model& model, const std::vector<double>& x, const std::vector<double>& y,
                           std::vector<Real> p) {
    using Matrix = Eigen::Matrix<Real, Eigen::Dynamic, Eigen::Dynamic>;
    using Vector = Eigen::Matrix<Real, Eigen::Dynamic, 1>;
    const Eigen::Index m = static_cast<Eigen::Index>(x.size()), n = static_cast<Eigen::Index>(p.size());
    Real now = reference::ssr(model, x, y, p), damping = 1e6L;  // short steps first: no leap
    std::vector<Real> g(p.size());
    for (int iter = 0; iter < 2000 && damping < 1e24L; ++iter) {
        Matrix a(m + n, n);
        Vector r(m + n);
        for (Eigen::Index i = 0; i < m; ++i) {
            r(i) = y[i] - model.f(p, x[i]);
            model.gradient(p, x[i], g.data());
            for (Eigen::Index k = 0; k < n; ++k) a(i, k) = g[k];
        }
        for (Eigen::Index k = 0; k < n; ++k) {
            const Real scale = std::max(a.col(k).head(m).norm(), Real(1e-30L));
            a.row(m + k).setZero();
            a(m + k, k) = std::sqrt(damping) * scale;
            r(m + k) = 0;
        }
        const Vector step = a.colPivHouseholderQr().solve(r);
        std::vector<Real> q = p;
        for (Eigen::Index k = 0; k < n; ++k) q[k] += step(k);
        const Real then = reference::ssr(model, x, y, q);
        if (std::isfinite(then) && then < now) {
            const bool flat = now - then <= 1e-30L * now;
            p = q, now = then, damping = std::max(damping / 3, Real(1e-12L));
            if (flat) break;
        } else {
            damping *= 4;
        }
    }
    const reference::Fit polished = reference::fit(model, x, y, p);
    if (polished.converged && finite(polished.params) && polished.ssr < now) return polished.params;
    return p;
}

// The cosine between the residuals and the Jacobian's column space at p, in long double: near 0
// at a stationary point, whatever its sum of squares.
Real stationarity(const reference::Model& model, const std::vector<double>& x, const std::vector<double>& y,
                  const std::vector<Real>& p) {
    using Matrix = Eigen::Matrix<Real, Eigen::Dynamic, Eigen::Dynamic>;
    using Vector = Eigen::Matrix<Real, Eigen::Dynamic, 1>;
    const Eigen::Index m = static_cast<Eigen::Index>(x.size()), n = static_cast<Eigen::Index>(p.size());
    Matrix jac(m, n);
    Vector r(m);
    std::vector<Real> g(p.size());
    for (Eigen::Index i = 0; i < m; ++i) {
        r(i) = y[i] - model.f(p, x[i]);
        model.gradient(p, x[i], g.data());
        for (Eigen::Index k = 0; k < n; ++k) jac(i, k) = g[k];
    }
    const Vector step = jac.colPivHouseholderQr().solve(r);
    return r.norm() > 0 ? (jac * step).norm() / r.norm() : 0;
}

// The least eigenvalue of the sum of squares' Hessian at p (central differences of its gradient in
// long double), scaled so that the Jacobian's part has a unit diagonal: clearly below 0 at a
// saddle, which no valid claim of convergence may end at, however small the gradient there.
Real leastCurvature(const reference::Model& model, const std::vector<double>& x, const std::vector<double>& y,
                    const std::vector<Real>& p) {
    using Matrix = Eigen::Matrix<Real, Eigen::Dynamic, Eigen::Dynamic>;
    const std::size_t n = p.size();
    std::vector<Real> g(n), lengths(n, 0);
    const auto gradient = [&](const std::vector<Real>& q) {
        std::vector<Real> sum(n, 0);
        for (std::size_t i = 0; i < x.size(); ++i) {
            const Real r = model.f(q, x[i]) - y[i];
            model.gradient(q, x[i], g.data());
            for (std::size_t k = 0; k < n; ++k) sum[k] += r * g[k];
        }
        return sum;
    };
    for (std::size_t i = 0; i < x.size(); ++i) {
        model.gradient(p, x[i], g.data());
        for (std::size_t k = 0; k < n; ++k) lengths[k] += g[k] * g[k];
    }
    const auto [lo, hi] = std::minmax_element(y.begin(), y.end());
    const Real scale = std::max(Real(*hi - *lo), Real(1)) * std::sqrt(Real(x.size()));
    Matrix h(n, n);
    for (std::size_t k = 0; k < n; ++k) {
        lengths[k] = std::sqrt(lengths[k]);
        if (!(lengths[k] > 0)) return std::numeric_limits<Real>::quiet_NaN();
        const Real step = 1e-7L * scale / lengths[k];
        std::vector<Real> up = p, down = p;
        up[k] += step, down[k] -= step;
        const std::vector<Real> gu = gradient(up), gd = gradient(down);
        for (std::size_t l = 0; l < n; ++l) h(l, k) = (gu[l] - gd[l]) / (2 * step);
    }
    for (std::size_t k = 0; k < n; ++k)
        for (std::size_t l = 0; l < n; ++l) h(k, l) /= lengths[k] * lengths[l];
    const Matrix symmetric = (h + h.transpose()) / 2;
    return Eigen::SelfAdjointEigenSolver<Matrix>(symmetric).eigenvalues().minCoeff();
}

enum class Verdict { AtMinimum, Elsewhere, NoMinimum, NotConverged, RightLost, NoReference };

struct Outcome {
    Verdict verdict;
    bool plateau = false;
    Real ssr = 0;           // at the returned parameters, in long double
    Real localSsr = 0;      // downhill from the returned point (fits converged elsewhere)
    Real localBound = 0;
    Real cosine = 0, curvature = 0;  // at the returned point, for fits converged above the bound
    std::string kind;       // the message's first words, for fits not converged
    // Clearly no minimum: downhill lowers the sum of squares by more than 1% and by more than a
    // hundred times the rounding slack of the bound there (exact data have sums near 0).
    bool gross() const {
        return excess() > 0.01L * localSsr && excess() > 100 * (localBound - localSsr);
    }
    Real excess() const { return ssr - localSsr; }
};

std::string firstWords(const std::string& message, int words) {
    std::string out;
    int n = 0;
    for (char ch : message) {
        if (ch == ' ' && ++n == words) break;
        out += ch;
    }
    return out;
}

Outcome judge(const Case& c, const Minimum& best, const solver::FitResult& r) {
    Outcome o;
    const std::vector<Real> reached(r.parameters.begin(), r.parameters.end());
    o.ssr = reached.size() == c.start.size() && finite(reached) ? reference::ssr(c.model, c.x, c.y, reached)
                                                                 : std::numeric_limits<Real>::infinity();
    if (!std::isfinite(o.ssr)) o.ssr = std::numeric_limits<Real>::infinity();
    if (!r.converged()) {
        o.kind = std::string(solver::statusName(r.status)) + ": " + firstWords(r.message, 6);
        o.verdict = best.known && o.ssr <= best.bound ? Verdict::RightLost : Verdict::NotConverged;
        return o;
    }
    const auto [lo, hi] = std::minmax_element(c.y.begin(), c.y.end());
    if (r.fittedValues.size() == c.y.size() && *hi > *lo) {
        const auto [flo, fhi] = std::minmax_element(r.fittedValues.begin(), r.fittedValues.end());
        o.plateau = *fhi - *flo <= 1e-4 * (*hi - *lo);
    }
    if (!best.known) return o.verdict = Verdict::NoReference, o;
    if (o.ssr <= best.bound) return o.verdict = Verdict::AtMinimum, o;
    o.verdict = Verdict::Elsewhere;
    if (!std::isfinite(o.ssr)) return o.verdict = Verdict::NoMinimum, o;
    const std::vector<Real> local = downhill(c.model, c.x, c.y, reached);
    o.localSsr = reference::ssr(c.model, c.x, c.y, local);
    if (o.localSsr < o.ssr) {
        o.localBound = reference::doubleMinimumBound(c.model, c.x, c.y, local);
        // Downhill may creep from a point flat within rounding into another valley: only where the
        // point is not stationary, or is a saddle, was it clearly no minimum.
        o.cosine = stationarity(c.model, c.x, c.y, reached);
        o.curvature = leastCurvature(c.model, c.x, c.y, reached);
        if (o.ssr > o.localBound && (o.cosine > 1e-6L || o.curvature < -1e-6L)) o.verdict = Verdict::NoMinimum;
    }
    return o;
}

struct Tally {
    int fits = 0, atMin = 0, elsewhere = 0, noMin = 0, grossNoMin = 0, plateau = 0, notConverged = 0, rightLost = 0, noRef = 0;
    void add(const Outcome& o) {
        ++fits;
        switch (o.verdict) {
            case Verdict::AtMinimum: ++atMin; break;
            case Verdict::Elsewhere: ++elsewhere; break;
            case Verdict::NoMinimum:
                ++elsewhere, ++noMin;
                grossNoMin += o.gross();
                break;
            case Verdict::NotConverged: ++notConverged; break;
            case Verdict::RightLost: ++notConverged, ++rightLost; break;
            case Verdict::NoReference: ++noRef; break;
        }
        plateau += o.plateau;
    }
};

void printTable(const char* title, const std::map<std::string, Tally>& rows) {
    std::printf("\n%s\n", title);
    std::printf("  %-22s %6s %8s %10s %12s %6s %8s %8s %8s %6s\n", "", "fits", "conv@min", "conv!glob", "conv!anymin",
                "gross", "plateau", "notconv", "rtLost", "noref");
    for (const auto& [key, t] : rows) {
        // The key is "<method>|<order>|<label>": rows in the order of the sweep's own lists.
        const std::size_t bar = key.find('|'), second = key.find('|', bar + 1);
        const std::string name = key.substr(0, bar) + " " + key.substr(second + 1);
        std::printf("  %-22s %6d %8d %10d %12d %6d %8d %8d %8d %6d\n", name.c_str(), t.fits, t.atMin, t.elsewhere,
                    t.noMin, t.grossNoMin, t.plateau, t.notConverged, t.rightLost, t.noRef);
    }
}

std::string list(const std::vector<double>& v) {
    std::string s;
    char buf[40];
    for (double d : v) std::snprintf(buf, sizeof buf, "%s%.17g", s.empty() ? "" : ", ", d), s += buf;
    return s;
}

void describe(const Case& c, const Minimum& best, int method, const solver::FitResult& r, const Outcome& o) {
    static const char* const verdicts[] = {"at minimum", "converged elsewhere (a local minimum)",
                                           "converged at NO minimum", "not converged", "RIGHT LOST", "no reference"};
    std::printf("- case %d: %s  \"%s\"  offset %s, noise %g, start %s, %s: %s%s\n", c.index, kFamilies[c.family].name,
                c.text.c_str(), kOffsetText[c.offset], kNoises[c.noise], kLevelNames[c.level], kMethodNames[method],
                verdicts[static_cast<int>(o.verdict)], o.plateau ? " (plateau)" : "");
    std::printf("    truth    %s\n    start    %s\n    returned %s\n", list(c.truth).c_str(), list(c.start).c_str(),
                list(r.parameters).c_str());
    std::vector<double> bestParams(best.params.begin(), best.params.end());
    std::printf("    best     %s\n", list(bestParams).c_str());
    std::printf("    ssr %.6Lg  bound %.6Lg  best %.6Lg (ssr above best by %.2Lg of it)", o.ssr, best.bound, best.ssr,
                (o.ssr - best.ssr) / best.ssr);
    if (o.verdict == Verdict::Elsewhere || o.verdict == Verdict::NoMinimum)
        std::printf("\n    downhill from returned: ssr %.6Lg, bound there %.6Lg", o.localSsr, o.localBound);
    const std::vector<Real> reached(r.parameters.begin(), r.parameters.end());
    if (reached.size() == c.start.size() && finite(reached))
        std::printf("\n    at the returned point: cosine of the residuals with the Jacobian's columns %.3Lg, least "
                    "scaled curvature %.3Lg",
                    stationarity(c.model, c.x, c.y, reached), leastCurvature(c.model, c.x, c.y, reached));
    std::printf("  iterations %d\n    message: %s\n", r.iterations, r.message.empty() ? "(none)" : r.message.c_str());
}

int usage() {
    std::fprintf(stderr, "usage: solver_sweep <seed> [cases] | solver_sweep <seed> --case <n>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::uint64_t seed = std::strtoull(argv[1], nullptr, 10);
    int cases = 20 * kCasesPerRep;
    int only = -1;
    if (argc == 4 && std::strcmp(argv[2], "--case") == 0)
        only = std::atoi(argv[3]);
    else if (argc == 3)
        cases = std::atoi(argv[2]);
    else if (argc != 2)
        return usage();

    if (only >= 0) {
        const Case c = makeCase(seed, only);
        const Minimum best = minimumNear(c);
        std::printf("data (x, y):\n");
        for (std::size_t i = 0; i < c.x.size(); ++i) std::printf("  %.17g %.17g\n", c.x[i], c.y[i]);
        for (int m = 0; m < 2; ++m) {
            const solver::FitResult r = runSolver(c, kMethods[m]);
            describe(c, best, m, r, judge(c, best, r));
        }
        return 0;
    }

    std::map<std::string, Tally> byMethod, byOffset, byNoise, byFamily, byStart;
    std::map<std::string, std::pair<int, int>> kinds;  // message kind: fits, right lost among them
    struct Shown {
        Case c;
        Minimum best;
        int method;
        solver::FitResult r;
        Outcome o;
    };
    // The first few of each kind of wrong verdict, the grossest kind first.
    std::vector<Shown> gross, marginal, local, lost;
    for (int i = 0; i < cases; ++i) {
        const Case c = makeCase(seed, i);
        const Minimum best = minimumNear(c);
        for (int m = 0; m < 2; ++m) {
            const solver::FitResult r = runSolver(c, kMethods[m]);
            const Outcome o = judge(c, best, r);
            const std::string method = kMethodNames[m];
            const auto row = [&](int order, const std::string& label) {
                return method + "|" + std::to_string(order) + "|" + label;
            };
            byMethod[row(0, "")].add(o);
            byOffset[row(c.offset, std::string("offset ") + kOffsetText[c.offset])].add(o);
            char noise[32];
            std::snprintf(noise, sizeof noise, "noise %g", kNoises[c.noise]);
            byNoise[row(c.noise, noise)].add(o);
            byFamily[row(c.family, kFamilies[c.family].name)].add(o);
            byStart[row(c.level, std::string("start ") + kLevelNames[c.level])].add(o);
            if (o.verdict == Verdict::NotConverged || o.verdict == Verdict::RightLost) {
                auto& k = kinds[method + "  " + o.kind];
                ++k.first;
                k.second += o.verdict == Verdict::RightLost;
            }
            const auto keep = [&](std::vector<Shown>& v, std::size_t most) {
                if (v.size() < most) v.push_back({c, best, m, r, o});
            };
            if (o.verdict == Verdict::NoMinimum) keep(o.gross() ? gross : marginal, 6);
            if (o.verdict == Verdict::Elsewhere) keep(local, 3);
            if (o.verdict == Verdict::RightLost) keep(lost, 6);
        }
    }

    std::printf("solver sweep, seed %llu, %d cases, %d fits (GN Gauss-Newton, LM Levenberg-Marquardt)\n",
                static_cast<unsigned long long>(seed), cases, 2 * cases);
    std::printf("conv!glob: converged above the bound of the minimum near the truth; conv!anymin among them:\n"
                "downhill from the returned point goes below the bound there, and the point is not stationary\n"
                "(cosine > 1e-6) or is a saddle (least scaled curvature < -1e-6); gross: by more than 1%% of the\n"
                "sum of squares and 100 times the bound's rounding slack; plateau: converged, the model flat over\n"
                "the data; rtLost: not converged, yet at the minimum\n");
    printTable("by method", byMethod);
    printTable("by offset", byOffset);
    printTable("by noise", byNoise);
    printTable("by start", byStart);
    printTable("by model", byFamily);
    std::printf("\nnot converged, by message (fits, right lost among them)\n");
    for (const auto& [kind, n] : kinds) std::printf("  %5d %4d  %s\n", n.first, n.second, kind.c_str());
    const auto show = [](const char* title, const std::vector<Shown>& v) {
        std::printf("\n%s\n", title);
        for (const Shown& s : v) describe(s.c, s.best, s.method, s.r, s.o);
    };
    show("first converged at no minimum, grossly", gross);
    show("first converged at no minimum, by a few roundings", marginal);
    show("first converged at another local minimum", local);
    show("first right lost", lost);
    return 0;
}
