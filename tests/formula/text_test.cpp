// Formula-text routines, number texts and parameter substitution.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "formula/number_text.h"
#include "formula/substitution.h"
#include "formula/text_routines.h"

using namespace formula;

namespace {

// 2000 values spread over the decades of a Double.
std::vector<double> spreadValues(unsigned seed) {
    // The fixed seed makes each call with the same seed give the same 2000 values. Each value is a
    // mantissa in [1, 10) times a power of ten from -300 to 300; for example, 2.5 and -3 give
    // 0.0025. All values are positive, so callers that want negatives flip the sign themselves.
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> mant(1.0, 10.0);
    std::uniform_int_distribution<int> expo(-300, 300);
    std::vector<double> v(2000);
    for (double& x : v) x = mant(rng) * std::pow(10.0, expo(rng));
    return v;
}

// A number text as the formula compiler reads it; it has no exponent form and compiles.
double readBack(const std::string& text) {
    // The assertion rejects any text with an exponent letter, because the caller relies on the
    // formula compiler reading the text as one plain number.
    EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
    CompileResult err;
    // A number text has no variables, so evaluating it with all-zero Vars gives the number itself.
    // The error position is checked after the evaluation, and 0 means the text compiled.
    const EvalResult r = evaluate(compileFormula(text, err), Vars{}, false);
    EXPECT_EQ(err.position, 0) << text;
    return r.value;
}

}  // namespace

