// Judges what the nonlinear solver claims against where it ends, on thousands of generated fits
// (tests/fitting/solver/sweep_cases.h) and a few named ones, both methods at their default
// options. The judge is the long-double reference of the solver tests, which shares nothing with
// the solver but the data (sweep_judge.h, and sweep_messages.h for the refusals' messages).
//
//   solver_sweep <seed> [cases] [--family name] [--method GN|LM] [--summary]
//                                       tables of outcomes, the first wrong ones in full, and
//                                       the named cases (--summary: the table by method and the
//                                       refusals by message kind only)
//   solver_sweep <seed> --each ...      also one line per fit, its case, method and outcome, to
//                                       compare two builds of the solver fit by fit
//   solver_sweep <seed> --case <n>      one case: its data, start and both fits, to reproduce it
//   solver_sweep --case <name>          one named case so
//   solver_sweep --named                the named cases' outcomes
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "sweep_families.h"
#include "sweep_judge.h"
#include "sweep_messages.h"

namespace {

using namespace sweep;
using solver::FitMethod;

// Read at static_cast<int>(o.verdict), so the entries must stay in the order of the Verdict
// values; the last names a fit with no known reference minimum.
const char* const kVerdictNames[] = {"at the minimum", "converged at another local minimum",
                                     "converged at NO minimum", "refused", "no reference"};

// Each value is printed with 17 significant digits so the text reads back to the same double,
// separated by ", "; for example {1, 0.5} gives "1, 0.5", and an empty vector gives an empty
// string.
std::string list(const std::vector<double>& v) {
    std::string s;
    char buf[40];
    for (double d : v) std::snprintf(buf, sizeof buf, "%s%.17g", s.empty() ? "" : ", ", d), s += buf;
    return s;
}

// A negative kind means the message matched no known kind; any other kind indexes messageKinds()
// directly.
std::string kindName(int kind) { return kind < 0 ? "UNKNOWN" : messageKinds()[static_cast<std::size_t>(kind)].name; }

// A generated case has an index of 0 or more and is rebuilt from its seed and index, so seed 7 and
// index 12 give "solver_sweep 7 --case 12"; a case with a negative index is found again by its
// name.
std::string reproduce(std::uint64_t seed, const Case& c) {
    return c.index >= 0 ? "solver_sweep " + std::to_string(seed) + " --case " + std::to_string(c.index)
                        : "solver_sweep --case " + c.name;
}

std::string describeCase(const Case& c) {
    char buf[200];
    // A case with a negative family is named, so its name is its whole description; generated
    // cases list what they were built from, truncated to the 200-byte buffer.
    if (c.family < 0) return c.name;
    std::snprintf(buf, sizeof buf, "%s, offset %s, noise %g, size %.3g, %zu points %s, start %s",
                  families()[static_cast<std::size_t>(c.family)].name, kOffsetTexts[c.offset], kNoises[c.noise], c.size,
                  c.y.size(), kLayoutNames[static_cast<int>(c.layout)], kLevelNames[c.level]);
    return buf;
}

void describe(std::uint64_t seed, const Case& c, const Minimum& best, FitMethod method, const solver::FitResult& r,
              const Outcome& o) {
    // The temporary string from the refusal branch lives until the end of this full expression, so
    // its c_str() stays valid while printf runs.
    std::printf("- %s  [%s]  %s\n    \"%s\"  %s\n", reproduce(seed, c).c_str(), methodShortName(method),
                o.converged ? kVerdictNames[static_cast<int>(o.verdict)] : ("refused: " + kindName(o.kind)).c_str(),
                c.text.c_str(), describeCase(c).c_str());
    if (o.converged && o.plateau) std::printf("    PLATEAU: the model is flat over the data or changes with no parameter\n");
    if (o.rightLost) std::printf("    RIGHT LOST: refused within the bound of the minimum\n");
    if (!o.converged && !o.falseBecause.empty()) std::printf("    FALSE: %s\n", o.falseBecause.c_str());
    std::printf("    truth    %s\n    start    %s\n    returned %s\n", list(c.truth).c_str(), list(c.start).c_str(),
                list(r.parameters).c_str());
    // Shown only when the reference found a minimum near the generating values; its parameters are
    // copied into a vector so list can format them.
    if (best.known)
        std::printf("    best     %s\n", list(std::vector<double>(best.params.begin(), best.params.end())).c_str());
    // The sums of squares and bounds come from the long-double reference, hence %Lg.
    std::printf("    ssr %.12Lg  bound %.6Lg  best %.6Lg", o.ssr, best.bound, best.ssr);
    // A positive ssr in the local probe is taken as the sign that the downhill search from the
    // returned point ran; its figures go on a line of their own before the iteration count.
    if (o.local.ssr > 0)
        std::printf("\n    downhill from returned: ssr %.12Lg, bound there %.12Lg; cosine %.3Lg, projection %.3Lg of "
                    "resolution %.3Lg, least curvature %.3Lg",
                    o.local.localSsr, o.local.localBound, o.local.cosine, o.local.projection, o.local.resolution,
                    o.local.curvature);
    std::printf("  iterations %d\n    message: %s\n", r.iterations, r.message.empty() ? "(none)" : r.message.c_str());
}

// A row's name: its key without the ordering prefix up to '|'.
std::string rowName(const std::string& key) { return key.substr(key.find('|') + 1); }

void printTally(const std::string& name, const Tally& t) {
    // The columns must stay in the order of printTable's headers: fits, @min, local, crept, NOMIN,
    // gross, plateau, refus, rtLost, FALSE, unkn, noref.
    std::printf("  %-28s %5d %6d %6d %5d %6d %5d %7d %6d %6d %6d %5d %5d\n", name.c_str(), t.fits, t.atMinimum,
                t.localMinimum, t.crept, t.noMinimum, t.gross, t.plateau, t.refused, t.rightLost, t.falseMessages,
                t.unknown, t.noReference);
}

void printTable(const char* title, const std::map<std::string, Tally>& rows) {
    std::printf("\n%s\n  %-28s %5s %6s %6s %5s %6s %5s %7s %6s %6s %6s %5s %5s\n", title, "", "fits", "@min", "local",
                "crept", "NOMIN", "gross", "plateau", "refus", "rtLost", "FALSE", "unkn", "noref");
    // The map iterates in key order, and main builds each key with the method and a three-digit
    // order before '|', so rows come by method, then in the order of the varied setting rather
    // than alphabetically.
    for (const auto& [key, t] : rows) printTally(rowName(key), t);
}

// Refusals by message kind, per method: how many, false among them, right lost among them.
struct KindCount {
    int fits = 0, falseOnes = 0, rightLost = 0;
};

// Everything describe needs to print one fit after the sweep has moved on, copied by value; the
// keep limits in main bound how many are held.
struct Shown {
    Case c;
    Minimum best;
    FitMethod method;
    solver::FitResult r;
    Outcome o;
};

struct Options {
    std::uint64_t seed = 1;
    int cases = 0;
    // -1 means no single generated case was asked for; --case with digits sets it.
    int only = -1;
    std::string named;
    bool allNamed = false, summary = false, each = false;
    int family = -1;
    int method = -1;  // -1 both, else the index in kMethods
};

int usage() {
    std::fprintf(stderr,
                 "usage: solver_sweep <seed> [cases] [--family name] [--method GN|LM] [--summary] [--each]\n"
                 "       solver_sweep <seed> --case <n> | solver_sweep --case <name> | solver_sweep --named\n");
    // Returned by main as the exit status, as are the other refusals of the command line.
    return 2;
}

// Flags may come in any order; the first bare word is the seed, the second the case count, and a
// third is refused. An unknown --family prints its own message, and a --method other than GN or LM
// gives -2 and fails.
bool parse(int argc, char** argv, Options& o) {
    o.cases = defaultCases();
    bool seedSeen = false, casesSeen = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--case" && more) {
            const std::string v = argv[++i];
            // Only an all-digit value is an index: "--case 12" selects generated case 12, while
            // "--case 12a", "-3" or an empty value is looked up as a name.
            if (!v.empty() && v.find_first_not_of("0123456789") == std::string::npos)
                o.only = std::atoi(v.c_str());
            else
                o.named = v;
        } else if (a == "--named") {
            o.allNamed = true;
        } else if (a == "--summary") {
            o.summary = true;
        } else if (a == "--each") {
            o.each = true;
        } else if (a == "--family" && more) {
            o.family = familyIndex(argv[++i]);
            if (o.family < 0) return std::fprintf(stderr, "no family %s\n", argv[i]), false;
        } else if (a == "--method" && more) {
            const std::string m = argv[++i];
            o.method = m == "GN" ? 0 : m == "LM" ? 1 : -2;
            if (o.method < -1) return false;
        } else if (!seedSeen) {
            o.seed = std::strtoull(a.c_str(), nullptr, 10), seedSeen = true;
        } else if (!casesSeen) {
            o.cases = std::atoi(a.c_str()), casesSeen = true;
        } else {
            return false;
        }
    }
    // A numbered --case without a seed is refused, because a generated case is rebuilt from its
    // seed.
    return seedSeen || !o.named.empty() || o.allNamed;
}

