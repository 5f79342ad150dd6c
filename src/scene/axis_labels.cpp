#include "scene/axis_labels.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace labels {
namespace {

// The part of a step its decimals may fall short by.
constexpr double kStepSlack = 1e-3;

// Exact powers of ten for whole exponents: 10^-e is divided by, not
// multiplied with, since 0.1 has no exact double.
double scaledByPow10(double m, int e) {
    return e >= 0 ? m * std::pow(10.0, e) : m / std::pow(10.0, -e);
}

std::string groupThousands(const std::string& digits) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// "+1.7e9" for m = 17, e = 8: the digits of the whole number m, its trailing
// zeros folded into the exponent.
std::string offsetText(bool negative, double m, int e) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, m, std::chars_format::fixed, 0);
    std::string digits(buf, res.ptr);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++e;
    }
    const int exponent = e + static_cast<int>(digits.size()) - 1;
    std::string text = negative ? "-" : "+";
    text += digits[0];
    if (digits.size() > 1) text += "." + digits.substr(1);
    return text + "e" + std::to_string(exponent);
}

AxisLabels written(const Ticks& ticks, const Offset& offset, const Rules& rules, const Measure& measure, bool& alike) {
    AxisLabels l;
    l.ticks = ticks;
    l.offset = offset;
    // More decimals where rounding to the step's still writes two values
    // alike (a tie rounded to even, a value that does not fill its step).
    alike = true;
    for (int d = StepDecimals(ticks.resolution > 0 ? ticks.resolution : ticks.step); alike && d <= 20; ++d) {
        l.texts.clear();
        for (long i = 0; i < ticks.count; ++i) l.texts.push_back(NumberText(ticks.at(i) - offset.value, d, rules.form));
        alike = std::adjacent_find(l.texts.begin(), l.texts.end()) != l.texts.end();
    }
    for (const std::string& t : l.texts) {
        l.widths.push_back(measure(t));
        l.widest = std::max(l.widest, l.widths.back());
    }
    if (!offset.text.empty()) l.offsetWidth = measure(offset.text);
    return l;
}

Need needOf(const AxisLabels& l, const Rules& rules, bool alike) {
    Need n;
    if (alike) {
        n.along = kNoLimit;
        return n;
    }
    const double step = l.ticks.step;
    for (std::size_t i = 0; i + 1 < l.widths.size(); ++i) {
        double room = rules.height;
        if (rules.placement == Placement::Centred) room = (l.widths[i] + l.widths[i + 1]) / 2;
        else if (rules.placement == Placement::Before) room = l.widths[i + 1];
        n.along = std::max(n.along, (room + rules.gap) / step);
    }
    if (!l.offset.text.empty() && std::isfinite(rules.offsetReach))
        n.along = std::max(n.along, (l.offsetWidth + rules.gap + rules.offsetReserved) / rules.offsetReach);
    if (std::isfinite(rules.room)) n.across = (l.widest + rules.roomReserved) / rules.room;
    return n;
}

}  // namespace

std::string NumberText(double v, int decimals, NumberForm form) {
    if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity");
    char buf[400];
    // Written out, 1e308 takes over 300 characters and its label lands far
    // off the picture: from 1e15 on the exponent form keeps labels short.
    if (std::fabs(v) >= 1e15) {
        const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
        return std::string(buf, res.ptr);
    }
    const int d = std::clamp(std::max(decimals, form.minDecimals), 0, 40);
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, d);
    std::string s(buf, res.ptr);
    const bool negative = s.front() == '-';
    if (negative) s.erase(0, 1);
    const std::size_t point = s.find('.');
    std::string whole = s.substr(0, point), fraction = point == std::string::npos ? "" : s.substr(point + 1);
    if (form.trimZeros)
        while (static_cast<int>(fraction.size()) > form.minDecimals && fraction.back() == '0') fraction.pop_back();
    // A value that rounds to zero shows no sign.
    const bool zero = whole.find_first_not_of('0') == std::string::npos &&
                      fraction.find_first_not_of('0') == std::string::npos;
    std::string out = negative && !zero ? "-" : "";
    out += form.grouping ? groupThousands(whole) : whole;
    if (!fraction.empty()) out += "." + fraction;
    return out;
}

