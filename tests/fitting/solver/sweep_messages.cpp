#include "sweep_messages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "formula/compiler.h"
#include "formula/evaluator.h"

namespace sweep {

namespace {


std::string withFigure(const char* what, Real figure) {
    char buf[160];
    std::snprintf(buf, sizeof buf, what, static_cast<double>(figure));
    return buf;
}

std::string notAtTheMinimum(Evidence& e) {
    return e.standsAtMinimum() ? "the point is within the bound of the minimum" : "";
}

std::string notAtAnyMinimum(Evidence& e) {
    if (e.standsAtMinimum()) return "the point is within the bound of the minimum";
    if (e.clearlyMinimum()) return "the point is a minimum: downhill finds nothing lower beyond rounding";
    return "";
}

// The named parameter with the largest effect at p, where it exceeds `least`.
std::string namedWithEffect(Evidence& e, const std::vector<Real>& p, Real least) {
    const std::vector<Real> effect = effects(e.c, p);
    int most = -1;
    for (int k : namedParameters(e.result.message))
        if (k >= 0 && k < static_cast<int>(effect.size()) && effect[k] > least && (most < 0 || effect[k] > effect[most]))
            most = k;
    if (most < 0) return "";
    return std::string("the parameter ") + static_cast<char>('a' + most) +
           withFigure(" changes the model by %.3g of the data's spread there", effect[most]);
}

std::string plateau(Evidence& e) {
    if (e.standsAtMinimum()) return "the point is within the bound of the minimum";
    if (!e.returnedUsable()) return "";
    const std::vector<Real> effect = effects(e.c, e.returned);
    const auto most = std::max_element(effect.begin(), effect.end());
    if (most == effect.end() || !(*most > kPlateauEffect)) return "";  // no direction changes the model
    return std::string("the parameter ") + static_cast<char>('a' + (most - effect.begin())) +
           withFigure(" changes the model by %.3g of the data's spread there", *most);
}

// The claim that the model is flat over the data at p (varying by less than a ten-thousandth as
// much as they do) and that the parameters named hardly change it (by no more than
// kPlateauEffect). That they ran off is the solver's own reading of their values beside the
// starting values, which the message shows.
std::string flatWithNamed(Evidence& e, const std::vector<Real>& p) {
    if (!allFinite(p) || !valuesInRange(e.c, p)) return "";
    const reference::Variables x(e.c.columns);
    Real lo = std::numeric_limits<Real>::infinity(), hi = -lo;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const Real f = e.c.model.f(p, x[i]);
        lo = std::min(lo, f), hi = std::max(hi, f);
    }
    const auto [ylo, yhi] = std::minmax_element(e.c.y.begin(), e.c.y.end());
    const Real data = Real(*yhi) - *ylo;
    // The doubles' own rounding of the values may add a last bit or two to their spread.
    if (hi - lo > 1e-4L * data + lastBitsOfSpread(lo, hi))
        return withFigure("the model varies by %.3g of the data's spread there", (hi - lo) / data);
    return namedWithEffect(e, p, kPlateauEffect);
}

// The claim that the model is flat over the data and fits them worse than their mean.
std::string flatAndWorse(Evidence& e) {
    if (e.standsAtMinimum()) return "the point is within the bound of the minimum";
    if (std::string flat = flatWithNamed(e, e.returned); !flat.empty()) return flat;
    Real mean = 0, about = 0;
    for (double y : e.c.y) mean += y;
    mean /= static_cast<Real>(e.c.y.size());
    for (double y : e.c.y) about += (y - mean) * (y - mean);
    return e.ssr() > about ? "" : "the model fits the data no worse than their mean";
}

std::string flatRanOff(Evidence& e) {
    if (e.standsAtMinimum()) return "the point is within the bound of the minimum";
    return flatWithNamed(e, e.returned);
}

std::string noDerivativeValue(Evidence& e) {
    return valuesAround(e.c, e.returned) ? "the model has values around the point at every data point" : "";
}

// The claim that the step from the derivatives (Gauss-Newton's) is not a number: false at the minimum, and
// where the Jacobian there is finite with full rank, since the step then solves a regular system.
std::string stepNotANumber(Evidence& e) {
    if (e.standsAtMinimum()) return "the point is within the bound of the minimum";
    if (!e.returnedUsable() || !derivativesInRange(e.c, e.returned)) return "";
    return clearlyFullRank(e.c, e.returned) ? "the Jacobian is finite with full rank there" : "";
}

std::string derivativesBeyondRange(Evidence& e) {
    const bool atStart = e.result.message.find("at the starting values") != std::string::npos;
    return derivativesInRange(e.c, atStart ? e.start : e.returned) ? "every derivative is within the range of doubles"
                                                                   : "";
}

std::string startBeyondRange(Evidence& e) {
    if (!valuesInRange(e.c, e.start)) return "";
    if (e.result.message.find("their ratio") != std::string::npos) {
        const reference::Variables x(e.c.columns);
        Real value = 0, datum = 0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            value = std::max(value, std::abs(e.c.model.f(e.start, x[i])));
            datum = std::max<Real>(datum, std::abs(e.c.y[i]));
        }
        if (datum > 0 && value / datum > std::numeric_limits<double>::max()) return "";
    }
    return "the model's values at the start are within the range of doubles";
}