void showOne(std::uint64_t seed, const Case& c) {
    // The reference minimum is found once and shared by both methods' judgements, so they are
    // judged against the same point.
    const Minimum best = minimumNear(c);
    std::printf("data (variables, y):\n");
    for (std::size_t i = 0; i < c.y.size(); ++i) {
        std::printf(" ");
        // Each row prints every variable column's value at point i, then y, all with 17 digits so
        // the data can be reproduced exactly.
        for (const auto& column : c.columns) std::printf(" %.17g", column[i]);
        std::printf(" %.17g\n", c.y[i]);
    }
    for (FitMethod m : kMethods) {
        const solver::FitResult r = fitCase(c, m);
        describe(seed, c, best, m, r, judge(c, best, r, m));
    }
}

void showNamed() {
    std::printf("named cases\n");
    for (const Case& c : namedCases()) {
        const Minimum best = minimumNear(c);
        for (FitMethod m : kMethods) {
            const solver::FitResult r = fitCase(c, m);
            const Outcome o = judge(c, best, r, m);
            std::printf("  %-22s %s  %-40s%s%s%s\n", c.name.c_str(), methodShortName(m),
                        o.converged ? kVerdictNames[static_cast<int>(o.verdict)] : ("refused: " + kindName(o.kind)).c_str(),
                        o.converged && o.plateau ? "  PLATEAU" : "", o.rightLost ? "  RIGHT LOST" : "",
                        !o.converged && !o.falseBecause.empty() ? ("  FALSE: " + o.falseBecause).c_str() : "");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!parse(argc, argv, opt)) return usage();
    if (!opt.named.empty()) {
        const Case* c = namedCase(opt.named);
        if (!c) return std::fprintf(stderr, "no named case %s\n", opt.named.c_str()), 2;
        // Seed 0 is passed here; reproduce prints a seed only for a case whose index is 0 or more.
        showOne(0, *c);
        return 0;
    }
    // The comma operator runs showOne and then returns 0, as on the next line.
    if (opt.only >= 0) return showOne(opt.seed, makeCase(opt.seed, opt.only)), 0;
    if (opt.allNamed) return showNamed(), 0;

    std::map<std::string, Tally> byMethod, byOffset, byNoise, byStart, byLayout, byFamily;
    std::map<std::string, KindCount> kinds;
    // Indexed by m: 0 for Gauss-Newton, 1 for Levenberg-Marquardt, matching --method's GN and LM.
    double seconds[2] = {0, 0};
    std::vector<Shown> gross, marginal, plateaus, lost, local, crept, lmWhereGn;
    std::map<std::string, std::vector<Shown>> falseByKind;
    const auto started = std::chrono::steady_clock::now();
    int judged = 0, lmRefusedWhereGnConverged = 0;
    std::map<std::string, int> lmRefusalsWhereGnConverged;  // by message kind
    // Within each round of casesPerRound() indices, a family takes perFamily consecutive indices;
    // with perFamily 12 and rounds of 120, index 257 gives 257 % 120 = 17, and 17 / 12 = 1, family
    // 1.
    const int perFamily = kOffsetCount * kNoiseCount;
    for (int i = 0; i < opt.cases; ++i) {
        // Skipped cases are neither generated nor counted in judged.
        if (opt.family >= 0 && i % casesPerRound() / perFamily != opt.family) continue;
        const Case c = makeCase(opt.seed, i);
        const Minimum best = minimumNear(c);
        ++judged;
        bool gaussNewtonAtMinimum = false;
        for (int m = 0; m < 2; ++m) {
            if (opt.method >= 0 && opt.method != m) continue;
            const FitMethod method = kMethods[m];
            const auto t0 = std::chrono::steady_clock::now();
            const solver::FitResult r = fitCase(c, method);
            seconds[m] += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            const Outcome o = judge(c, best, r, method);
            if (opt.each)
                std::printf("fit %d %s %s%s%s\n", i, methodShortName(method),
                            o.converged ? kVerdictNames[static_cast<int>(o.verdict)] : ("refused: " + kindName(o.kind)).c_str(),
                            o.rightLost ? ", right lost" : "", !o.converged && !o.falseBecause.empty() ? ", FALSE" : "");
            // Gauss-Newton runs first in each case, so its verdict is known when
            // Levenberg-Marquardt's result comes; under --method LM the first pass is skipped, the
            // flag stays false, and nothing is counted.
            if (m == 0) gaussNewtonAtMinimum = o.verdict == Verdict::AtMinimum;
            if (m == 1 && gaussNewtonAtMinimum && !o.converged) {
                ++lmRefusedWhereGnConverged;
                ++lmRefusalsWhereGnConverged[kindName(o.kind)];
                if (lmWhereGn.size() < 6) lmWhereGn.push_back({c, best, method, r, o});
            }
            const std::string name = methodShortName(method);
            // Keys "<method><order>|<label>" keep the rows in the sweep's own order.
            const auto row = [&](int order, const std::string& label) {
                char key[16];
                // For GN at order 7 this gives "GN007|"; with the label, for example "GN007|GN
                // start x", whose rowName is "GN start x".
                std::snprintf(key, sizeof key, "%s%03d|", name.c_str(), order);
                return key + name + " " + label;
            };
            // Order 0 and an empty label give one row per method, named by the method and a
            // trailing blank.
            byMethod[row(0, "")].add(o);
            byOffset[row(c.offset, std::string("offset ") + kOffsetTexts[c.offset])].add(o);
            char noise[24];
            std::snprintf(noise, sizeof noise, "noise %g", kNoises[c.noise]);
            byNoise[row(c.noise, noise)].add(o);
            byStart[row(c.level, std::string("start ") + kLevelNames[c.level])].add(o);
            byLayout[row(static_cast<int>(c.layout), kLayoutNames[static_cast<int>(c.layout)])].add(o);
            byFamily[row(c.family, families()[static_cast<std::size_t>(c.family)].name)].add(o);
            if (!o.converged) {
                // Refusals are grouped by method and message kind together; the boolean tests add
                // 0 or 1.
                KindCount& k = kinds[name + "  " + kindName(o.kind)];
                ++k.fits;
                k.falseOnes += !o.falseBecause.empty();
                k.rightLost += o.rightLost;
            }
            // Keeps only the first `most` fits of each sort, in the order the sweep meets them.
            const auto keep = [&](std::vector<Shown>& v, std::size_t most) {
                if (v.size() < most) v.push_back({c, best, method, r, o});
            };
            if (o.converged && o.verdict == Verdict::NoMinimum) keep(o.gross ? gross : marginal, 6);
            if (o.converged && o.plateau) keep(plateaus, 6);
            if (o.converged && o.verdict == Verdict::LocalMinimum) keep(o.crept ? crept : local, 3);
            if (o.rightLost) keep(lost, 6);
            // Refusals with a false message or an unknown kind are grouped by kind name, three
            // shown per kind.
            if (!o.converged && (!o.falseBecause.empty() || o.kind < 0)) keep(falseByKind[kindName(o.kind)], 3);
        }
    }
    // Covers case generation, the reference minima and judging as well as the solver, unlike
    // seconds.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::printf("solver sweep, seed %llu, %d cases judged (GN Gauss-Newton, LM Levenberg-Marquardt)\n",
                static_cast<unsigned long long>(opt.seed), judged);
    if (!opt.summary)
        std::printf(
            "@min: converged within the bound of the minimum near the generating values; local: converged at\n"
            "another local minimum (downhill finds nothing clearly lower); crept, among them: downhill goes below\n"
            "the bound, but from a point flat within rounding (no step of doubles shows the fall) and no saddle;\n"
            "NOMIN: converged where downhill goes below the bound there and the point is not flat within rounding\n"
            "or is a saddle; gross: by more than 1%% of the sum of squares and 100 times the bound's slack;\n"
            "plateau: converged away from the minimum, the model flat over the data or changing with no\n"
            "parameter; refus: not converged; rtLost: refused within the bound of the minimum; FALSE: a refusal\n"
            "whose message is false; unkn: a message of no known kind; noref: no minimum near the generating\n"
            "values known\n");
    printTable("by method", byMethod);
    std::printf("\nrefusals by message kind (fits, false among them, right lost among them)\n");
    for (const auto& [kind, n] : kinds) std::printf("  %5d %5d %5d  %s\n", n.fits, n.falseOnes, n.rightLost, kind.c_str());
    // The comparison of the two methods means something only when both ran.
    if (opt.method < 0)
    {
        std::printf("\nLM refused where GN, from the same start, converged at the minimum: %d\n",
                    lmRefusedWhereGnConverged);
        for (const auto& [kind, n] : lmRefusalsWhereGnConverged) std::printf("  %5d  %s\n", n, kind.c_str());
    }
    std::printf("\nconverged at no minimum, and false messages, by a fall within the rounding of the sum of squares"
                "\nat the point (2 |residuals| resolution):");
    for (const auto& [key, t] : byMethod)
        std::printf(" %s %d of %d, %d of %d;", rowName(key).c_str(), t.noMinimumWithinRounding,
                    t.noMinimum, t.falseWithinRounding, t.falseMessages);
    std::printf("\n");
    std::printf("\ntime in the solver: GN %.1f s, LM %.1f s; the whole sweep %.1f s\n", seconds[0], seconds[1], wall);
    // The summary ends after the method table, the refusal kinds, the method comparison, the
    // rounding counts and the times.
    if (opt.summary) return 0;
    printTable("by offset", byOffset);
    printTable("by noise", byNoise);
    printTable("by start", byStart);
    printTable("by layout", byLayout);
    printTable("by family", byFamily);
    // A sort with no fits kept prints no title.
    const auto show = [&](const std::string& title, const std::vector<Shown>& v) {
        if (v.empty()) return;
        std::printf("\n%s\n", title.c_str());
        for (const Shown& s : v) describe(opt.seed, s.c, s.best, s.method, s.r, s.o);
    };
    show("first converged at no minimum, grossly", gross);
    show("first converged at no minimum, by a little", marginal);
    show("first plateaus converged", plateaus);
    show("first right fits lost", lost);
    show("first Levenberg-Marquardt refusals where Gauss-Newton converged at the minimum", lmWhereGn);
    for (const auto& [kind, v] : falseByKind) show("first false messages: " + kind, v);
    show("first converged at another local minimum", local);
    show("first converged where downhill crept lower", crept);
    std::printf("\n");
    // Every full sweep ends with the named cases' outcomes, as --named alone prints them.
    showNamed();
    return 0;
}