int StepDecimals(double step) {
    if (!(step > 0) || !std::isfinite(step)) return 0;
    // A step a hair below a power of ten needs no decimal more than the power
    // itself: 0.1 as 0.09999999999999999, or the tenth of 1e9 + 0.009 - 1e9,
    // which the data's own rounding leaves 0.000999994. (Labels that would
    // then read alike get a decimal more.)
    return std::clamp(static_cast<int>(std::ceil(-std::log10(step * (1 + kStepSlack)))), 0, 20);
}

double NextNiceStep(double step) {
    const int e = static_cast<int>(std::floor(std::log10(step) + 1e-9));
    const double m = step / scaledByPow10(1, e);
    if (m < 1.5) return scaledByPow10(2, e);
    if (m < 3.5) return scaledByPow10(5, e);
    return scaledByPow10(1, e + 1);
}

Offset CommonOffset(double lo, double hi, double step) {
    if (!(lo > 0) && !(hi < 0)) return {};
    const bool negative = hi < 0;
    const double a = negative ? -hi : lo, b = negative ? -lo : hi;
    const double span = std::max(b - a, step);
    if (!(span > 0) || !std::isfinite(span) || !std::isfinite(b)) return {};
    // Labels stay below ten times the span: one digit more than it needs.
    const int eBound = static_cast<int>(std::ceil(std::log10(span))) + 1;
    const double bound = scaledByPow10(1, eBound);
    if (b < bound) return {};
    for (int e = static_cast<int>(std::floor(std::log10(b))); e >= eBound; --e) {
        const double q = scaledByPow10(1, e);
        double m = std::floor(a / q);
        double o = scaledByPow10(m, e);
        if (!(m >= 1 && b - o < bound)) {
            m = std::nearbyint((a / 2 + b / 2) / q);
            o = scaledByPow10(m, e);
            if (!(m >= 1 && b - o < bound && o - a < bound)) continue;
        }
        return {negative ? -o : o, offsetText(negative, m, e)};
    }
    return {};
}

double Ticks::at(long i) const {
    const double v = first + static_cast<double>(i) * step;
    return std::isfinite(v) ? v : (first / step + static_cast<double>(i)) * step;
}

bool Need::metBy(Scales s) const {
    // A hair of slack, so that a need computed at the very scales it is
    // checked at is met.
    // Labels that read alike fit at no scale, however large.
    constexpr double kSlack = 1 - 1e-12;
    return std::isfinite(along) && s.along >= along * kSlack && s.across >= across * kSlack;
}

std::size_t Pick(const std::vector<Need>& needs, Scales s) {
    for (std::size_t i = 0; i < needs.size(); ++i)
        if (needs[i].metBy(s)) return i;
    std::size_t best = needs.size();
    for (std::size_t i = 0; i < needs.size(); ++i)
        if (Need{needs[i].along, 0}.metBy(s) && (best == needs.size() || needs[i].across < needs[best].across))
            best = i;
    if (best < needs.size()) return best;
    return needs.empty() ? 0 : needs.size() - 1;
}

double MovedBy(double placeUnits, double scale, double required, ScaleSource source, std::vector<Decision>& out,
               double anchor) {
    const double clearsAt = placeUnits > 0 ? required / placeUnits : kNoLimit;
    out.push_back({source, ScaleSource::Fixed, 1, 1, {Need{std::min(scale, clearsAt), 0}, Need{}}, 0, anchor});
    return std::max(0.0, required - placeUnits * scale);
}

AxisLabels ChooseLabels(const std::vector<Ticks>& candidates, const Rules& rules, const Measure& measure, Scales now) {
    // Every form is measured only where none before it fits: the pick then
    // needs them all.
    std::vector<AxisLabels> tried;
    std::vector<Need> needs;
    bool met = false;
    for (const Ticks& ticks : candidates) {
        if (met) break;
        if (ticks.count <= 0 || !(ticks.step > 0)) continue;
        for (const bool withOffset : {false, true}) {
            const Offset offset = withOffset ? CommonOffset(std::min(ticks.first, ticks.last()),
                                                            std::max(ticks.first, ticks.last()), ticks.step)
                                             : Offset{};
            if (withOffset && offset.text.empty()) continue;
            bool alike = false;
            tried.push_back(written(ticks, offset, rules, measure, alike));
            needs.push_back(needOf(tried.back(), rules, alike));
            met = needs.back().metBy(now);
            if (met) break;
        }
    }
    if (tried.empty()) return {};
    const std::size_t chosen = Pick(needs, now);
    AxisLabels l = std::move(tried[chosen]);
    l.needs = std::move(needs);
    l.chosen = chosen;
    return l;
}

}  // namespace labels
