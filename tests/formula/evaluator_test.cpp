// Evaluation of postfix texts and of compiled formulas: values, domain guards,
// failures, degree mode, and the Program's reuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "formula/cls6.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"

using namespace formula;

namespace {

constexpr double kUndef = UndefinedValue;
// kFail starts as r and is also returned on failure. No table case expects -999 as a real value.
constexpr double kFail = -999.0;  // "expect False" in the tables

// Evaluates a postfix text through Cls6; kFail when it returns False.
double evalPostfix(const std::string& postfix, bool degree = false, double x = 0) {
    Cls6 f;
    double r = kFail;
    Vars v{};
    v[kVarX] = x;
    // A True result returns r, which is kUndef when a guard hit. A False result returns kFail.
    return f.DoEvaluate(postfix, degree, r, v) ? r : kFail;
}

// A position of 0 in the compile result means no error was found. The program is evaluated even
// after the EXPECT fails, so the report names the formula.
EvalResult evalInfix(const std::string& infix, const Vars& v, bool degree = false) {
    CompileResult err;
    const Program p = compileFormula(infix, err);
    EXPECT_EQ(err.position, 0) << infix << ": " << err.message;
    return evaluate(p, v, degree);
}

// Only x and y are set. Every other variable slot is 0.
Vars varsXY(double x, double y = 0) {
    Vars v{};
    v[kVarX] = x;
    v[kVarY] = y;
    return v;
}

}  // namespace

TEST(FormulaEvaluator, PostfixTextsGuardsAndFailures) {
    struct Case {
        std::string postfix;
        double expected;  // kUndef: True with UndefinedValue; kFail: False
        bool degree = false;
        double x = 0;
    };
    // Each token needs a blank after it: "1 2 +" leaves its last token unread, and two blanks make
    // an empty token that fails. The guards fix where a value becomes undefined. A divisor of 5e-7
    // gives undefined while 1e-6 is divided, SQR below 1e-7 gives undefined, and LOG at 1e-5 gives
    // undefined while 1.01e-5 is computed. Degree mode converts with 3.1416. Overflow, infinity
    // and NaN inputs fail rather than giving UndefinedValue.
    const std::vector<Case> cases = {
        {"", kFail},
        {"1 2 +", 2},  // no blank after the last token: it is ignored
        {"1 2 + ", 3},
        {"1 0 / ", kUndef},
        {"1 0.0000005 / ", kUndef},
        {"1 0.000001 / ", 1e6},
        {"1 0.000002 / ", 500000},
        {"0 0 ^ ", 1},
        {"5 0.0000005 ^ ", 1},
        {"8 (-) 3 ^ ", -512},
        {"8 (-) 0.5 ^ ", kUndef},
        {"2 0.5 (-) ^ ", 1 / std::sqrt(2.0)},
        {"0 1 (-) ^ ", kFail},  // 0 to a negative power
        {"0 SQR ", kUndef},
        {"0.00000005 SQR ", kUndef},
        {"0.0000001 SQR ", std::sqrt(1e-7)},
        {"0.00001 LOG ", kUndef},
        {"0.0000101 LOG ", std::log(0.0000101)},
        {"1 LOG ", 0},
        {"1 ASIN ", 3.1416 / 2},
        {"1 (-) ASIN ", -3.1416 / 2},
        {"1 (-) ACOS ", 3.1416},
        {"1 ACOS ", 0},
        {"1.5 ASIN ", kUndef},
        {"1.5 (-) ACOS ", kUndef},
        {"1 ASEC ", kUndef},
        {"2 ASEC ", std::acos(0.5)},
        {"2 (-) ACSEC ", std::asin(-0.5)},
        {"0.5 ASEC ", kUndef},
        {"0.5 ACSEC ", kUndef},
        {"90 SIN ", std::sin(90 * 3.1416 / 180), true},
        {"90 SIN ", std::sin(90.0)},
        {"2 3 (-) * ", -6},
        {"XX 2 ^ (-) ", -9, false, 3},
        {"2,5 ", 2.5},
        {".5 ", 0.5},
        {"1.2.3 ", 1.2},  // the number at the start of the token
        {"3.1415926 ", 3.1415926},
        {"+ ", kFail},
        {"1 + ", kFail},
        {"FOO ", kFail},
        {"xx ", kFail},  // tokens are matched exactly
        {"2  3 + ", kFail},  // an empty token between two blanks
        {"2 1 0 / + ", kUndef},
        {"1 0 / FOO ", kUndef},  // the guard stops before the bad token
        {"1 2 3 ", 3},  // values below the top are ignored
        {"710 EXP ", kFail},
        {"709 EXP ", std::exp(709.0)},
        {"710 SINH ", kFail},
        {"710 SECH ", kFail},  // exp overflows on the way, though 2/inf would be 0
        {"710 TANH ", kFail},
        {"710 CTANH ", kFail},
        {"0 CTANH ", kUndef},
        {"0 CSECH ", kUndef},
        {"1 ATANH ", kUndef},
        {"1 (-) ATANH ", kUndef},
        {"1 ACTANH ", kUndef},
        {"0 ASECH ", kUndef},
        {"2 ASECH ", kUndef},
        {"0 ACSECH ", kUndef},
        {"0.5 ACOSH ", kUndef},
        {"1000000000000 (-) ASINH ", kUndef},
        {"1 0 SEC ", 1},
        {"90 SEC ", 1 / std::cos(90 * 3.1416 / 180), true},  // cos is about -3.7e-6 here: computed
        {"0 CSEC ", kUndef},
        {"0 CTAN ", kUndef},
        {"XX SIN ", kFail, false, std::numeric_limits<double>::infinity()},
        {"XX 1 + ", kFail, false, std::numeric_limits<double>::quiet_NaN()},
        {"1" + std::string(400, '0') + " ", kFail},  // beyond the Double range
        {"0." + std::string(400, '0') + "1 ", 0},
        {"1" + std::string(300, '0') + " 1" + std::string(300, '0') + " * ", kFail},
    };
    for (const Case& c : cases) {
        const double got = evalPostfix(c.postfix, c.degree, c.x);
        // Both sentinels must match exactly. Other values are checked to 1e-12 relative to max(1,
        // |expected|), so 1e6 is allowed an error of 1e-6.
        if (c.expected == kUndef || c.expected == kFail)
            EXPECT_EQ(got, c.expected) << "'" << c.postfix << "'";
        else
            EXPECT_NEAR(got, c.expected, 1e-12 * std::max(1.0, std::fabs(c.expected))) << "'" << c.postfix << "'";
    }
}

