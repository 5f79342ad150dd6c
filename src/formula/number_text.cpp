#include "formula/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace formula {

namespace {

// The digits of a finite, non-zero value as to_chars writes it in scientific
// form (d.ddde[+-]x, or de[+-]x), without trailing zeros, and its decimal exponent.
struct DecimalDigits {
    char digits[32];
    std::size_t n = 0;
    int exponent = 0;
};

DecimalDigits splitScientific(const char* text, const char* end) {
    DecimalDigits d;
    const char* e = std::find(text, end, 'e');
    for (const char* p = text; p < e; ++p)
        if (*p != '.') d.digits[d.n++] = *p;
    const char* q = e + 1;
    const bool negativeExponent = *q == '-';
    if (*q == '+' || *q == '-') ++q;
    std::from_chars(q, end, d.exponent);
    if (negativeExponent) d.exponent = -d.exponent;
    while (d.n > 1 && d.digits[d.n - 1] == '0') --d.n;
    return d;
}

// The digits laid out positionally: "." as the decimal point, never an exponent.
void appendPositional(std::string& out, bool negative, const DecimalDigits& d) {
    if (negative) out += '-';
    if (d.exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        out.append(d.digits, d.n);
        return;
    }
    const std::size_t intLen = static_cast<std::size_t>(d.exponent) + 1;
    if (d.n <= intLen) {
        out.append(d.digits, d.n);
        out.append(intLen - d.n, '0');
    } else {
        out.append(d.digits, intLen);
        out += '.';
        out.append(d.digits + intLen, d.n - intLen);
    }
}

// NaN, Inf, -Inf and 0 (for -0 too); false for any other value.
bool appendSpecial(std::string& out, double value) {
    if (std::isnan(value)) out += "NaN";
    else if (std::isinf(value)) out += value > 0 ? "Inf" : "-Inf";
    else if (value == 0) out += '0';
    else return false;
    return true;
}

}  // namespace

void appendFormulaNumber(std::string& out, double value) {
    if (appendSpecial(out, value)) return;
    // 15 significant digits, taken apart in place: the graph records write
    // tens of thousands of numbers.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    appendPositional(out, value < 0, splitScientific(buf, res.ptr));
}

std::string formatFormulaNumber(double value) {
    std::string out;
    appendFormulaNumber(out, value);
    return out;
}

std::string formatExactFormulaNumber(double value) {
    std::string out;
    if (appendSpecial(out, value)) return out;
    // The shortest digits that read back to the value, laid out as above: a
    // large value is padded with zeros, never with digits of its binary form.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    appendPositional(out, value < 0, splitScientific(buf, res.ptr));
    return out;
}

namespace {

// The report's number text of digits rounded to `precision` + 1 significant
// digits, or the shortest that read back for a precision below 0.
std::string numberText(double value, int precision) {
    std::string out;
    if (appendSpecial(out, value)) return out;
    char buf[64];
    const double magnitude = std::fabs(value);
    const auto res = precision < 0 ? std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific)
                                   : std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                                                   precision);
    const DecimalDigits d = splitScientific(buf, res.ptr);
    if (d.exponent >= -4 && d.exponent < 15) {
        appendPositional(out, value < 0, d);
        return out;
    }
    if (value < 0) out += '-';
    out += d.digits[0];
    if (d.n > 1) {
        out += '.';
        out.append(d.digits + 1, d.n - 1);
    }
    const std::string digits = std::to_string(d.exponent < 0 ? -d.exponent : d.exponent);
    return out + (d.exponent < 0 ? "E-" : "E+") + (digits.size() < 2 ? "0" : "") + digits;
}

}  // namespace

std::string formatNumberText(double value) { return numberText(value, 14); }

std::string formatExactNumberText(double value) { return numberText(value, -1); }

namespace {

// Where the first significant digit of a number text such as "-0.0012e-5"
// stands: positive for a value of 1 or more, negative for one below 0.1 (the
// sign is all that tells an overflow from an underflow).
long long decimalOrder(const std::string& number) {
    const std::size_t e = number.find('e');
    const std::string mantissa = number.substr(0, e);
    const std::size_t first = mantissa.find_first_of("123456789");
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    long long order = first < point ? static_cast<long long>(point - first) : -static_cast<long long>(first - point);
    if (e != std::string::npos) order += std::clamp(std::strtoll(number.c_str() + e + 1, nullptr, 10), -1000000LL, 1000000LL);
    return order;
}

}  // namespace

double readNumberText(std::string_view text) {
    // The characters that make the number, blanks left out.
    std::string number;
    std::size_t i = 0;
    auto skip = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
    };
    auto isDigit = [&] { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    auto digitsRun = [&] {
        std::size_t n = 0;
        for (skip(); isDigit(); skip(), ++n) number += text[i++];
        return n;
    };
    skip();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    std::size_t digits = digitsRun();
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        digits += digitsRun();
    }
    if (digits == 0) return 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        const std::size_t back = number.size(), at = i;
        number += 'e';
        ++i;
        skip();
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
        if (digitsRun() == 0) {  // an "E" without digits ends the number before it
            number.resize(back);
            i = at;
        }
    }
    if (number.front() == '+') number.erase(0, 1);
    double value = 0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        const bool negative = number.front() == '-';
        if (decimalOrder(number) < 0) return negative ? -0.0 : 0.0;
        return negative ? -HUGE_VAL : HUGE_VAL;
    }
    return value;
}

}  // namespace formula
