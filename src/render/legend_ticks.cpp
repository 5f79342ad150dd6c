/*
 * Works out the numbers of a colour legend. LegendStep picks a step of 0.2, 0.5 or 1 times a power
 * of ten, and LegendTicksAt turns a range and a step into its first tick, last tick and count.
 * ComputeLegendTicks joins the two and handles a zero span. PlanColourBarLabels collects tick sets
 * at ever larger steps and lets labels::ChooseLabels choose the labels that fit the picture.
 */
#include "render/legend_ticks.h"

#include <cmath>
#include <vector>

namespace {

// Any count from 0 to kMaxTicks is kept; a larger or negative count becomes -1.
constexpr long kMaxTicks = 20;  // the label array holds 21 entries

}  // namespace

double LegendStep(double span) {
    if (!(span > 0) || !std::isfinite(span)) return 0;
    double e = std::floor(std::log(span) / std::log(10.0));
    double r = span / std::pow(10.0, e);
    // Rounding can leave r a hair outside 1..10 (a span just below a power of ten).
    for (int guard = 0; guard < 4 && r < 1; ++guard) r = span / std::pow(10.0, --e);
    for (int guard = 0; guard < 4 && r > 10; ++guard) r = span / std::pow(10.0, ++e);
    const double unit = std::pow(10.0, e);
    // For a span of 37: e is 1 and r is 3.7, so the step is 0.5 x 10 = 5.
    if (r < 2) return 0.2 * unit;
    if (r < 5) return 0.5 * unit;
    return unit;
}

double CeilTolerant(double x) { return x - std::floor(x) < 0.0000001 ? x : std::floor(x) + 1; }

LegendTicks ComputeLegendTicks(double& min, double max) {
    LegendTicks t;
    double span = max - min;
    // If max is also 0, LegendStep gets 0 and the ticks come back with count -1.
    if (span == 0) {
        min = 0;
        span = max;
    }
    return LegendTicksAt(min, max, LegendStep(span));
}

LegendTicks LegendTicksAt(double min, double max, double step) {
    LegendTicks t;
    t.step = step;
    if (!(step > 0)) return t;
    // For min 0.3, max 4.9 and step 0.5: first is ceil(0.6) x 0.5 = 0.5, q is 9.8 so last is 9 x
    // 0.5 = 4.5, and the count is 8.
    t.first = CeilTolerant(min / t.step) * t.step;
    const double q = max / t.step;
    t.last = (std::ceil(q) - q < 0.0000001 ? std::ceil(q) : std::floor(q)) * t.step;
    const double count = std::nearbyint((t.last - t.first) / t.step);
    t.count = count >= 0 && count <= kMaxTicks ? static_cast<long>(count) : -1;
    return t;
}

int LabelDecimals(double v) {
    constexpr double kScale[] = {1, 10, 100, 1000};
    for (int d = 0; d < 4; ++d) {
        const double scaled = kScale[d] * v;
        // For v = 2.5, d = 0 gives 2.5 and d = 1 gives 25, a whole number, so the result is 1.
        if (std::fabs(scaled - std::nearbyint(scaled)) < 0.00001) return d;
    }
    return 4;
}

std::string LegendLabel(double v) {
    if (!std::isfinite(v)) return {};
    return labels::NumberText(v, LabelDecimals(v), labels::kColourBarForm);
}

ColourBarLabels PlanColourBarLabels(double low, double high, double pictureWidth, double pictureHeight,
                                    const labels::TextExtent& text) {
    using namespace colour_bar;
    std::vector<labels::Ticks> candidates;
    double first = low;
    // Larger steps while two labels or more remain.
    for (LegendTicks t = ComputeLegendTicks(first, high); t.count >= (candidates.empty() ? 0 : 1);
         t = LegendTicksAt(low, high, labels::NextNiceStep(t.step)))
        candidates.push_back({t.first, t.step, t.count + 1});
    labels::Rules rules;
    rules.placement = labels::Placement::Stacked;
    rules.form = labels::kColourBarForm;
    rules.gap = kLabelGap;
    rules.height = text.height();
    rules.room = 100 - kLabels - kMargin;
    // Pixels per data unit up the bar, and per unit of the square across it.
    const double perValue = kHeight / (high - low);
    ColourBarLabels out;
    out.labels = labels::ChooseLabels(candidates, rules, text.width,
                                      {perValue * pictureHeight / 100, pictureWidth / 100});
    out.decisions.push_back({labels::ScaleSource::PicturePixelsY, labels::ScaleSource::PicturePixelsX, perValue, 1,
                             out.labels.needs, out.labels.chosen});
    if (!out.labels.offset.text.empty())
        out.offsetLeft = labels::MovedBy(100 - kLeft - kMargin, pictureWidth / 100, out.labels.offsetWidth,
                                         labels::ScaleSource::PicturePixelsX, out.decisions);
    return out;
}
