#include "scene/box_labels.h"

#include <cmath>
#include <vector>

namespace box3d {
namespace {

// Every interval's value, then every second, third, .. one's from the start.
std::vector<labels::Ticks> strides(const Axis& axis) {
    std::vector<labels::Ticks> sets;
    if (axis.intervals < 1) return sets;
    const double d = (axis.max - axis.min) / static_cast<double>(axis.intervals);
    // A flat axis numbers its one value once.
    if (!(d > 0)) return {{axis.min, 1, 1}};
    for (long k = 1; k <= axis.intervals; ++k)
        sets.push_back({axis.min, d * static_cast<double>(k), axis.intervals / k + 1, d});
    return sets;
}

labels::AxisLabels plan(const Axis& axis, labels::Rules rules, const labels::TextExtent& text) {
    rules.form = labels::kFrame3DForm;
    rules.room = kWidest;
    return labels::ChooseLabels(strides(axis), rules, text.width, {1 / axis.scale, 1});
}

}  // namespace

labels::AxisLabels PlanAlongEdge(const Axis& axis, const labels::TextExtent& text, double titleShift) {
    labels::Rules rules;
    rules.placement = labels::Placement::Before;
    rules.gap = kLabelGap;
    // The offset text, centred under the title, stays within the edge.
    rules.offsetReach = axis.max - axis.min;
    rules.offsetReserved = 2 * std::fabs(titleShift);
    return plan(axis, rules, text);
}

labels::AxisLabels PlanStacked(const Axis& axis, const labels::TextExtent& text) {
    labels::Rules rules;
    rules.placement = labels::Placement::Stacked;
    rules.gap = kStackGap;
    rules.height = text.height();
    return plan(axis, rules, text);
}

}  // namespace box3d
