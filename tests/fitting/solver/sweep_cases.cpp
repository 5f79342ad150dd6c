/*
 * Builds reproducible test cases for the nonlinear solver sweep and runs the solver on them. A
 * case index is split into a family, an offset, a noise level and a start level. A splitmix64
 * generator, seeded from the seed and the index, then draws everything else in a fixed order: the
 * data size, the generating values, the layout, the points, the noise and the start. `sampleData`
 * computes y from the reference model. `fitCase` compiles the case's formula text and passes the
 * columns, y and the start values to `fitNonlinear`.
 */
#include "sweep_cases.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "fitting/solver/nonlinear_fit.h"
#include "formula/compiler.h"
#include "sweep_families.h"

namespace sweep {

std::uint64_t Rng::next() {
    std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits and scales them by 2^-53, so every value is a multiple of 2^-53 in [0, 1).
double Rng::uniform() { return static_cast<double>(next() >> 11) * 0x1p-53; }

double Rng::normal() {
    // Box–Muller transform; `uniform` can return exactly 0, so u is clamped to keep log(u) finite.
    const double u = std::max(uniform(), 1e-300), v = uniform();
    return std::sqrt(-2 * std::log(u)) * std::cos(2 * M_PI * v);
}

// One round covers every family at every offset and noise, so it holds families × 4 × 3 cases.
int casesPerRound() { return static_cast<int>(families().size()) * kOffsetCount * kNoiseCount; }

// Four rounds at each of the three levels, so 12 rounds in all.
int defaultCases() { return 4 * kLevelCount * casesPerRound(); }

namespace {

constexpr int kMostPoints = 300;

// Evenly from 0 to 1, or denser at one end (gaps growing by a common ratio to 10 .. 100 times the
// first), or drawn at random; both ends always included.
std::vector<double> unitSpacing(int count, Layout layout, Rng& rng) {
    std::vector<double> u(static_cast<std::size_t>(count));
    const double last = count - 1;
    switch (layout) {
        case Layout::Random:
            // The first entry stays 0 from the vector's initial value, and only the interior
            // entries are drawn.
            for (int i = 1; i + 1 < count; ++i) u[i] = rng.uniform();
            u.back() = 1;
            std::sort(u.begin(), u.end());
            break;
        case Layout::Geometric: {
            // The last gap divided by the first gap equals ratio^(last-1), which is the drawn
            // value in [10, 100). For example, count 3 and a draw of 10 give ratio 10 and u = 0,
            // 9/99, 1.
            const double ratio = std::pow(rng.uniform(10, 100), 1 / std::max(last - 1, 1.0));
            const bool denseFirst = rng.uniform() < 0.5;
            for (int i = 0; i < count; ++i) {
                const double v = (std::pow(ratio, i) - 1) / (std::pow(ratio, last) - 1);
                // When the dense end is the last one, both the index and the value are mirrored.
                u[denseFirst ? i : count - 1 - i] = denseFirst ? v : 1 - v;
            }
            break;
        }
        default:
            for (int i = 0; i < count; ++i) u[i] = i / last;
    }
    return u;
}

// The data's variables: x at x0 + its axis, y and z on theirs. `count` points in all, as near
// as the layout allows; at least `fewest` distinct ones.
std::vector<std::vector<double>> makeColumns(const std::vector<Axis>& axes, int count, int fewest, Layout layout,
                                             double x0, Rng& rng) {
    const int vars = static_cast<int>(axes.size());
    std::vector<std::vector<double>> columns(axes.size());
    // Maps u in [0, 1] onto an axis's range; only x (v == 0) is shifted by the offset.
    auto at = [&](int v, double u) {
        const double rel = axes[v].first + (axes[v].last - axes[v].first) * u;
        return v == 0 ? x0 + rel : rel;
    };
    // With the Repeated layout each point appears 2 or 3 times.
    const int repeats = layout == Layout::Repeated ? 2 + static_cast<int>(rng.uniform() * 2) : 1;
    // This is ceil(count / repeats), raised to at least `fewest`; for example, count 50 with 3
    // repeats gives 17.
    const int distinct = std::max((count + repeats - 1) / repeats, fewest);
    if (layout == Layout::Random && vars > 1) {
        for (int i = 0; i < std::max(count, fewest); ++i)
            for (int v = 0; v < vars; ++v) columns[v].push_back(at(v, rng.uniform()));
        return columns;
    }
    // A grid of `side` per axis (a line for one variable), within the most points.
    int side = distinct;
    if (vars > 1) {
        // Takes the vars-th root of the distinct count and adjusts it: it grows until the grid has
        // at least `fewest` points, then shrinks while grid × repeats exceeds 300, but only if
        // `fewest` still fits. For example, 17 points over two variables give side 4, so 16 × 3 =
        // 48 points.
        side = std::max(2, static_cast<int>(std::round(std::pow(distinct, 1.0 / vars))));
        while (std::pow(side, vars) < fewest) ++side;
        while (std::pow(side, vars) * repeats > kMostPoints && std::pow(side - 1, vars) >= fewest) --side;
    }
    std::vector<std::vector<double>> ticks;
    // The repeated layout uses even ticks; repetition comes from the inner loop below.
    for (int v = 0; v < vars; ++v) ticks.push_back(unitSpacing(side, layout == Layout::Repeated ? Layout::Even : layout, rng));
    int points = 1;
    for (int v = 0; v < vars; ++v) points *= side;
    for (int i = 0; i < points; ++i)
        for (int r = 0; r < repeats; ++r)
            for (int v = 0, rest = i; v < vars; ++v, rest /= side) columns[v].push_back(at(v, ticks[v][rest % side]));
    return columns;
}

int pointCount(const Family& f, Rng& rng) {
    // The minimum is one more point than there are parameters, and never fewer than 4.
    const int fewest = std::max(4, static_cast<int>(f.params.size()) + 1);
    // One time in ten, a near-minimal count of `fewest` up to `fewest` + 3 is drawn. Otherwise the
    // family's usual count is scaled by 2^u with u in [-1, 1.5); for 40 points that gives 20 to
    // about 113.
    const int count = rng.uniform() < 0.1 ? fewest + static_cast<int>(rng.uniform() * 4)
                                          : static_cast<int>(std::lround(f.points * std::exp2(rng.uniform(-1, 1.5))));
    return std::clamp(count, fewest, kMostPoints);
}

double startFrom(const ParamRange& s, const std::vector<double>& truth, double v, double level, Rng& rng) {
    // The drawn deviation grows with the level; at "near" (0.05) with size 1, a typical `Factor`
    // start is about 1.05 times the value.
    const double g = rng.normal() * level * s.size;
    switch (s.stray) {
        case Stray::Factor: return v * std::exp(g);
        case Stray::OfOther: return v + g * std::abs(truth[s.other]);
        case Stray::Absolute: return v + g;
        // Always at most 1/e of the value, with the same sign.
        case Stray::Shrink: return v * std::exp(-1 - std::abs(g));
        // Moves at least twice the other parameter's magnitude, on a random side.
        case Stray::Away: return v + (rng.uniform() < 0.5 ? -1 : 1) * (2 + std::abs(g)) * std::abs(truth[s.other]);
    }
    return v;
}

}  // namespace

Case makeCase(std::uint64_t seed, int index) {
    Case c;
    c.index = index;
    c.name = "case " + std::to_string(index);
    // For example, `within` 17 gives family 1, offset (17/3 = 5) % 4 = 1 and noise 2.
    const int round = index / casesPerRound(), within = index % casesPerRound();
    c.family = within / (kOffsetCount * kNoiseCount);
    c.offset = within / kNoiseCount % kOffsetCount;
    c.noise = within % kNoiseCount;
    c.level = round % kLevelCount;
    // Each case gets its own stream from the seed and the index, so one case can be rebuilt
    // without drawing any others; the rest of the function draws from it in a fixed order.
    Rng rng{seed * 0x2545F4914F6CDD1Dull + static_cast<std::uint64_t>(index) * 0x9E3779B97F4A7C15ull};
    for (int i = 0; i < 4; ++i) rng.next();
    const Family& f = families()[static_cast<std::size_t>(c.family)];
    const double x0 = kOffsets[c.offset];
    c.text = f.text;
    // Replaces every "X0" with the offset's decimal text, so the compiled formula matches the
    // model that receives x0.
    for (std::size_t at; (at = c.text.find("X0")) != std::string::npos;) c.text.replace(at, 2, kOffsetTexts[c.offset]);
    c.model = reference::dualModel([model = f.model, x0](const std::vector<Dual>& p, const Point& x) {
        return model(p, x, x0);
    });
    // The size is 10^u with u in [-8, 8).
    c.size = std::pow(10.0, rng.uniform(-8, 8));
    for (const ParamRange& s : f.params) {
        double v = rng.uniform(s.lo, s.hi);
        if (s.anySign && rng.uniform() < 0.5) v = -v;
        if (s.yScaled) v *= c.size;
        c.truth.push_back(s.centre ? x0 + v : v);
    }
    const double width = f.axes[0].last - f.axes[0].first;
    for (std::size_t k = 0; k < f.params.size(); ++k)
        c.scales.push_back(f.params[k].centre  ? width
                           : c.truth[k] != 0   ? std::abs(c.truth[k])
                                               : std::abs(c.truth[f.params[k].other]));
    // Gives 0 to 3, so drawn cases are never `Given`.
    c.layout = static_cast<Layout>(rng.uniform() * 4);
    c.columns = makeColumns(f.axes, pointCount(f, rng), static_cast<int>(f.params.size()) + 1, c.layout, x0, rng);
    sampleData(c, kNoises[c.noise], rng);
    for (std::size_t k = 0; k < f.params.size(); ++k)
        c.start.push_back(startFrom(f.params[k], c.truth, c.truth[k], kLevels[c.level], rng));
    return c;
}

void sampleData(Case& c, double noise, Rng& rng) {
    // The model is evaluated in Real and then rounded to double.
    const std::vector<Real> truth(c.truth.begin(), c.truth.end());
    const reference::Variables vars(c.columns);
    c.y.clear();
    for (std::size_t i = 0; i < vars.size(); ++i) c.y.push_back(static_cast<double>(c.model.f(truth, vars[i])));
    const auto [lo, hi] = std::minmax_element(c.y.begin(), c.y.end());
    // When all noiseless y are equal, the spread is 0 and no noise is added.
    const double spread = *hi - *lo;
    for (double& y : c.y) y += noise * spread * rng.normal();
    c.exact = noise == 0;
}

solver::FitResult fitCase(const Case& c, solver::FitMethod method) {
    // Uses the default iteration limit from a default-constructed `FitOptions`.
    return fitCase(c, method, c.start, solver::FitOptions{}.maxIterations);
}

solver::FitResult fitCase(const Case& c, solver::FitMethod method, const std::vector<double>& start,
                          int maxIterations) {
    formula::CompileResult err;
    solver::NonlinearFitRequest req;
    req.model = formula::compileFormula(c.text, err);
    // A nonzero error position means compilation failed.
    if (err.position != 0) throw std::invalid_argument(c.text + ": " + err.message);
    req.variables = static_cast<int>(c.columns.size());
    req.columns = c.columns;
    req.observed = c.y;
    // Parameters are named 'a', 'b', … in start order, so the formula text must use those letters
    // in that order.
    for (std::size_t k = 0; k < start.size(); ++k) req.parameters.push_back({static_cast<char>('a' + k), start[k]});
    req.options.method = method;
    req.options.maxIterations = maxIterations;
    return solver::fitNonlinear(req);
}

}  // namespace sweep
