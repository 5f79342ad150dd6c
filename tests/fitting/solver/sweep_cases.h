#pragma once
// The cases of the solver sweep. A case is one data set and one start, fitted by either method:
// drawn from a seed and an index (the same case on every platform), or one of a few named cases
// met in practice. Index i takes its family, offset and noise from i within a round of
// families x offsets x noises, and its start's level (near, mid, far) from the round; the rest
// (the data's size, number of points and their layout, the generating values, the noise, the
// start) is drawn.
#include <cstdint>
#include <string>
#include <vector>

#include "fitting/solver/fit_result.h"
#include "long_double_reference.h"

namespace sweep {

// splitmix64: the same draws on every platform and library, unlike the std distributions.
struct Rng {
    std::uint64_t s;
    std::uint64_t next();
    double uniform();  // [0, 1)
    double uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    double normal();
};

inline constexpr double kOffsets[] = {0, 1e3, 2.45e6, 1.7e9};
inline constexpr const char* kOffsetTexts[] = {"0", "1000", "2450000", "1700000000"};
inline constexpr double kNoises[] = {0, 1e-6, 1e-2};  // of the spread of the data
inline constexpr double kLevels[] = {0.05, 0.3, 1.0};
inline constexpr const char* kLevelNames[] = {"near", "mid", "far"};
inline constexpr int kOffsetCount = 4, kNoiseCount = 3, kLevelCount = 3;

// How the points lie; for surfaces and volumes a grid, scattered points, a grid with geometric
// spacing, and a grid with every point twice.
enum class Layout { Even, Random, Geometric, Repeated, Given };
inline constexpr const char* kLayoutNames[] = {"even", "random", "geometric", "repeated", "given"};

// Cases in one round: every family at every offset and noise.
int casesPerRound();
// The default sweep of one seed: a round at each level, several times over.
int defaultCases();

struct Case {
    std::string name;  // "case <index>" or a named case's name
    int index = -1;
    int family = -1;   // -1: a named case
    int offset = 0, noise = 0, level = 0;
    Layout layout = Layout::Given;
    double size = 1;  // the data's size: amplitudes and baselines are multiplied by it
    std::string text;
    reference::Model model;
    std::vector<std::vector<double>> columns;  // x, then y and z for surfaces and volumes
    std::vector<double> y, truth, start;
    bool exact = false;  // y is the model at the generating values (rounded to doubles)
    // The size over which each parameter acts: a centre's the data's width, others their own.
    std::vector<double> scales;
};

Case makeCase(std::uint64_t seed, int index);

// y from the model at the generating values, in long double rounded to doubles, plus normal
// noise of `noise` times the data's spread.
void sampleData(Case& c, double noise, Rng& rng);

// The named cases, each a fit that went wrong once.
const std::vector<Case>& namedCases();
// The named case of that name, or null.
const Case* namedCase(const std::string& name);

// The fit by the solver, at its default options for the method.
solver::FitResult fitCase(const Case& c, solver::FitMethod method);
// The same from other starting values, with as many iterations as given.
solver::FitResult fitCase(const Case& c, solver::FitMethod method, const std::vector<double>& start,
                          int maxIterations);

inline constexpr solver::FitMethod kMethods[] = {solver::FitMethod::GaussNewton,
                                                 solver::FitMethod::LevenbergMarquardt};
inline const char* methodShortName(solver::FitMethod m) {
    return m == solver::FitMethod::GaussNewton ? "GN" : "LM";
}

}  // namespace sweep