TEST(FormulaText, InsertImplicitMultiply) {
    // The table pins where a multiply sign is added and where the text is left alone. "3x2" gains
    // two signs, while "ax2", function names before their parenthesis and the empty text stay
    // unchanged.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"2x", "2*x"},           {"3x2", "3*x*2"},       {"x(y+1)", "x*(y+1)"}, {"(a+1)(b)", "(a+1)*(b)"},
        {"(x)2", "(x)*2"},       {"2sin(x)", "2*sin(x)"}, {"pi(x)", "pi*(x)"},   {"sin(x)", "sin(x)"},
        {"tan(x)", "tan(x)"},    {"sqr(x)", "sqr(x)"},   {"ax2", "ax2"},        {"", ""},
        {"x", "x"},              {"(x).5", "(x)*.5"},    {"b,5", "b*,5"},       {"2X", "2*X"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(InsertImplicitMultiply(in), out) << in;
}

// ReadNumberField removes what it consumed from its text argument and always overwrites the number
// it returns. A single blank reads as "0", two blanks read as empty, and a failure leaves the
// unread rest in the text.
TEST(FormulaText, ReadNumberFieldConsumesTheText) {
    struct Case {
        std::string text;
        bool ok;
        std::string number;
        std::string rest;
    };
    const std::vector<Case> cases = {
        {"1,5", true, "1.5", ""},  {"1 000", true, "1000", ""}, {"", true, "0", ""},
        {" ", true, "0", ""},      {"  ", true, "", ""},        {"12a", false, "12", "a"},
        {"1-2E.e", true, "1-2E.e", ""}, {"-3.25", true, "-3.25", ""}, {"x", false, "", "x"},
    };
    // The case is copied so that ReadNumberField can consume its text without touching the table.
    // The typed text is saved first, for the failure messages.
    for (Case c : cases) {
        std::string number = "junk";
        const std::string typed = c.text;
        EXPECT_EQ(ReadNumberField(c.text, number), c.ok) << typed;
        EXPECT_EQ(number, c.number) << typed;
        EXPECT_EQ(c.text, c.rest) << typed;
    }
}

TEST(FormulaText, KeepExpressionCharsAndFoldSignPairs) {
    struct Case {
        std::string text;
        std::string kept;
        std::string rest;
    };
    // KeepExpressionChars returns the leading characters it keeps and leaves the rest in the text.
    // A comma becomes a point, blanks are dropped, and '=' stops the scan.
    for (Case c : std::vector<Case>{{"1,5E-3", "1.5E-3", ""}, {"a b", "ab", ""}, {"x=1", "", "=1"}, {"", "", ""}}) {
        const std::string typed = c.text;
        EXPECT_EQ(KeepExpressionChars(c.text), c.kept) << typed;
        EXPECT_EQ(c.text, c.rest) << typed;
    }
    // Sign pairs fold from the left: in "x---y" the first "--" becomes "+", leaving "+-". A pair
    // at the very start of the text is left as it is.
    const std::vector<std::pair<std::string, std::string>> folds = {
        {"x+-y", "x-y"}, {"x--y", "x+y"}, {"x---y", "x+-y"}, {"-+x", "-+x"}, {"", ""}, {"-", "-"}};
    for (const auto& [in, out] : folds) EXPECT_EQ(FoldSignPairs(in), out) << in;
}

TEST(FormulaText, NumberTextsArePlainDecimals) {
    // These texts carry 15 significant digits and never use an exponent; large values are padded
    // with zeros and -0 prints as "0". For example, 123456789012345678 rounds to 123456789012346
    // and is then padded back to 18 digits.
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "0"},
        {-0.0, "0"},
        {1.5, "1.5"},
        {-2, "-2"},
        {100, "100"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {1e-7, "0.0000001"},
        {-0.25, "-0.25"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {123456789012345678.0, "123456789012346000"},
        {1e21, "1000000000000000000000"},
        {9.999999999999999e-5, "0.0001"},
        {std::nan(""), "NaN"},
        {-INFINITY, "-Inf"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(formatFormulaNumber(v), text) << v;

    // Every finite value reads back through the compiler: within 15 significant digits, and
    // exactly from the exact text.
    for (const double v : spreadValues(7)) {
        // Half a unit in the 15th digit is at most 5e-15 of the value (for a leading digit of 1),
        // which is within the 1e-14 relative tolerance. The tolerance is positive because every
        // spread value is positive.
        EXPECT_NEAR(readBack(formatFormulaNumber(v)), v, 1e-14 * v);
        EXPECT_EQ(readBack(formatExactFormulaNumber(v)), v);
    }
}

TEST(FormulaText, ExactNumberTextsAreTheShortestThatReadBack) {
    // These are the shortest digits that read back exactly, written without an exponent. For
    // -1.7e20 - 32768, the shortest digits are 17000000000000003, and zeros fill out the 21
    // integer places.
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "0"}, {-0.0, "0"}, {0.1 + 0.2, "0.30000000000000004"}, {1.0 / 3, "0.3333333333333333"},
        {-254824.97722749226, "-254824.97722749226"}, {1.5e-7, "0.00000015"}, {1e21, "1000000000000000000000"},
        {INFINITY, "Inf"},
        // A large value is padded with zeros, not with the digits of its binary form.
        {1e39, "1000000000000000000000000000000000000000"}, {-1.7e20 - 32768, "-170000000000000030000"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(formatExactFormulaNumber(v), text) << v;
}

TEST(FormulaText, ExactReportNumberTextsReadBackAndKeepTheFifteenDigitFormWhereItDoes) {
    // Unlike the formula texts, these texts switch to the exponent form for small values. A
    // mantissa can carry up to 17 digits, as in 1.7000000000000002E+15.
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "0"},
        {-0.0, "0"},
        {0.5, "0.5"},
        {1e-7, "1E-07"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1700000000005.29745, "1700000000005.2974"},
        {-1700000000.0000002, "-1700000000.0000002"},
        {1.7e15 + 0.25, "1.7000000000000002E+15"},
        {4.9406564584124654e-324, "5E-324"},
        {std::nan(""), "NaN"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(formatExactNumberText(v), text) << v;
    // Against std::strtod: the text reads back to the value, in at most 17 significant digits,
    // and is the report's own text wherever that reads back too.
    for (unsigned seed : {3u, 5u}) {
        for (double v : spreadValues(seed)) {
            // Values from seed 5 are negated, so negative texts are covered too.
            v *= seed == 3 ? 1 : -1;
            const std::string exact = formatExactNumberText(v), fifteen = formatNumberText(v);
            ASSERT_EQ(std::strtod(exact.c_str(), nullptr), v) << exact;
            // The exponent part is cut off; if there is no 'E', find returns npos and substr keeps
            // the whole text. The significant digits run from the first nonzero digit to the last
            // one, skipping the point. For "-0.30000000000000004" that span is '3' through '4',
            // which is 17 digits.
            const std::string mantissa = exact.substr(0, exact.find('E'));
            const std::size_t first = mantissa.find_first_of("123456789"), last = mantissa.find_last_of("123456789");
            std::size_t digits = 0;
            for (std::size_t k = first; k <= last; ++k) digits += mantissa[k] != '.' ? 1 : 0;
            ASSERT_LE(digits, 17u) << exact;
            // Wherever the 15-digit report text already reads back to the value, the exact text
            // must be that same text.
            if (std::strtod(fifteen.c_str(), nullptr) == v) ASSERT_EQ(exact, fifteen);
        }
    }
}

TEST(FormulaText, ReportNumberTextsUseTheExponentFormForVerySmallAndLargeValues) {
    // The exponent form is used below 0.0001 and from 1e15 upward, judged after rounding to 15
    // digits. So 999999999999999.9 rounds up to 1E+15, while 9.999999999999999e-5 rounds to 0.0001
    // and stays plain.
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "0"},
        {-0.0, "0"},
        {200, "200"},
        {1e-7, "1E-07"},
        {-2.5e-5, "-2.5E-05"},
        {0.0001, "0.0001"},
        {9.999999999999999e-5, "0.0001"},
        {0.5, "0.5"},
        {-0.25, "-0.25"},
        {1.0 / 3, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.9, "1E+15"},
        {1.5e20, "1.5E+20"},
        {1e100, "1E+100"},
        {4.9406564584124654e-324, "4.94065645841247E-324"},
        {-1.7976931348623157e308, "-1.79769313486232E+308"},
        {std::nan(""), "NaN"},
        {INFINITY, "Inf"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(formatNumberText(v), text) << v;
    // What an option box shows reads back as the value shown.
    for (const double v : spreadValues(11))
        EXPECT_NEAR(readNumberText(formatNumberText(v)), v, 1e-14 * v) << formatNumberText(v);
}

// A figure whose every digit counts (a coefficient of data far from zero) in the report's form:
// the fewest digits that read back to exactly the value, in the form of the 15-digit text.
TEST(FormulaText, ExactReportNumberTextsReadBackToTheValue) {
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "0"},
        {-0.0, "0"},
        {1700000000002.023, "1700000000002.023"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-7, "1E-07"},
        {-1.2345678901234567e-20, "-1.2345678901234567E-20"},
        {1e100, "1E+100"},
        {-2.9614187054983e31, "-2.9614187054983E+31"},
        {std::nan(""), "NaN"},
        {INFINITY, "Inf"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(formatExactNumberText(v), text) << v;
    for (const double v : spreadValues(13)) {
        const std::string exact = formatExactNumberText(v);
        EXPECT_EQ(std::strtod(exact.c_str(), nullptr), v) << exact;
        // Where 15 digits already read back, the two texts are one.
        const std::string fifteen = formatNumberText(v);
        if (std::strtod(fifteen.c_str(), nullptr) == v) {
            EXPECT_EQ(exact, fifteen);
        }
    }
}

TEST(FormulaText, OptionBoxNumbersAreReadFromTheStartOfTheText) {
    // Reading takes the longest number at the start of the text. Blanks inside the number are
    // skipped ("2 5" gives 25, "2E 2" gives 200) and a comma ends it ("0,001" gives 0). Leading
    // space, tab and newline are skipped, but a carriage return stops the read. An incomplete
    // exponent is ignored ("1e" gives 1). Overflow gives HUGE_VAL and underflow gives 0.
    const std::vector<std::pair<std::string, double>> cases = {
        {"200", 200},   {"", 0},          {"abc", 0},     {"12.5", 12.5},  {"1e3", 1000},  {"-5", -5},
        {"1e-9", 1e-9}, {"1E-07", 1e-7},  {"0,001", 0},   {"2 5", 25},     {" \t\n7", 7},  {"0.5x", 0.5},
        {"+.5", 0.5},   {"5.", 5},        {"1e", 1},      {"1e+", 1},      {"2E 2", 200},  {"- 3", -3},
        {".", 0},       {"-", 0},         {"1.2.3", 1.2}, {"\r5", 0},      {"1e400", HUGE_VAL},
        {"-1e400", -HUGE_VAL},            {"1e-400", 0},  {"0.00000001e-320", 0},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {std::string(400, '9'), HUGE_VAL}, {"1e99999999999999999999", HUGE_VAL},
    };
    for (const auto& [text, v] : cases) EXPECT_EQ(readNumberText(text), v) << text;
}

TEST(FormulaText, SubstituteParameters) {
    // Slot 0 holds the letter a and slot 1 holds b; every other slot stays 0.
    ParamValues p{};
    p[0] = 1.5;   // a
    p[1] = -2;    // b
    struct Case {
        std::string model;
        std::string result;
    };
    // A negative value is wrapped in parentheses, even under a power, while a positive one is
    // written bare. A letter next to a digit, a blank or a parenthesis is replaced without adding
    // a multiply sign. "ab" and "A_" are left alone, and the unset c becomes 0.
    const std::vector<Case> cases = {
        {"a+b*x", "1.5+(-2)*x"},
        {"a + b", "1.5 + (-2)"},
        {"x+y+z+exp(x)+ab", "x+y+z+exp(x)+ab"},
        {"c", "0"},
        {"2a", "2(1.5)"},
        {"2 a", "2 (1.5)"},
        {"a2", "(1.5)2"},
        {"x a", "x (1.5)"},
        {"(x)a", "(x)(1.5)"},
        {"a(x)", "1.5(x)"},
        {"x^a", "x^1.5"},
        {"-a^2", "-1.5^2"},
        {"-b^2", "-(-2)^2"},
        {"A_", "A_"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(substituteParameters(c.model, p), c.result) << c.model;
    // Values whose every digit counts.
    p[0] = 0.1 + 0.2;
    // set() with no index marks every letter, so a is written with all 17 digits.
    EXPECT_EQ(substituteParameters("a*x+b", p, ExactParams().set()), "0.30000000000000004*x+(-2)");

    // The letters set in exact are written with every digit of their Double, the others with 15.
    p[2] = 1700000000005.29745;  // c
    p[3] = 0.1 + 0.2;            // d
    ExactParams exact;
    exact.set(2);
    // With 15 digits, 1700000000005.29745 rounds to 1700000000005.30, which prints as
    // 1700000000005.3.
    EXPECT_EQ(substituteParameters("c+d*x", p), "1700000000005.3+0.3*x");
    EXPECT_EQ(substituteParameters("c+d*x", p, exact), "1700000000005.2974+0.3*x");
    // set(3) marks d on the same object and returns it, so both c and d are exact here.
    EXPECT_EQ(substituteParameters("c+d*x", p, exact.set(3)), "1700000000005.2974+0.30000000000000004*x");

    std::string result;
    // This form writes into its second argument. In this call, 2 comes before the values, and the
    // capitals A and B take 3 and 0.5.
    SubstituteParameters("A*exp(-B*x)", result, 2, 3, 0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(result, "3*exp(-0.5*x)");
    // Here 20 comes before the values, and t takes the last of the twenty values, -0.25; even a
    // whole text of one letter is wrapped when its value is negative.
    SubstituteParameters("t", result, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -0.25);
    EXPECT_EQ(result, "(-0.25)");
}

// The substituted text compiles to the same value as the model evaluated with
// the parameters, and refuses exactly what the model refuses.
TEST(FormulaText, SubstitutedModelsReadBackAsTheSameExpression) {
    const std::vector<std::string> models = {
        "a+b*x",   "2a+b x",    "a*exp(-b*x)+c", "x^a",      "a x",        "(x)a",      "-a^2",
        "a^b",     "sin(a x)",  "a(x+1)",        "a2",       "2 a 3",      "b-a",       "x-a-b",
        "c/a",     "a*b*c*d*e*f*g*h*i*j*k*l*m*n*o*p*q*r*s*t",            "a.5",       "e^a",
    };
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> value(-3, 3);
    for (int round = 0; round < 50; ++round) {
        ParamValues p{};
        Vars vars{};
        vars[kVarX] = 0.75;
        for (int k = 0; k < kParamCount; ++k) {
            // Every third parameter is rounded to a whole number, and values range over [-3, 3].
            // This gives integer texts and negative signs under powers, such as a^b with a
            // negative a, which the status comparison must then match.
            p[static_cast<std::size_t>(k)] = k % 3 == 0 ? std::nearbyint(value(rng)) : value(rng);
            // The variable slots mirror the parameters, so the original model sees the same values
            // that the substituted text carries as numbers.
            vars[static_cast<std::size_t>(kVarA + k)] = p[static_cast<std::size_t>(k)];
        }
        for (const std::string& model : models) {
            CompileResult e1, e2;
            const Program original = compileFormula(model, e1);
            const std::string text = substituteParameters(model, p);
            const Program substituted = compileFormula(text, e2);
            // The model and its substituted text must either both compile or both fail.
            ASSERT_EQ(e1.position == 0, e2.position == 0) << model << " -> " << text;
            if (e1.position != 0) continue;
            Vars onlyX{};
            onlyX[kVarX] = vars[kVarX];
            const EvalResult r1 = evaluate(original, vars, false);
            const EvalResult r2 = evaluate(substituted, onlyX, false);
            ASSERT_EQ(r1.status, r2.status) << model << " -> " << text;
            // The 15-digit texts shift each parameter by about 5e-16 relative. The tolerance is
            // therefore relative, with an absolute floor of 1e-12 for results near zero.
            EXPECT_NEAR(r1.value, r2.value, 1e-12 * std::max(1.0, std::fabs(r1.value))) << model << " -> " << text;
            // With every digit, the text computes the model's very value.
            const std::string exactText = substituteParameters(model, p, ExactParams().set());
            CompileResult e3;
            const EvalResult r3 = evaluate(compileFormula(exactText, e3), onlyX, false);
            ASSERT_EQ(r1.status, r3.status) << model << " -> " << exactText;
            // Only a successful evaluation has a value to compare bit for bit.
            if (r1.status == EvalStatus::Ok) EXPECT_EQ(r1.value, r3.value) << model << " -> " << exactText;
        }
    }
}
