#include "scene/frame2d_labels.h"

#include <algorithm>

#include "scene/axis.h"

namespace frame2d {
namespace {

using labels::Decision;
using labels::Need;
using labels::ScaleSource;

// A title that keeps its place while `place` pixels (its distance at the
// scale of the picture) clear `required`, and moves by the difference where
// not. The place holds at any scale above the one where it first clears, or,
// once moved, above the scale it was moved at; below that, the decision's
// second need (met at any scale) is picked, and the place is made anew.
double movedBy(double placeUnits, double scale, double required, ScaleSource source, std::vector<Decision>& out) {
    const double clearsAt = placeUnits > 0 ? required / placeUnits : labels::kNoLimit;
    out.push_back({source, ScaleSource::Fixed, 1, 1, {Need{std::min(scale, clearsAt), 0}, Need{}}, 0});
    return std::max(0.0, required - placeUnits * scale);
}

}  // namespace

Labels Plan(const View& view, const std::string& titleX, const std::string& titleY, const labels::TextExtent& text) {
    Labels out;

    // Numbers under the bottom edge, centred on their ticks; the x offset
    // goes at the right end of the title row, clear of the title, whose left
    // edge is at the middle.
    labels::Rules rx;
    rx.placement = labels::Placement::Centred;
    rx.gap = kLabelGap;
    rx.offsetReach = (view.maxX - view.minX) / 2;
    rx.offsetReserved = text.width(titleX);
    double minX = view.minX;
    const labels::Scales sx{view.pixelsX / view.scaleX, 1};
    out.x = labels::ChooseLabels(FrameTickCandidates(minX, view.maxX), rx, text.width, sx);
    out.decisions.push_back(
        {ScaleSource::FramePixelsX, ScaleSource::Fixed, 1 / view.scaleX, 1, out.x.needs, out.x.chosen});

    // Numbers left of the left edge, one above the other, with the Y title
    // left of them in the room the picture leaves beside the plot (the ticks
    // take some of it).
    labels::Rules ry;
    ry.placement = labels::Placement::Stacked;
    ry.gap = kStackGap;
    ry.height = text.height();
    ry.room = 1;  // pixels
    ry.roomReserved = kTickLength * view.pixelsX + kEdgeGap + kLabelGap + text.width(titleY);
    double minY = view.minY;
    const labels::Scales sy{view.pixelsY / view.scaleY, view.leftRoom};
    out.y = labels::ChooseLabels(FrameTickCandidates(minY, view.maxY), ry, text.width, sy);
    out.decisions.push_back({ScaleSource::FramePixelsY, ScaleSource::FrameLeftPixels, 1 / view.scaleY, 1, out.y.needs,
                             out.y.chosen, view.left});

    // The Y title's right edge clear of the widest number; the x numbers'
    // row clear of the ticks, the X title's clear of the numbers'.
    const double numbersWidth = kEdgeGap + out.y.widest + kLabelGap + text.width(titleY);
    out.titleYLeft = movedBy(kTitleYPlace - kTickLength, view.pixelsX, numbersWidth, ScaleSource::FramePixelsX,
                             out.decisions);
    out.numbersXDown = movedBy(kLabelRow - kTickLength, view.pixelsY, kTickClear + text.ascent,
                               ScaleSource::FramePixelsY, out.decisions);
    out.titleXDown = movedBy(kTitleRow - kLabelRow, view.pixelsY, out.numbersXDown + text.height() + kStackGap,
                             ScaleSource::FramePixelsY, out.decisions);
    return out;
}

}  // namespace frame2d
