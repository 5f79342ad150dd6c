#pragma once
// The numbers and titles of the 2-D frame: which ticks get a label, what it
// says, and where the titles go so that no text runs into another. Bitmap
// text is sized in pixels, so the choice depends on the pixels a scene unit
// takes, and holds while the decisions it returns hold. Plain C++.
#include <string>
#include <vector>

#include "scene/axis_labels.h"

namespace frame2d {

// Places of the frame's texts, in scene units from the box and in pixels.
inline constexpr double kTickLength = 0.2;   // ticks, outward from the rectangle
inline constexpr double kLabelRow = 0.8;     // x labels' baseline below the bottom edge
inline constexpr double kTitleRow = 1.7;     // the X title's baseline below it
inline constexpr double kTitleYPlace = 2.5;  // the Y title's left edge left of the left edge
inline constexpr double kLabelGap = 6;       // pixels between two labels, or a label and a title
inline constexpr double kStackGap = 2;       // pixels between two stacked labels
inline constexpr double kEdgeGap = 4;        // pixels from a tick's end to its y label
inline constexpr double kTickClear = 2;      // pixels from a tick's end to the x labels' tops

struct View {
    double minX = 0, maxX = 1, minY = 0, maxY = 1;  // the box, data units
    double scaleX = 1, scaleY = 1;                  // data units per scene unit
    double pixelsX = 1, pixelsY = 1;                // pixels per scene unit
    double leftRoom = labels::kNoLimit;             // pixels from the picture's left edge to the box
    double left = 0;                                // the box's left edge, scene x
};

struct Labels {
    labels::AxisLabels x, y;
    // Pixels the x numbers go below their row to stay clear of the ticks, the
    // X title (with the x offset beside it) below its row and the Y title
    // left of its place to stay clear of the numbers; the x offset below the
    // title's row where it finds no room beside the title, and the y offset
    // right of its place to stay inside the picture.
    double numbersXDown = 0, titleXDown = 0, titleYLeft = 0, offsetXBelow = 0, offsetYRight = 0;
    // The choices of the two axes and the two title places.
    std::vector<labels::Decision> decisions;
};

// The labels of the box; text measures in pixels. The ticks follow Coord's
// rules (an empty span measures from 0); an axis whose span gives no step has
// no labels.
Labels Plan(const View& view, const std::string& titleX, const std::string& titleY, const labels::TextExtent& text);

}  // namespace frame2d