TEST(FormulaEvaluator, FormulaValues) {
    const double x = 0.5;
    const double hpi = 2 * std::atan(1.0);
    struct Case {
        const char* infix;
        double expected;
        bool degree = false;
    };
    // y is 2 here, so "x*y" is 1. "2^3^2" = 64 means the power groups from the left: (2^3)^2.
    // "-2^2" = -4 applies the power before the sign. "1,5" reads as 1.5.
    const std::vector<Case> cases = {
        // operators, precedence, associativity, signs
        {"2+3*4", 14},
        {"2*3^2", 18},
        {"-2^2", -4},
        {"2^3^2", 64},
        {"(2+3)*4", 20},
        {"10-4-3", 3},
        {"64/4/2", 8},
        {"-2*3", -6},
        {"2*-3", -6},
        {"2^-1", 0.5},
        {"+x", x},
        {"-(x+1)", -1.5},
        {"x*y", 1.0},  // y = 2
        // implied multiplication
        {"2x", 1},
        {"2(x+1)", 3},
        {"(x)(y)", 1},
        {"x y", 1},
        {"2sin(x)", 2 * std::sin(x)},
        {"2pi", 2 * std::numbers::pi},
        {"sin(x)^2", std::sin(x) * std::sin(x)},
        {"1,5*x", 0.75},
        // every function
        {"sin(x)", std::sin(x)},
        {"cos(x)", std::cos(x)},
        {"log(x)", std::log(x)},
        {"exp(x)", std::exp(x)},
        {"abs(-x)", x},
        {"atan(x)", std::atan(x)},
        {"int(-x)", -1},
        {"int(2.7)", 2},
        {"sqr(x)", std::sqrt(x)},
        {"tan(x)", std::tan(x)},
        {"sec(x)", 1 / std::cos(x)},
        {"csec(x)", 1 / std::sin(x)},
        {"ctan(x)", 1 / std::tan(x)},
        {"asin(x)", std::asin(x)},
        {"acos(x)", std::acos(x)},
        {"asec(y)", std::acos(0.5)},
        {"acsec(y)", std::asin(0.5)},
        {"actan(x)", hpi - std::atan(x)},
        {"sinh(x)", std::sinh(x)},
        {"cosh(x)", std::cosh(x)},
        {"tanh(x)", std::tanh(x)},
        {"ctanh(x)", 1 / std::tanh(x)},
        {"sech(x)", 1 / std::cosh(x)},
        {"csech(x)", 1 / std::sinh(x)},
        {"asinh(x)", std::asinh(x)},
        {"asinh(-y)", std::asinh(-2.0)},
        {"acosh(y)", std::acosh(2.0)},
        {"atanh(x)", std::atanh(x)},
        {"asech(x)", std::acosh(1 / x)},
        {"acsech(x)", std::asinh(1 / x)},
        {"acsech(-x)", std::asinh(-1 / x)},
        {"actanh(y)", std::atanh(0.5)},
        // degrees: the argument of the trigonometric functions and of ATAN
        {"sin(30)", std::sin(30 * 3.1416 / 180), true},
        {"cos(60)", std::cos(60 * 3.1416 / 180), true},
        {"tan(45)", std::tan(45 * 3.1416 / 180), true},
        {"sec(60)", 1 / std::cos(60 * 3.1416 / 180), true},
        {"csec(30)", 1 / std::sin(30 * 3.1416 / 180), true},
        {"ctan(45)", 1 / std::tan(45 * 3.1416 / 180), true},
        {"atan(45)", std::atan(45 * 3.1416 / 180), true},
        {"asin(x)", std::asin(x), true},  // not converted
        {"sinh(x)", std::sinh(x), true},
        {"sin(30)", std::sin(30.0)},
    };
    for (const Case& c : cases) {
        // Each case must evaluate with Ok status before its value is compared.
        const EvalResult r = evalInfix(c.infix, varsXY(x, 2), c.degree);
        ASSERT_EQ(r.status, EvalStatus::Ok) << c.infix;
        EXPECT_NEAR(r.value, c.expected, 1e-12 * std::max(1.0, std::fabs(c.expected))) << c.infix;
    }
}

