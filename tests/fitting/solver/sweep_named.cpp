// Named cases of the sweep: fits that went wrong once, each with its data and start written out.
// Where the data are drawn from the model, `truth` generates them; where they are given, it is
// where the long-double reference starts (the minimum, worked out by hand).
#include <algorithm>
#include <cmath>

#include "dual_number.h"
#include "sweep_cases.h"

namespace sweep {

namespace {

using reference::Dual;
using reference::Point;
using reference::Real;
using P = std::vector<Dual>;

std::vector<double> evenly(int points, double first, double last) {
    std::vector<double> x;
    for (int i = 0; i < points; ++i) x.push_back(first + (last - first) * i / (points - 1));
    return x;
}

template <typename F>
Case named(const char* name, const char* text, F model, std::vector<double> x, std::vector<double> truth,
           std::vector<double> start, std::vector<double> scales) {
    Case c;
    c.name = name;
    c.text = text;
    c.model = reference::dualModel(model);
    c.columns = {std::move(x)};
    c.truth = std::move(truth);
    c.start = std::move(start);
    c.scales = std::move(scales);
    return c;
}

Case drawn(Case c, double noise, std::uint64_t seed) {
    Rng rng{seed};
    sampleData(c, noise, rng);
    return c;
}

template <typename F>
Case given(Case c, F y) {
    for (double x : c.columns[0]) c.y.push_back(y(x));
    return c;
}

const auto kGrowth = [](const P& p, const Point& x) { return p[0] * exp(p[1] * x[0]); };
const auto kStep = [](const P& p, const Point& x) { return p[0] / (1 + exp(-(x[0] - p[1]) / p[2])) + p[3]; };
const auto kPeak = [](const P& p, const Point& x) { return p[0] * exp(-sq((x[0] - p[1]) / p[2])) + p[3]; };
const auto kBareP = [](const P& p, const Point& x) { return p[0] * exp(-sq((x[0] - p[1]) / p[2])); };

double mean(const std::vector<double>& v) {
    double s = 0;
    for (double d : v) s += d;
    return s / static_cast<double>(v.size());
}

std::vector<Case> makeNamed() {
    std::vector<Case> cases;
    // Values constant over the data at the minimum (b = 0): no plateau, a right fit.
    {
        const std::vector<double> x = evenly(21, -2, 2);
        std::vector<double> y;
        for (double v : x) y.push_back(v * v);
        cases.push_back(given(named("growth-square", "a*exp(b*x)", kGrowth, x, {mean(y), 0}, {1, 0.5}, {1, 1}),
                              [](double v) { return v * v; }));
    }
    {
        const std::vector<double> x = evenly(25, -3, 3);
        std::vector<double> y;
        for (double v : x) y.push_back(1 + std::abs(v));
        cases.push_back(given(named("growth-abs", "a*exp(b*x)", kGrowth, x, {mean(y), 0}, {1, 0.5}, {1, 1}),
                              [](double v) { return 1 + std::abs(v); }));
    }
    // A step 50 times narrower than the data's spacing, at 1000 + 4.03; noise 0.01.
    cases.push_back(drawn(named("steep-step-1000", "a/(1+exp(-(x-b)/c))+d", kStep, evenly(50, 1000, 1010),
                                {3, 1004.03, 0.01, 0}, {4.349710486, 1003.919355, 0.005654878342, -0.1495952616},
                                {3, 10, 0.01, 3}),
                          0.01 / 3, 11));
    // A peak of 1E8 at 1.7E9 on points spaced geometrically.
    {
        std::vector<double> x;
        for (int i = 0; i < 60; ++i) x.push_back(1.7e9 + 100 * (std::pow(1.06, i) - 1) / (std::pow(1.06, 59) - 1));
        cases.push_back(drawn(named("lorentzian-1.7e9", "a/(1+((x-b)/c)^2)+d",
                                    [](const P& p, const Point& x) { return p[0] / (1 + sq((x[0] - p[1]) / p[2])) + p[3]; },
                                    x, {1e8, 1.7e9 + 37.3, 4.2, 2e7}, {1.15e8, 1.7e9 + 39, 5, 1.5e7},
                                    {1e8, 100, 4.2, 2e7}),
                              1e-6, 12));
    }
    // Weibull, shape below 1, data from x = 0; started 5 % off.
    cases.push_back(drawn(named("weibull-0", "a*(1-exp(-(x/b)^c))",
                                [](const P& p, const Point& x) { return p[0] * (1 - exp(-pow(x[0] / p[1], p[2]))); },
                                evenly(40, 0, 10), {2, 3, 0.8}, {2.1, 3.15, 0.84}, {2, 3, 0.8}),
                          0, 13));
    // A peak started off the data: b, c and d run off.
    cases.push_back(drawn(named("peak-off-data", "a+b*exp(-((x-c)/d)^2)",
                                [](const P& p, const Point& x) { return p[0] + p[1] * exp(-sq((x[0] - p[2]) / p[3])); },
                                evenly(41, 0, 10), {1, 5, 5, 1.2}, {0.5, 2, 25, 0.5}, {1, 5, 10, 1.2}),
                          0.01, 14));
    // A double sigmoid from far.
    cases.push_back(drawn(named("double-sigmoid-far", "a/((1+exp(-(x-b)/c))*(1+exp((x-b)/d)))+e",
                                [](const P& p, const Point& x) {
                                    const Dual u = x[0] - p[1];
                                    return p[0] / ((1 + exp(-u / p[2])) * (1 + exp(u / p[3]))) + p[4];
                                },
                                evenly(60, -6, 10), {5, 2, 0.5, 2, 1}, {1, 7, 3, 0.2, -2}, {5, 16, 0.5, 2, 1}),
                          0.01, 15));
    // Exact data with a zero-effect parameter at the minimum (c = 0).
    cases.push_back(drawn(named("zero-second-decay", "a*exp(-b*x)+c*exp(-d*x)",
                                [](const P& p, const Point& x) {
                                    return p[0] * exp(-p[1] * x[0]) + p[2] * exp(-p[3] * x[0]);
                                },
                                evenly(300, 0, 10), {5, 0.5, 0, 2}, {4.5, 0.45, 0.5, 2.5}, {5, 0.5, 5, 2}),
                          0, 16));
    // A peak of 1E8 at 1E6 on a baseline of 1E6.
    cases.push_back(drawn(named("peak-1e6", "a*exp(-((x-b)/c)^2)+d", kPeak, evenly(60, 999800, 1000200),
                                {1e8, 1e6, 50, 1e6}, {9e7, 1.00002e6, 40, 9e5}, {1e8, 400, 50, 1e6}),
                          1e-3, 17));
    // Started low, narrow and beside the peak.
    cases.push_back(drawn(named("near-plateau", "a*exp(-((x-b)/c)^2)", kBareP, evenly(49, 0, 12),
                                {4, 4, 1.5}, {0.126, 8.96, 0.0735}, {4, 12, 1.5}),
                          1e-6 / 4, 18));
    return cases;
}

}  // namespace

const std::vector<Case>& namedCases() {
    static const std::vector<Case> cases = makeNamed();
    return cases;
}

const Case* namedCase(const std::string& name) {
    for (const Case& c : namedCases())
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace sweep