// The point a message names, "data point 37", from 0; -1 where it names none.
int namedPoint(const std::string& message) {
    const std::size_t at = message.find("data point ");
    return at == std::string::npos ? -1 : std::atoi(message.c_str() + at + 11) - 1;
}

// The claim that the typed formula's own evaluation goes beyond the range of numbers at the start
// (exp(800) on the way to a step's value of 0 counts): checked with the program's formula engine,
// which the claim is about, not with the reference's form of the model.
std::string startCannotBeEvaluated(Evidence& e) {
    const int point = namedPoint(e.result.message);
    if (point < 0 || point >= static_cast<int>(e.c.y.size())) return "the message names no data point";
    formula::CompileResult err;
    const formula::Program program = formula::compileFormula(e.c.text, err);
    formula::Vars vars{};
    for (std::size_t k = 0; k < e.start.size(); ++k) vars[formula::kVarA + k] = static_cast<double>(e.start[k]);
    for (std::size_t v = 0; v < e.c.columns.size(); ++v) vars[formula::kVarX + v] = e.c.columns[v][point];
    const formula::EvalResult r = formula::evaluate(program, vars, false);
    return r.status == formula::EvalStatus::Failed ? "" : "the formula evaluates at that data point at the start";
}

std::string noValueAtStart(Evidence& e) {
    return valuesInRange(e.c, e.start) ? "the model has a value at every data point at the start" : "";
}

std::string undeterminedWhatever(Evidence& e) {
    return e.best.determined ? "the Jacobian has full rank at the minimum near the generating values" : "";
}

std::string undeterminedAtSolution(Evidence& e) {
    if (e.clearlyNoMinimum()) return "the point is no minimum: downhill goes clearly lower";
    // "the model does not change with b": b's own effect is the claim, whatever long double makes
    // of a column of 1E-300 beside the others.
    if (e.result.message.find("does not change with") != std::string::npos)
        return namedWithEffect(e, e.returned, kAnyEffect);
    // "the model hardly changes with b": by no more than the plateau's ten-thousandth.
    if (e.result.message.find("hardly changes with") != std::string::npos)
        return namedWithEffect(e, e.returned, kPlateauEffect);
    return clearlyFullRank(e.c, e.returned) ? "the Jacobian has full rank there" : "";
}

std::string noEffectAtStart(Evidence& e) { return namedWithEffect(e, e.start, kAnyEffect); }

std::string hardlyAnyEffectAtStart(Evidence& e) { return namedWithEffect(e, e.start, kPlateauEffect); }

// The claim, away from the minimum, that the parameters named change the model by no more than
// `least` where the fit stopped.
std::string effectAtReturned(Evidence& e, Real least) {
    if (e.standsAtMinimum()) return "the point is within the bound of the minimum";
    return e.returnedUsable() ? namedWithEffect(e, e.returned, least) : "";
}

std::string noEffect(Evidence& e) { return effectAtReturned(e, kAnyEffect); }

// The claim that the parameters named hardly change the model (by no more than kPlateauEffect).
std::string hardlyAnyEffect(Evidence& e) { return effectAtReturned(e, kPlateauEffect); }

std::string singularAtStart(Evidence& e) {
    return clearlyFullRank(e.c, e.start) ? "the Jacobian has full rank at the start" : "";
}

std::string singularAway(Evidence& e) {
    if (e.standsAtMinimum()) return "the point is within the bound of the minimum";
    return clearlyFullRank(e.c, e.returned) ? "the Jacobian has full rank there" : "";
}

// The claim that the parameters named first change the model only as the others do, and that those
// named after that (or all of them, where "it" or "they" stand there) have run off far from their
// starting values, to a thousand times them or more. It says nothing of a minimum.
std::string dependentRanOff(Evidence& e) {
    if (clearlyFullRank(e.c, e.returned)) return "the Jacobian has full rank there";
    const std::string& m = e.result.message;
    const std::size_t tail = m.find("the others do, and ");
    if (tail == std::string::npos) return "the message says nothing of which parameters ran off";
    const std::vector<int> named = namedParameters(m.substr(0, tail));
    std::vector<int> ranOff = namedParameters(m.substr(tail));
    if (ranOff.empty()) ranOff = named;
    for (int k : ranOff) {
        if (k < 0 || k >= static_cast<int>(e.start.size())) return "a parameter the model does not have is named";
        if (!(e.start[k] != 0 && std::abs(e.returned[k]) >= 1000 * std::abs(e.start[k])))
            return std::string("the parameter ") + static_cast<char>('a' + k) + " has not run off far from its start";
    }
    return "";
}