TEST(FormulaEvaluator, EveryParameterHasItsOwnSlot) {
    Vars v{};
    // Slot k holds 10k + 1. For example, A, at k = 3 in the letters below, must read 31 whether
    // written in lower or upper case.
    for (int k = 0; k < kVarCount; ++k) v[k] = 10.0 * k + 1;
    const std::string letters = "XYZABCDEFGHIJKLMNOPQRST";
    for (int k = 0; k < kVarCount; ++k) {
        const EvalResult lower = evalInfix(std::string(1, static_cast<char>(letters[k] - 'A' + 'a')), v);
        const EvalResult upper = evalInfix(std::string(1, letters[k]), v);
        EXPECT_EQ(lower.value, 10.0 * k + 1) << letters[k];
        EXPECT_EQ(upper.value, 10.0 * k + 1) << letters[k];
    }
    // Through the twenty-six-argument form of Cls6, J spelled sngj.
    Cls6 f;
    double r = 0;
    // The arguments other than the six named ones are 0. The sum reaches 1 + 2 + 3 + 4 + 5 + 6 =
    // 21 only if each of the six tokens reads its own argument.
    ASSERT_TRUE(f.DoEvaluate("XX YY ZZ AA JJ TT + + + + + ", false, r, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0,
                             0, 0, 0, 0, 0, 0, 6));
    EXPECT_EQ(r, 21);
}

TEST(FormulaEvaluator, MessagesShownTurnMessageGuardsIntoFailures) {
    Cls6 f;
    // By default a guard answers True with UndefinedValue. Once ShowEvalMessages is set, the same
    // guard answers False, leaves r as it was and records its text.
    EXPECT_FALSE(f.ShowEvalMessages);
    double r = 7;
    const Vars v{};
    EXPECT_TRUE(f.DoEvaluate("1 0 / ", false, r, v));
    EXPECT_EQ(r, kUndef);
    f.ShowEvalMessages = true;
    r = 7;
    EXPECT_FALSE(f.DoEvaluate("1 0 / ", false, r, v));
    EXPECT_EQ(r, 7);  // unchanged
    EXPECT_EQ(f.LastEvalMessage(), "Devision by zero.");
    EXPECT_FALSE(f.DoEvaluate("8 (-) 0.5 ^ ", false, r, v));
    EXPECT_EQ(f.LastEvalMessage(), "A^B, B must be a integer if A is negative.");
    EXPECT_FALSE(f.DoEvaluate("0 LOG ", false, r, v));
    EXPECT_EQ(f.LastEvalMessage(), "The parameter of function LOG must be larger than 0.");
    EXPECT_FALSE(f.DoEvaluate("0 SQR ", false, r, v));
    EXPECT_EQ(f.LastEvalMessage(), "The parameter of function SQR must be larger than or equal to 0.");
    EXPECT_FALSE(f.DoEvaluate("2 ASIN ", false, r, v));
    EXPECT_EQ(f.LastEvalMessage(), "The expression is illegal.");
    // The guards without a reason text still answer UndefinedValue.
    EXPECT_TRUE(f.DoEvaluate("0 CTANH ", false, r, v));
    EXPECT_EQ(r, kUndef);
    // A bad token fails whether or not messages are shown, and its text names the token.
    EXPECT_FALSE(f.DoEvaluate("FOO ", false, r, v));
    EXPECT_EQ(f.LastEvalMessage(), "Bad token in Evaluate: FOO");
}

