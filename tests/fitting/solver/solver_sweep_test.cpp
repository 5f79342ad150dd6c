// A small seeded sweep of nonlinear fits (sweep_cases.h): every model family at every offset and
// noise once, starts near, mid and far, both methods, and the named cases, each judged by the
// long-double reference (sweep_judge.h). No fit may be reported converged where it is not at a
// minimum, nor on a plateau, and no refusal may say what is false. The sweep's own models are
// checked first: each family's formula and its long-double twin are the same function, and the
// twin's derivatives are its own.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "sweep_cases.h"
#include "sweep_families.h"
#include "sweep_judge.h"
#include "sweep_local.h"
#include "sweep_messages.h"

namespace {

using namespace sweep;

constexpr std::uint64_t kSeed = 5;

// One case of each family, offset and noise, its start's level varying with the offset.
std::vector<Case> sweepCases() {
    std::vector<Case> cases;
    for (int within = 0; within < casesPerRound(); ++within) {
        const int level = within / kNoiseCount % kLevelCount;
        cases.push_back(makeCase(kSeed, level * casesPerRound() + within));
    }
    for (const Case& c : namedCases()) cases.push_back(c);
    return cases;
}

// The largest size of the data, for relative comparisons.
double dataSize(const Case& c) {
    double size = 0;
    for (double y : c.y) size = std::max(size, std::abs(y));
    return size;
}

TEST(SolverSweep, EachFormulaIsItsLongDoubleTwin) {
    for (const Case& c : sweepCases()) {
        formula::CompileResult err;
        const formula::Program program = formula::compileFormula(c.text, err);
        ASSERT_EQ(err.position, 0) << c.text << ": " << err.message;
        const reference::Variables x(c.columns);
        for (const std::vector<double>* at : {&c.truth, &c.start}) {
            const std::vector<Real> p(at->begin(), at->end());
            formula::Vars vars{};
            for (std::size_t k = 0; k < p.size(); ++k) vars[formula::kVarA + k] = (*at)[k];
            for (std::size_t i = 0; i < x.size(); ++i) {
                for (std::size_t v = 0; v < c.columns.size(); ++v) vars[formula::kVarX + v] = c.columns[v][i];
                const formula::EvalResult r = formula::evaluate(program, vars, false);
                const Real twin = c.model.f(p, x[i]);
                // Where doubles overflow on the way (a steep step started off), there is nothing to compare.
                if (r.status != formula::EvalStatus::Ok || !std::isfinite(twin)) continue;
                EXPECT_NEAR(r.value, static_cast<double>(twin), 1e-9 * (std::abs(r.value) + dataSize(c)))
                    << c.name << " \"" << c.text << "\" at data point " << i + 1;
            }
        }
    }
}

TEST(SolverSweep, TwinDerivativesAreTheirCentralDifferences) {
    for (const Case& c : sweepCases()) {
        const reference::Variables x(c.columns);
        const std::vector<Real> p(c.truth.begin(), c.truth.end());
        std::vector<Real> g(p.size());
        for (std::size_t i = 0; i < x.size(); ++i) {
            c.model.gradient(p, x[i], g.data());
            for (std::size_t k = 0; k < p.size(); ++k) {
                const Real h = 1e-6L * c.scales[k];
                std::vector<Real> up = p, down = p;
                up[k] += h, down[k] -= h;
                // The step as the parameters hold it: a centre at 1.7E9 rounds h in long double.
                const Real difference = (c.model.f(up, x[i]) - c.model.f(down, x[i])) / (up[k] - down[k]);
                if (!std::isfinite(difference)) continue;  // at the edge of the model's domain
                EXPECT_NEAR(static_cast<double>(g[k]), static_cast<double>(difference),
                            1e-6 * (std::abs(static_cast<double>(g[k])) + dataSize(c) / c.scales[k]))
                    << c.name << " \"" << c.text << "\" parameter " << static_cast<char>('a' + k) << ", data point "
                    << i + 1;
            }
        }
    }
}

std::string reproduce(const Case& c) {
    return c.index >= 0 ? "solver_sweep " + std::to_string(kSeed) + " --case " + std::to_string(c.index)
                        : "solver_sweep --case " + c.name;
}

std::string whatIsWrong(const Outcome& o, const solver::FitResult& r) {
    if (o.converged) return o.verdict == Verdict::NoMinimum ? "converged at no minimum" : "converged on a plateau";
    if (o.kind < 0) return "a message of no known kind: " + r.message;
    return "a false message (" + o.falseBecause + "): " + r.message;
}

// The fits that once went wrong (sweep_named.cpp: values constant at the minimum, a step steeper
// than the data's spacing, a peak at 1.7E9 on geometric spacing, a Weibull from x = 0, peaks started
// off or beside the data, a double sigmoid from far, a zero-effect term, a peak of 1E8 at 1E6):
// both methods end at the minimum near the generating values.
TEST(SolverSweep, TheNamedCasesEndAtTheMinimum) {
    for (const Case& c : namedCases()) {
        const Minimum best = minimumNear(c);
        for (solver::FitMethod method : kMethods) {
            const solver::FitResult r = fitCase(c, method);
            EXPECT_EQ(judge(c, best, r, method).verdict, Verdict::AtMinimum)
                << reproduce(c) << " [" << methodShortName(method) << "] \"" << c.text << "\": " << r.message;
        }
    }
}

TEST(SolverSweep, NoFitClaimsWhatIsNotSo) {
    int wrong = 0, fits = 0;
    for (const Case& c : sweepCases()) {
        const Minimum best = minimumNear(c);
        for (solver::FitMethod method : kMethods) {
            const solver::FitResult r = fitCase(c, method);
            const Outcome o = judge(c, best, r, method);
            ++fits;
            if (!o.wrong()) continue;
            ++wrong;
            ADD_FAILURE() << reproduce(c) << " [" << methodShortName(method) << "] \"" << c.text
                          << "\": " << whatIsWrong(o, r);
        }
    }
    EXPECT_EQ(wrong, 0) << "of " << fits << " fits";
}

// A case of another seed than the sweep's own, as solver_sweep reproduces it.
struct SeedCase {
    std::uint64_t seed;
    int index;
};

std::string label(const SeedCase& at, const Case& c, solver::FitMethod method) {
    return "solver_sweep " + std::to_string(at.seed) + " --case " + std::to_string(at.index) + " [" +
           methodShortName(method) + "] \"" + c.text + "\": ";
}

// Each method's fit of the case, with its judgement and the label that reproduces it.
template <class Check>
void forEachMethod(const SeedCase& at, Check check) {
    const Case c = makeCase(at.seed, at.index);
    const Minimum best = minimumNear(c);
    for (solver::FitMethod method : kMethods) {
        const solver::FitResult r = fitCase(c, method);
        check(r, judge(c, best, r, method), label(at, c, method));
    }
}

// At the generating values of exact data the residuals are rounding, and the sum of squares'
// curvature is the Jacobian's own, which no direction makes negative: the judge must see no saddle
// there, whatever the data's size (a sine of 1E-8, a peak's tail of 1E-5 over data of 1E-22).
TEST(SolverSweep, TheJudgeSeesNoSaddleWhereExactDataAreFitted) {
    for (const SeedCase& at : {SeedCase{1606, 3786}, SeedCase{1603, 684}}) {
        const Case c = makeCase(at.seed, at.index);
        ASSERT_TRUE(c.exact) << c.name;
        const std::vector<Real> truth(c.truth.begin(), c.truth.end());
        EXPECT_GE(leastCurvature(c.model, reference::Variables(c.columns), c.y, truth), -1e-6L)
            << at.seed << " " << c.name << " " << c.text;
    }
}

// Data that differ in their last bits alone are constant: a model that fits them to their rounding
// is at their minimum, however far its other terms ran off (a 2-D Gaussian at 1.7E9 whose nine
// points lie beyond its tails, fitted to 3.8E-29 with its height and widths run off), and the judge
// must not call it a plateau, as it once did where one datum differed from the rest by a last bit.
TEST(SolverSweep, TheJudgeSeesNoPlateauWhereTheDataAreConstant) {
    forEachMethod({1990, 706}, [](const solver::FitResult& r, const Outcome& o, const std::string& at) {
        EXPECT_TRUE(r.converged()) << at << r.message;
        EXPECT_FALSE(o.wrong()) << at << whatIsWrong(o, r);  // a converged plateau is wrong
    });
}

// A 2-D Gaussian's tail of 3E-18 on a baseline of 4.7E-4 at 1000 (nine points, one 50 last bits
// above the rest) is data that vary: a fit whose widths and centre ran off, leaving the baseline
// alone, is flat over them and no minimum (the Gaussian fits them to 7E-40), not converged.
TEST(SolverSweep, AModelRunOffDataThatVaryByTheirLastFiftyBitsIsNoMinimum) {
    forEachMethod({2032, 700}, [](const solver::FitResult& r, const Outcome& o, const std::string& at) {
        EXPECT_FALSE(o.wrong()) << at << whatIsWrong(o, r);
    });
}

// A refusal at the iteration limit is true where the fit, sent on, falls further: a vanished second
// decay (3E-66 over data from 0, its amplitude and rate trading at 1.7E9) whose rate runs on along a
// valley too curved for downhill's steps, which stop at once where the solver's go on, 1E-4 of the
// sum of squares lower. Neither is a right fit lost.
TEST(SolverSweep, TheJudgeTakesTheLimitAsTrueWhereTheFitFallsFurtherOn) {
    for (const SeedCase& at : {SeedCase{2023, 2869}, SeedCase{2030, 4366}})
        forEachMethod(at, [](const solver::FitResult& r, const Outcome& o, const std::string& where) {
            EXPECT_FALSE(o.wrong()) << where << whatIsWrong(o, r);
            EXPECT_FALSE(o.rightLost) << where << r.message;
        });
}

// A sine on a line whose amplitude has all but vanished (6E-12 over data of 6E-6): the frequency's
// column is tiny, so a difference sized by the data alone moves the frequency by 0.2 and reads a
// saddle (-0.08) into a point whose Hessian, from its exact second derivatives to 40 digits, has a
// least curvature of 0.0223258 (columns of length 1).
TEST(SolverSweep, TheJudgesCurvatureIsTheHessiansWhereAColumnIsTiny) {
    const Case c = makeCase(1452, 2137);
    ASSERT_EQ(c.text, "a+b*(x-0)+c*sin(d*(x-0))");
    const std::vector<Real> p = {-5.7579281511542232e-05L, 5.5732570084888079e-06L, -6.1815599299448321e-12L,
                                 2.2213187600061426L};
    EXPECT_NEAR(static_cast<double>(leastCurvature(c.model, reference::Variables(c.columns), c.y, p)),
                0.022325763238548176, 1e-6);
}

// Rational models' local minima whose denominators have roots between the data: a path to the
// lower minimum beyond moves those roots across data points, where the sum of squares is unbounded
// however narrowly, and the judge's sampled path must not step over them (Pade of 7 points); nor
// where the path runs to parameters of 1E24, passing the poles within its first sample with the
// numerator's roots beside them, so that no residual changes sign between samples.
TEST(SolverSweep, TheJudgesDownhillCrossesNoPole) {
    struct Row {
        std::uint64_t seed;
        int index;
        std::vector<Real> p;
    };
    const Row rows[] = {
        {1794, 866, {-46904.478099644824L, -26647.458509740492L, 5976.209766337719L, 4.1936729454873287L,
                     -0.70348381302814944L}},
        // The doubles a fit returned.
        {1938, 4217, {-2390.0777749702615, -2530.7748431729738, -865.03952103969459, 1.5542077661617271,
                      0.48484806603992808}},
    };
    for (const Row& row : rows) {
        const Case c = makeCase(row.seed, row.index);
        const reference::Variables x(c.columns);
        const Real here = reference::ssr(c.model, x, c.y, row.p);
        EXPECT_GE(reference::ssr(c.model, x, c.y, downhill(c.model, x, c.y, row.p)), here * (1 - 1e-9L)) << c.text;
    }
}

// Cases of other seeds that once ended wrong: Levenberg-Marquardt converged where the refinement's
// last step left the gate the Jacobian of the point before it, to which that step's residuals are
// orthogonal whatever the slope at the new point (a sine of high frequency on a line, a growth
// rate at 0 beside another), or where the walk took the flat deviation of a width turned through 0
// for noise that hid a fall of nine tenths of the sum of squares (a steep logistic at 1.7E9, a
// second decay of 0 at 1.7E9); or where a centre at 1.7E9 was held on its neighbouring doubles
// while the step moved it by thousands of bits along a valley with the width (a steep Gumbel step
// on exact data); or where the curvature of a long step's last halving, 16 last bits, was taken
// for noise and ended the walk one halving before it fell (two decays swapped on exact data); or
// where a point whose weakest direction rose both ways only because the step back to the valley
// floor overshot passed for a minimum (a 3-D Gaussian at 1.7E9 whose peak shrank to nothing); or
// where a saddle beside a vanished peak at 1.7E9 was never probed, its centre's size taken as its
// own value rather than the data's range; or where a steep Gumbel step on exact data stood where
// its exp overflows at the first point for any narrower width, its width and centre spanned to
// the precision of doubles, and passed for a minimum although the step promised to fit the data;
// or where a peak shrunk to nothing at 2.45E6 stood on a saddle whose centre was never probed, its
// column times the data's range taken for its effect though the whole peak changed the model by
// less than the residuals; or where an amplitude shrunk to 1E-15 from 5 was taken for no slope,
// and the fit for a plateau; or where a peak narrower than the data's spacing fitted one point
// alone and passed for a solution the data could not determine, its width never moved; or where
// parameters that hardly act, moving the model by 1E-10 and 3E-8 of the data's spread, were said
// to have no effect on it at all; or where a steep logistic step's width and centre, hardly
// acting in a gap of the data, passed for as good as the data tell at the edge where its exp
// overflows at the first point for any centre further on, while beyond it, with a wider width,
// the sum of squares falls by 1 %; or (a rule tried and mended before it landed) where a steep
// logistic step at 1.7E9, whose step's halvings lowered the sum of squares nowhere, inside the
// region where the model has a value or beyond it, passed for a minimum 3.6 times above the one
// its centre reaches when moved across a data point; or where a steep Gumbel step's width and
// centre, hardly acting in a gap of the data, passed for as good as the data tell 3 % above the
// point their centre reaches on the slope at the nearest data point, a move finer than any tried;
// or where a Weibull's shape stood a hair above 1E-6, below which a power is taken as 1, so that
// every small move made the points at x = 0 jump, and the jump, flat over the halvings of the step,
// passed for noise that hid its promise of nearly all the residuals: the bound of the model's
// rounding, which caps the noise, was lost at (x/b)^c, x = 0, to an underflow counted at an exact 0;
// or where a steep Gumbel step in a gap at 1000, its width and centre hardly acting, passed for as
// good as the data tell 7 % above the point where its tail first reaches the nearest datum, a
// stretch narrower than its width between moves of the centre that change nothing and moves that
// overshoot; or where a peak at 2.45E6 narrower than the data's spacing fitted two points alone,
// and its amplitude, whose column the others span to 1E-12, was taken for rounding although those
// columns differ at the neighbouring points by far more than their last bits; or where a sine's
// amplitude shrunk to 1E-11 left its frequency on a saddle that was never probed, since the
// frequency's column times its value overstates what the vanished term can change; or where a
// damped oscillation's frequency ran off to -8.7E19, where its sine is rounding by the model's own
// bound, and passed for a minimum 700 times above the one the other method reaches; or where
// Levenberg-Marquardt ended away from a minimum (a steep Gumbel step in a gap, said to stand where
// the Jacobian is singular away from a minimum, or unable to reduce the sum of squares) and its
// message stood, although Gauss-Newton from the same start reached the minimum at which the data
// leave the step's centre free; or where a bump whose width had run off to 4E31 from 0.8, its top
// a quadratic, was said to be undetermined "at the solution" with a sum of squares of 1E6, where
// the exact data fit to rounding; or where a double sigmoid's width ran off to 1E156, whose
// subnormal column made the step overflow and the fit end "not a number"; or where a line and a
// sine of 1E13 to 1E18 that cancel to values of 1E2 to 1E5, whose rounding the model bounds above
// the residuals, passed for a minimum with a sum of squares up to 12 times the one near the
// generating values; or where a second decay's amplitude, all but vanished and traded against its
// rate along a long curved valley, was taken for its floor where Gauss-Newton stood stationary by
// the tolerance alone; or where a bump beside a plane, its width and centre run off to 1E28 and
// beyond so that its top is a quadratic that fits nine points as well as any bump (or, run off to
// 1E9, better than the best finite one), was said to stand away from a minimum; or where two
// decays, the second all but vanished, stood still by the method's tolerance alone, the
// refinement unable to carry them on, while the second derivatives that Gauss-Newton leaves out
// promised a fall of 1E-8 of the sum of squares along the curved valley of the second's amplitude
// and rate (at 0 and 2.45E6, on even and repeated points); or (a rule tried and mended before it
// landed) where a steep Gumbel step at 1.7E9, a minimum by every move from it, was said to stand
// away from one on a saddle that only the differences' error of its second derivatives showed; or
// where Levenberg-Marquardt said it could not reduce the sum of squares at a point from which
// downhill finds nothing lower (Gaussians in two and three variables at 1.7E9 and at 0), the
// Gauss-Newton step's promise there an artefact of the second derivatives it leaves out; or where
// two decays of one rate, their amplitudes run off to +-2E9, stood at the limit that a decay times
// x is, as low as the data allow or lower, and the end called it a stretch that other starts leave;
// or where a bump beside a plane ran off the data (its exponent near -730 at every point), its
// columns of 1E-303 beside others of 1E6 sending the Gauss-Newton step beyond the doubles in its
// parameters alone, and the end said the step was not a number where the Jacobian is finite with
// full rank; or where the iteration limit came at a point whose step was within the refinement's
// tolerance (a peak whose Gauss-Newton falls had reached 5E-10 of the sum of squares; a logistic and
// a double sigmoid at 1.7E9), a minimum as close as the refinement carries a fit, and the end said
// the fit did not converge; or where a bump beside a plane ran off (its height to 1E53, its centre
// and width to 1E13) and the end said the parameters could not be determined at the solution,
// where downhill still falls along the run-off ones; or where a steep logistic or Gumbel step at
// 1.7E9 stood in a gap of the data, its centre's column the tail at the nearest point, which
// doubles round away, promising a fall no value of it shows, and Levenberg-Marquardt said it could
// not reduce the sum of squares although the point was not at a minimum; or where a steep logistic
// at 1.7E9 with one point on its slope converged with its tail at the next a few last bits off,
// its centre too coarse for the step to move (moved elsewhere, the others brought back, the sum of
// squares falls beyond what the model's rounding can make at either point); or where a bump
// beside a plane ran off to 1E34 and 1E31, its centre too coarse for any move of doubles, and the
// end said the parameters could not be determined at the solution; or where a peak's tail at
// 2.45E6 fitted four points to 1E-13, its centre too coarse to move, and Gauss-Newton said it
// could not reduce the sum of squares at a minimum of doubles, its step promising no more than the
// model's bound of its rounding; or where a bump beside a plane shrank to 1E-11 on a saddle, the
// plane fitting nine points to 1E-12, and the fit converged stationary by the rounding of the sum
// of squares alone, though the step promised a slope far beyond the resolution; or where a
// Lorentzian on a slope ran off (its height to 2E18, its centre to 1E9) until its tail and the base
// cancelled at 6E8, rounding the values by more than the residuals, and the end said the
// parameters could not be determined at the solution, where downhill falls by 1 % of the sum of
// squares; or where a steep Gumbel step at 1.7E9 stood in a gap with its width's column rounded
// away, and the end said the Jacobian was singular away from a minimum, where with the width and
// the coarse centre held the others stood at the minimum; or (a rule tried and mended before it
// landed) where narrow Gaussians in two and three variables at 1.7E9 stood in gaps of the data,
// all but their bases held, and the end said the parameters could not be determined at the
// solution, where the residuals' projection on the held columns is 2 % of them and downhill falls
// by up to 4 % of the sum of squares; or where a 2-D Gaussian at 1.7E9, its height lost in the
// noise, stood at its minimum with a singular Jacobian, and the end said the sum of squares did
// not rise along a change that other starts would leave, since its weak parameter held left the
// others a step only in the centre's last bit, no move doubles can take; or (a rule tried and
// mended before it landed) where a bump beside a plane ran off (its height to 7E55, the plane's
// constant to -5E15 against it) and, with those coarse parameters held beside the weak centre, the
// end said the parameters could not be determined at the solution, where downhill falls by 1 %.
TEST(SolverSweep, CasesOnceWrongClaimNothingFalse) {
    const SeedCase once[] = {{202, 2881},  {202, 2887},  {203, 776},   {203, 2531}, {204, 3249},
                             {301, 2169},  {304, 681},   {502, 1846},  {601, 1008}, {901, 3671},
                             {1301, 1044}, {1304, 2160}, {1308, 4412}, {1316, 2172}, {1314, 1060},
                             {1311, 694},  {1303, 4010}, {1315, 2175}, {1337, 290},  {1342, 1415},
                             {1371, 302},  {1429, 3230}, {1447, 2164}, {1450, 692}, {1452, 2137},
                             {1423, 3125}, {1487, 4402}, {1501, 1051}, {1524, 717}, {1496, 3322},
                             {1592, 2081}, {1594, 2086}, {1670, 656}, {1621, 2141}, {1667, 2506},
                             {1625, 1826}, {1630, 1829}, {1716, 2197}, {1655, 2503}, {1668, 4357},
                             {1725, 3985}, {1746, 1009}, {1659, 1798}, {1767, 2566}, {1771, 3682},
                             {1773, 3696}, {1780, 4078}, {1714, 2507}, {1821, 643}, {1865, 3315},
                             {1868, 2177}, {1867, 4319}, {1870, 4151}, {1854, 4428}, {1857, 4391},
                             {1870, 3283}, {1902, 2170}, {1909, 4017}, {1907, 3315},
                             {1932, 2922}, {1930, 4428}, {2039, 4277}, {2049, 3658},
                             {1997, 2195}, {2027, 1103}, {2067, 334}, {2111, 3317}};
    for (const SeedCase& at : once)
        forEachMethod(at, [](const solver::FitResult& r, const Outcome& o, const std::string& label) {
            EXPECT_FALSE(o.wrong()) << label << whatIsWrong(o, r);
        });
}

void expectBothMethodsAtTheMinimum(std::initializer_list<SeedCase> starts) {
    for (const SeedCase& at : starts)
        forEachMethod(at, [](const solver::FitResult& r, const Outcome& o, const std::string& label) {
            EXPECT_EQ(o.verdict, Verdict::AtMinimum) << label << r.message;
        });
}

// Steep steps whose minimum the edge touches, where a small move of the width or centre makes exp
// overflow at a data point: beyond that edge, through the overflow, the step's tail is 0 and the sum
// of squares does not fall, or by less than the tolerance lets a step promise, so the point is the
// minimum as far as doubles tell (logistic steps in gaps of the data at 1000, a Gumbel step at
// 0); nor where it falls by a few billionths of itself, which both methods once refused as an
// edge with more beyond it (steep steps narrowing in a gap, logistic at 0 and 2.45E6, Gumbel at 0
// and 2.45E6).
TEST(SolverSweep, StepsAtTheEdgeOfExpConvergeWhereNothingFallsBeyond) {
    expectBothMethodsAtTheMinimum(
        {{702, 1781}, {1201, 3269}, {1347, 3650}, {2047, 1406}, {2052, 4028}, {2066, 4022}, {2070, 296}});
}

// Steep steps in a gap of the data, whose width and centre stand where exp overflows at the first
// point for any centre further on: the centre's column is the exponential tail at the nearest
// point, and the Gauss-Newton step that promises to remove a share of the residuals moves it
// across points at every halving whose gain would show. Curvature, not slope: nothing falls beyond
// the edge, or less than the refinement's tolerance (a steeper step's tails at the nearest points,
// 4E-10 of the sum of squares), nor where a parameter moves elsewhere, and the point is the
// minimum as far as doubles tell (logistic steps at 1.7E9, 2.45E6 and 1000, Gumbel steps at 1.7E9
// and 0), however much of the residuals the step promises to remove: logistic steps at 2.45E6 and
// 1.7E9 on seven points were once said to stand at the edge of the region where the model has a
// value, where nothing fell beyond it.
TEST(SolverSweep, StepsInAGapConvergeWhereTheStepsPromiseIsCurvature) {
    expectBothMethodsAtTheMinimum({{1345, 668}, {1360, 2152}, {1344, 1054}, {1349, 598}, {1472, 3641},
                                   {1485, 1784}, {1496, 2159}, {1501, 4394}, {1614, 1040}, {1619, 3275}});
}

// Starts from which one method alone reached the minimum: Levenberg-Marquardt crawled along the
// curved valley of two nearly equal decays, or of a Gaussian at 1.7E9 on exact data, until its
// iterations ran out, where Gauss-Newton's halvings crossed it. Both methods end at the minimum.
TEST(SolverSweep, BothMethodsEndAtTheMinimumEitherReaches) {
    expectBothMethodsAtTheMinimum({{601, 725}, {601, 777}, {601, 946}});
    // Two decays, the second's amplitude 0 under noise, at 1.7E9: no minimum near the generating
    // values is known (the data leave the second rate free), but both methods converge at one point,
    // stationary with no saddle, from which downhill finds nothing lower.
    std::vector<std::vector<double>> reached;
    // The judge has already gone downhill from a converged point away from the reference.
    forEachMethod({601, 646}, [&](const solver::FitResult& r, const Outcome& o, const std::string& label) {
        EXPECT_TRUE(o.converged && !o.wrong()) << label << r.message;
        EXPECT_TRUE(o.verdict == Verdict::AtMinimum || o.local.clearlyMinimum) << label;
        reached.push_back(r.parameters);
    });
    ASSERT_EQ(reached.size(), 2u);
    EXPECT_EQ(reached[0], reached[1]);
}

// Points where the Gauss-Newton step promised a fall that no halving of it showed, the second
// derivatives it leaves out cancelling the Jacobian's curvature along it (Gaussians and a log-normal
// far from zero, on exact data and with noise): Newton's step, a minimum's, promises no fall beyond
// the tolerance, and the point is one. Levenberg-Marquardt once said there that it could not reduce
// the sum of squares, "although it is not at a minimum".
TEST(SolverSweep, WhereNoHalvingShowsTheStepsFallNewtonsStepDecides) {
    expectBothMethodsAtTheMinimum({{1794, 706}, {1763, 618}, {1787, 777}, {1765, 2214}});
}

// Peaks narrower than the data's spacing, beside the data or between them, whose moves change a
// residual or two in their last bits: the fall they show, real but below the last bit of the sum
// of squares, once sent the method on from each such point, three iterations at a time, until the
// iterations ran out (on seven points at 1000, and on 29 at 1.7E9, where Levenberg-Marquardt stood
// at the minimum by then). Such a fall still sends the method on where it was not sent on for one
// before, or has since gone lower: a start whose peak's tail alone reaches a datum (four points at
// 1.7E9, 108 at 2.45E6) has no other way off its plateau. Both methods end at the minimum.
TEST(SolverSweep, AFallTheSumOfSquaresCannotShowSendsNoFitOnTwice) {
    expectBothMethodsAtTheMinimum({{1610, 1433}, {1689, 1811}, {1615, 2925}, {1621, 3294}});
}

// Points where the method's own test held, but the Gauss-Newton step from them overshoots the lower
// points by a factor of up to thousands (large residuals where the sum of squares curves down
// along the step: a 3-D Gaussian at 1000 seven times its noise, two decays at 1000, a Lorentzian
// on a slope at 1.7E9): the refinement halves the step on until it lowers the sum, and both methods
// end at the minimum, where they once stopped 1E-8 of the sum of squares above it, or ran out of
// iterations while the gate's walk crept on.
TEST(SolverSweep, TheRefinementHalvesOnWhereTheFullStepOvershoots) {
    expectBothMethodsAtTheMinimum({{1594, 352}, {1591, 1756}, {1597, 3167}});
}

// Zero-amplitude sines on a line, fitted to exact data, where the point stands a few last bits of
// the values from the data: the Gauss-Newton step promises to take out all of the residuals, but
// the frequency, whose column has all but vanished with its sine, curves the model at their own
// scale, so that every step that moves it overshoots. The others' step with the frequency held
// takes the residuals out, and the model's bound of its own rounding shows that fall as real:
// both methods end at the best point of doubles, where they once converged at none.
TEST(SolverSweep, ExactDataAFewLastBitsOffAreTakenToTheBestPointOfDoubles) {
    expectBothMethodsAtTheMinimum({{1617, 2886}, {1635, 1392}, {1616, 2517}, {1640, 2508}});
}

// Exact data a few last bits off where a term has shrunk to nothing (a bump beside a plane, a
// Gaussian beside a constant) and its shape parameters ran off: the joint step sends them further
// and raises the sum of squares at every halving, while the amplitude's own step takes out what is
// left of the term. Both methods end at the best point of doubles, where they once converged at
// none.
TEST(SolverSweep, ExactDataBesideATermShrunkToNothingAreTakenToTheBestPointOfDoubles) {
    expectBothMethodsAtTheMinimum({{1658, 3315}, {1624, 2935}});
}

// Fits whose method stopped by its own test at the last iteration, where the gate's walk found a
// lower point a step away (a peak at 2.45E6 rising from a plateau, a 3-D Gaussian at 1.7E9): with no
// iteration left to go on from it, the lower point is judged as any point the limit reaches is,
// and both methods end at the minimum, where the fit was once said not to have converged.
TEST(SolverSweep, ALowerPointFoundAtTheLastIterationIsJudgedAsTheLimitsPoint) {
    expectBothMethodsAtTheMinimum({{1919, 4412}, {1944, 4451}});
}

// A Gaussian whose iterations ran out a step from the minimum: the Gauss-Newton step there moves its
// width by 3E-8 and promises a fall of 1E-12 of the sum of squares. The refinement would stop a
// step on, within the fit's tolerance in the parameters; the gate looks on from that step as the
// refinement would, and both methods end at the minimum, where the fit was once said not to have
// converged.
TEST(SolverSweep, ALimitAStepFromTheMinimumLooksOnAsTheRefinementWould) {
    expectBothMethodsAtTheMinimum({{2132, 3002}});
}

}  // namespace