const std::vector<MessageKind> kKinds = {
    {"iteration limit", "The fit did not converge within ", "", false, notAtTheMinimum},
    {"cannot reduce", "The fit could not reduce the residual sum of squares", "", false, notAtAnyMinimum},
    {"GN cannot reduce", "Gauss-Newton could not reduce the residual sum of squares", "", false, notAtAnyMinimum},
    {"edge of the region", "The fit stopped at the edge of the region where the model has a value", "", false,
     notAtTheMinimum},
    {"plateau", "The fit stopped on a plateau", "", false, plateau},
    {"flat, run off", "The fit stopped where the model is flat over the data", "run off", false, flatRanOff},
    {"flat, worse than the mean", "The fit stopped where the model is flat over the data", "worse than their mean",
     false, flatAndWorse},
    {"flat along a change", "The fit stopped where the parameter", "the sum of squares does not rise", false,
     singularAway},
    {"no effect", "The fit stopped where the parameter", " no effect on the model", false, noEffect},
    {"hardly any effect", "The fit stopped where the parameter", "hardly any effect on the model", false,
     hardlyAnyEffect},
    {"no effect at start", "The parameter", " no effect on the model at the starting values", false,
     noEffectAtStart},
    {"hardly any effect at start", "The parameter", "hardly any effect on the model at the starting values", false,
     hardlyAnyEffectAtStart},
    {"undetermined whatever", "The parameter", "whatever the parameters' values", true, undeterminedWhatever},
    {"undetermined at solution", "The parameters cannot all be determined from the data: at the solution", "", true,
     undeterminedAtSolution},
    {"singular at start", "The Jacobian is singular at the starting values", "", false, singularAtStart},
    {"singular away", "", "stopped where the Jacobian is singular, away from a minimum", false, singularAway},
    {"dependent run off", "The fit stopped where the parameter", " run off far from ", false, dependentRanOff},
    {"values at start beyond range", "The model's values at the starting values are", "", false, startBeyondRange},
    {"start cannot be evaluated", "The model cannot be evaluated at the starting values", "", false,
     startCannotBeEvaluated},
    {"no value at start", "The model has no value at the starting values", "", false, noValueAtStart},
    {"derivatives beyond range", "The derivatives of the model are beyond the range of numbers", "", false,
     derivativesBeyondRange},
    {"derivatives no value", "The derivatives of the model have no value", "", false, noDerivativeValue},
    {"inaccurate", "The fit stopped where the model's values cannot be computed accurately", "", false,
     notAtAnyMinimum},
    {"step not a number", "The fit stopped where the step computed from the derivatives is not a number", "", false,
     stepNotANumber},
};

const char* const kMethodNames[] = {"Gauss-Newton", "Levenberg-Marquardt"};

}  // namespace

const std::vector<MessageKind>& messageKinds() { return kKinds; }

int messageKindOf(const std::string& message) {
    for (std::size_t k = 0; k < kKinds.size(); ++k)
        if (message.rfind(kKinds[k].prefix, 0) == 0 && message.find(kKinds[k].fragment) != std::string::npos)
            return static_cast<int>(k);
    return -1;
}

std::vector<int> namedParameters(const std::string& message) {
    // The first "parameter" or "parameters" followed by letters joined by ", " and " and ".
    for (std::size_t from = message.find("arameter"); from != std::string::npos;
         from = message.find("arameter", from + 1)) {
        std::vector<int> named;
        std::size_t at = from + 8;
        if (at < message.size() && message[at] == 's') ++at;
        const auto letterAt = [&](std::size_t i) {
            return i + 1 < message.size() && message[i] == ' ' && message[i + 1] >= 'a' && message[i + 1] <= 't' &&
                   (i + 2 == message.size() || std::string(",.; ").find(message[i + 2]) != std::string::npos);
        };
        while (letterAt(at)) {
            named.push_back(message[at + 1] - 'a');
            at += 2;
            if (message.compare(at, 1, ",") == 0) ++at;
            if (message.compare(at, 4, " and") == 0) at += 4;
        }
        if (!named.empty()) return named;
    }
    return {};
}

std::string methodFault(const std::string& message, solver::FitMethod ran) {
    const int self = ran == solver::FitMethod::GaussNewton ? 0 : 1;
    for (int m = 0; m < 2; ++m)
        for (std::size_t at = message.find(kMethodNames[m]); at != std::string::npos;
             at = message.find(kMethodNames[m], at + 1)) {
            const bool advice = at >= 3 && message.compare(at - 3, 3, "or ") == 0;
            if (advice && m == self) return std::string("it advises ") + kMethodNames[m] + ", the method that ran";
            if (!advice && m != self) return std::string("it names ") + kMethodNames[m] + ", which did not run";
        }
    return "";
}

}  // namespace sweep