TEST(FormulaEvaluator, NearTheAsinBandTheValueStaysContinuous) {
    // Each input lies 1e-8 inside or outside the band from -1 to 1. Both sides must evaluate Ok
    // and stay within 1e-3 of the function at the clamped argument.
    for (double x : {1 - 1e-8, -1 + 1e-8, 1 + 1e-8, -1 - 1e-8}) {
        const EvalResult s = evalInfix("asin(x)", varsXY(x));
        const EvalResult c = evalInfix("acos(x)", varsXY(x));
        ASSERT_EQ(s.status, EvalStatus::Ok) << x;
        ASSERT_EQ(c.status, EvalStatus::Ok) << x;
        EXPECT_NEAR(s.value, std::asin(std::clamp(x, -1.0, 1.0)), 1e-3);
        EXPECT_NEAR(c.value, std::acos(std::clamp(x, -1.0, 1.0)), 1e-3);
    }
}

// Each value must lie in [0, 1) and survive a round trip through float unchanged. Reseeding with
// 12345 must repeat the first value, and two consecutive values must differ.
TEST(FormulaEvaluator, RndIsSinglePrecisionInUnitInterval) {
    seedRandom(12345);
    const Program p = buildProgram("XX RND ");
    std::vector<double> first;
    for (int k = 0; k < 1000; ++k) {
        const EvalResult r = evaluate(p, varsXY(k), false);
        ASSERT_EQ(r.status, EvalStatus::Ok);
        EXPECT_GE(r.value, 0.0);
        EXPECT_LT(r.value, 1.0);
        EXPECT_EQ(r.value, static_cast<double>(static_cast<float>(r.value)));
        first.push_back(r.value);
    }
    seedRandom(12345);
    EXPECT_EQ(evaluate(p, varsXY(0), false).value, first[0]);
    EXPECT_NE(first[0], first[1]);
}

TEST(FormulaEvaluator, DeepStacksAndTheKeptProgram) {
    // More values than the evaluator's local stack holds.
    std::string deep;
    // 1000 ones then 999 plus signs sum to 1000. All thousand values are on the stack before the
    // first plus, which gives maxDepth 1000.
    for (int k = 0; k < 1000; ++k) deep += "1 ";
    for (int k = 0; k < 999; ++k) deep += "+ ";
    EXPECT_EQ(evalPostfix(deep), 1000);
    const Program p = buildProgram(deep);
    EXPECT_EQ(p.maxDepth, 1000u);

    // One Cls6 evaluating several texts in turn gives each its own value,
    // more texts than it keeps Programs for included.
    Cls6 f;
    double r = 0;
    const Vars v = varsXY(3);
    // Three passes over six different texts bring each text back after the others have been
    // evaluated in between.
    for (int k = 0; k < 3; ++k) {
        for (int m = 1; m <= 6; ++m) {
            ASSERT_TRUE(f.DoEvaluate("XX " + std::to_string(m) + " * ", false, r, v));
            EXPECT_EQ(r, 3 * m);
        }
    }
}

// Beyond the edge where a step overflows, the value the later steps bring back: a steep step's tail
// is 0 there, not a failure. What stays beyond the range, or is no number, still fails, and so do
// guards; where no step overflows the value is evaluate()'s own.
TEST(FormulaEvaluator, ThroughOverflowGivesTheValueLaterStepsBringBack) {
    struct Case {
        const char* formula;
        double x;
        double expected;  // kFail: Failed
    };
    // exp(800) overflows, yet 1/(1 + inf) gives 0. With x = 1e4, exp(-exp(x)) gives 0, and 3*0 + 2
    // gives 2. inf - inf, 0*inf and the log guard at x - 900 = -100 still fail.
    const Case cases[] = {
        {"1/(1+exp(x))", 800, 0},
        {"exp(-exp(x))", 800, 0},
        {"3*exp(-exp(x))+2", 1e4, 2},
        {"exp(x)", 800, kFail},
        {"exp(x)-exp(x)", 800, kFail},  // inf - inf
        {"0*exp(x)", 800, kFail},       // 0 * inf
        {"1/(1+exp(x))+log(x-900)", 800, kFail},
        {"1/(1+exp(x))", 2, 1 / (1 + std::exp(2.0))},
    };
    for (const Case& c : cases) {
        CompileResult err;
        const Program p = compileFormula(c.formula, err);
        ASSERT_EQ(err.position, 0) << c.formula;
        const EvalResult r = evaluateThroughOverflow(p, varsXY(c.x), false);
        if (c.expected == kFail) {
            EXPECT_EQ(r.status, EvalStatus::Failed) << c.formula;
            continue;
        }
        EXPECT_EQ(r.status, EvalStatus::Ok) << c.formula;
        EXPECT_EQ(r.value, c.expected) << c.formula;
        // Below x = 700 none of these formulas overflow, so the value must equal evaluate()'s
        // exactly.
        if (c.x < 700) EXPECT_EQ(r.value, evaluate(p, varsXY(c.x), false).value) << c.formula;
    }
}
