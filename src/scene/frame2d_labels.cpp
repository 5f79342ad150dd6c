#include "scene/frame2d_labels.h"

#include "scene/axis.h"

namespace frame2d {

using labels::ScaleSource;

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
    out.titleYLeft = labels::MovedBy(kTitleYPlace - kTickLength, view.pixelsX, numbersWidth,
                                     ScaleSource::FramePixelsX, out.decisions);
    out.numbersXDown = labels::MovedBy(kLabelRow - kTickLength, view.pixelsY, kTickClear + text.ascent,
                                       ScaleSource::FramePixelsY, out.decisions);
    out.titleXDown = labels::MovedBy(kTitleRow - kLabelRow, view.pixelsY, out.numbersXDown + text.height() + kStackGap,
                                     ScaleSource::FramePixelsY, out.decisions);
    // The x offset right of the title where they both fit in the right half
    // (as the numbers chose them wherever they could), else on the row below.
    if (!out.x.offset.text.empty()) {
        const labels::Need beside{(out.x.offsetWidth + rx.gap + rx.offsetReserved) / rx.offsetReach, 0};
        const std::size_t below = beside.metBy(sx) ? 0 : 1;
        out.decisions.push_back({ScaleSource::FramePixelsX, ScaleSource::Fixed, 1 / view.scaleX, 1,
                                 {beside, labels::Need{}}, below});
        out.offsetXBelow = below ? text.height() + kStackGap : 0;
    }
    // The y offset above the numbers, right-aligned with them, moved right
    // where it would reach past the picture's left edge.
    if (!out.y.offset.text.empty())
        out.offsetYRight = labels::MovedBy(1, view.leftRoom,
                                           kTickLength * view.pixelsX + kEdgeGap + out.y.offsetWidth + kStackGap,
                                           ScaleSource::FrameLeftPixels, out.decisions, view.left);
    return out;
}

}  // namespace frame2d
