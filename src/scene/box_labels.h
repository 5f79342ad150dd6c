#pragma once
// The numbers of the 3-D box: along each of its three numbered edges, the
// values of the equal intervals that the label counts give, each labelled
// where the labels fit and, where they do not, every second, third, ..
// interval's (the ticks and grid lines stay). Outline text is sized in scene
// units, so the choice does not depend on the picture. Plain C++.
#include "scene/axis_labels.h"

namespace box3d {

// Places of the numbers, in scene units.
inline constexpr double kTickLength = 0.3;  // ticks, outward from the edges
inline constexpr double kEdgeGap = 0.15;    // from a tick's end to a data-z number
// From a tick to the near end of its data-x or data-y number: the two rows
// run apart from the corner where the edges meet, this far from it each.
inline constexpr double kTickGap = 0.225;
inline constexpr double kLabelGap = 0.45;   // between two numbers along an edge
inline constexpr double kStackGap = 0.25;   // between two data-z numbers
// Rows below the floor: the numbers' baseline, the titles', the offsets'.
inline constexpr double kNumberRow = 1.3, kTitleRow = 2.3, kOffsetRow = 3.3;
// The widest number that stays in the picture beside the box zoomed to fit,
// about "-10.0": wider numbers are written relative to an offset where there
// is one.
inline constexpr double kWidest = 2.6;
// The Z title's baseline left of the widest data-z number.
inline constexpr double kZTitleGap = 1.0;
// How far left of the data-z numbers' right end the offset text above them
// may reach: as far as the Z title beside numbers of the widest. A longer
// offset (heights to a hundredth of a millisecond) moves right by the rest.
inline constexpr double kOffsetRoom = kWidest + kZTitleGap;

// One data axis: its range in data units, the number of intervals, and the
// data units a scene unit holds.
struct Axis {
    double min = 0, max = 1;
    long intervals = 2;
    double scale = 1;
};

// The labels of one data axis: data x along scene Z and data y along scene X,
// each number running away from its tick toward the far end of the edge from
// the corner where the two meet, the offset text centred under the title
// (whose middle lies titleShift scene units from the edge's), within the
// edge; data z along scene Y, stacked, right-aligned left of the edge, the
// offset text above them. An axis without usable intervals has no labels.
labels::AxisLabels PlanAlongEdge(const Axis& axis, const labels::TextExtent& text, double titleShift);
labels::AxisLabels PlanStacked(const Axis& axis, const labels::TextExtent& text);

}  // namespace box3d
