/*
 * Rewrites a model text with the fitted parameter values in place of their single-letter names.
 * The text is scanned once: runs of name characters are taken whole, and other characters are
 * copied one at a time. Each value is formatted by number_text and bracketed where bare digits
 * could join their neighbours.
 */
#include "formula/substitution.h"

#include <cmath>
#include <string_view>

#include "formula/compiler.h"
#include "formula/number_text.h"

namespace formula {

namespace {

bool isDigitLike(char c) { return (c >= '0' && c <= '9') || c == '.' || c == ','; }

bool isNameCharAt(std::string_view s, std::size_t k) { return k < s.size() && isNameChar(s.substr(k, 1)); }

// Would a number written here join what stands before or after it?
bool runsIntoNeighbour(const std::string& before, std::string_view after) {
    // Looks at the output written so far, so a value substituted just before counts as a neighbour
    // too.
    const std::size_t p = before.find_last_not_of(' ');
    if (p != std::string::npos) {
        const char c = before[p];
        if (isDigitLike(c) || c == ')' || isNameChar(std::string_view(&c, 1))) return true;
    }
    const std::size_t q = after.find_first_not_of(' ');
    if (q != std::string_view::npos) {
        // An opening parenthesis after the value is not checked, so "a(x)" with a = 3 gives
        // "3(x)".
        const char c = after[q];
        if (isDigitLike(c) || isNameChar(std::string_view(&c, 1))) return true;
    }
    return false;
}

}  // namespace

std::string substituteParameters(const std::string& expression, const ParamValues& values, const ExactParams& exact) {
    const std::string_view s = expression;
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        if (!isNameCharAt(s, i)) {
            out += s[i++];
            continue;
        }
        std::size_t j = i;
        while (isNameCharAt(s, j)) ++j;
        const std::string_view name = s.substr(i, j - i);
        // Only a one-character name can be a parameter; a longer run such as "ab" stays a name and
        // is copied unchanged.
        const int slot = name.size() == 1 ? varIndex(name[0]) : -1;
        if (slot >= kVarA) {
            const auto k = static_cast<std::size_t>(slot - kVarA);
            const double v = values[k];
            const std::string text = exact[k] ? formatExactFormulaNumber(v) : formatFormulaNumber(v);
            // With a = -2, "x-a" gives "x-(-2)" instead of "x--2".
            const bool bracket = v < 0 || !std::isfinite(v) || runsIntoNeighbour(out, s.substr(j));
            out += bracket ? "(" + text + ")" : text;
        } else {
            out += name;
        }
        i = j;
    }
    return out;
}

void SubstituteParameters(const std::string& expression, std::string& result, long /*count*/, double a, double b,
                          double c, double d, double e, double f, double g, double h, double i, double j, double k,
                          double l, double m, double n, double o, double p, double q, double r, double s, double t) {
    // The twenty values fill A..T in argument order, and every parameter gets 15 significant
    // digits.
    result = substituteParameters(expression, ParamValues{a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t});
}

}  // namespace formula
