// The numbers of the 2-D frame, the 3-D box and the colour bar, measured with
// the fonts that draw them, for data near and far from zero, at the sizes of
// the main window's drawing area zoomed to fit: every label reads apart from
// its neighbours, and none runs into another, a title or its offset text.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "axis_draw_fixture.h"
#include "render/legend_ticks.h"
#include "scene/box_labels.h"
#include "scene/camera.h"
#include "scene/frame2d_labels.h"
#include "scene/label_fit.h"

namespace {

// The drawing area of the main window at 1024 x 768 (its size at start),
// 900 x 650 (the window tests'), 640 x 480 and 1600 x 1200, and the frame
// benchmark's.
const std::pair<int, int> kAreas[] = {{672, 699}, {548, 581}, {288, 411}, {1248, 1131}, {800, 600}};
// From 548 pixels across on, the picture has room for every set of numbers
// beside the plot and the bar; a narrower one (the 640 x 480 window's 288)
// has not even for some ranges from zero ("1000000" of a bar over 0..1e6):
// there the numbers are only kept apart.
bool roomy(int width) { return width >= 548; }

struct Range {
    const char* name;
    double min, max;
};

// An extent along one line, in pixels or scene units.
struct Span {
    double lo, hi;
};
bool apart(Span a, Span b) { return a.hi < b.lo || b.hi < a.lo; }

void expectDistinct(const labels::AxisLabels& l) {
    for (std::size_t i = 0; i < l.texts.size(); ++i)
        for (std::size_t j = i + 1; j < l.texts.size(); ++j) EXPECT_NE(l.texts[i], l.texts[j]);
}

// Spans of labels along an axis must lie apart in order.
void expectApart(const std::vector<Span>& spans, const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i + 1 < spans.size(); ++i)
        EXPECT_TRUE(apart(spans[i], spans[i + 1])) << texts[i] << " runs into " << texts[i + 1];
}

class LabelsWithTheirFonts : public AxisDrawFixture {
protected:
    // The 2-D frame of data x and y as a fitted curve's box gives them (a
    // twentieth of the range beyond each end, a tenth of it a scene unit),
    // seen as Zoom to Fit sets the camera for a drawing area of w x h.
    frame2d::View view2D(const Range& x, const Range& y, int w, int h) {
        frame2d::View v;
        v.scaleX = (x.max - x.min) / 10;
        v.scaleY = (y.max - y.min) / 10;
        v.minX = x.min - v.scaleX / 2, v.maxX = x.max + v.scaleX / 2;
        v.minY = y.min - v.scaleY / 2, v.maxY = y.max + v.scaleY / 2;
        gPlotKind = 4;
        gSceneScaleX = v.scaleX, gSceneScaleY = v.scaleY, gSceneScaleZ = 1;
        long sw = w, sh = h;
        camera.SetScreen(sw, sh);
        double x0 = -5.5 * v.scaleX, x1 = 5.5 * v.scaleX, y0 = -5.5 * v.scaleY, y1 = 5.5 * v.scaleY, z0 = 0, z1 = 0;
        camera.ZoomAll(x0, y0, z0, x1, y1, z1);
        camera.Zoom(2.5);
        camera.MoveView(-0.07, 0);
        camera.PixelsPerUnit(v.pixelsX, v.pixelsY);
        v.left = -5.5;  // the box's left edge, scene x from its middle
        v.leftRoom = PictureScale(camera, labels::ScaleSource::FrameLeftPixels, v.left);
        return v;
    }
    Cls4 camera;
};

TEST_F(LabelsWithTheirFonts, FrameNumbersAndTitlesOf2DCurvesLieApartAndInThePicture) {
    const labels::TextExtent text = BitmapTextExtent();
    ASSERT_GT(text.width("0"), 0);
    const Range y0{"0..39", 1, 39};
    const std::pair<Range, Range> cases[] = {
        {{"near zero", 0, 19}, y0},
        {{"Unix seconds", 1.7e9, 1.7e9 + 19}, y0},
        {{"milliseconds", 1.7e12, 1.7e12 + 19}, y0},
        {{"Julian dates", 2.46e6, 2.46e6 + 19}, y0},
        {{"an hour of milliseconds", 1.7e12, 1.7e12 + 3.6e6}, y0},
        {{"a year of seconds", 1.7e9, 1.7e9 + 3.15e7}, y0},
        {{"1.7e15 +- 10", 1.7e15 - 10, 1.7e15 + 10}, y0},
        {{"narrow", -0.002, 0.0018}, y0},
        {{"near zero", 0, 19}, {"near 1e9", 1e9 + 1, 1e9 + 39}},
        {{"near zero", 0, 19}, {"narrow far", 1e9, 1e9 + 0.0039}},
        {{"near zero", 0, 19}, {"a tenth of a millisecond", 1712345678901.25, 1712345678901.32}},
    };
    for (const auto& [x, y] : cases)
        for (const auto& [w, h] : kAreas) {
            SCOPED_TRACE(testing::Message() << x.name << " / " << y.name << " at " << w << " x " << h);
            const frame2d::View v = view2D(x, y, w, h);
            const frame2d::Labels plan = frame2d::Plan(v, "X", "Y", text);
            ASSERT_GE(plan.x.ticks.count, 2);
            ASSERT_GE(plan.y.ticks.count, 2);
            expectDistinct(plan.x);
            expectDistinct(plan.y);
            // Pixels from the box's lower left corner.
            const double px = v.pixelsX / v.scaleX, py = v.pixelsY / v.scaleY;
            std::vector<Span> xs, ys;
            for (long i = 0; i < plan.x.ticks.count; ++i) {
                const double c = (plan.x.ticks.at(i) - v.minX) * px, wi = plan.x.widths[static_cast<size_t>(i)];
                xs.push_back({c - wi / 2, c + wi / 2});
            }
            expectApart(xs, plan.x.texts);
            double widestY = 0;
            for (long j = 0; j < plan.y.ticks.count; ++j) {
                const double b = (plan.y.ticks.at(j) - v.minY) * py;
                ys.push_back({b - text.descent, b + text.ascent});
                widestY = std::max(widestY, plan.y.widths[static_cast<size_t>(j)]);
            }
            expectApart(ys, plan.y.texts);
            // The Y title left of the numbers; the X title below them, and
            // the x offset on its row right of it.
            const double numbersLeft = -(frame2d::kTickLength * v.pixelsX + frame2d::kEdgeGap + widestY);
            const double titleYLeft = -(frame2d::kTitleYPlace * v.pixelsX + plan.titleYLeft);
            EXPECT_LT(titleYLeft + text.width("Y"), numbersLeft);
            const double numbersTop = -(frame2d::kLabelRow * v.pixelsY + plan.numbersXDown) + text.ascent;
            EXPECT_LT(numbersTop, -frame2d::kTickLength * v.pixelsY);
            const double numbersBottom = -(frame2d::kLabelRow * v.pixelsY + plan.numbersXDown + text.descent);
            const double titleXBaseline = -(frame2d::kTitleRow * v.pixelsY + plan.titleXDown);
            EXPECT_LT(titleXBaseline + text.ascent, numbersBottom);
            const double right = (v.maxX - v.minX) * px, middle = right / 2;
            if (!plan.x.offset.text.empty()) {
                EXPECT_TRUE(apart({middle, middle + text.width("X")}, {right - plan.x.offsetWidth, right}));
            }
            // Inside the picture, whose left edge the camera's view gives.
            const double pictureLeft = -v.leftRoom, pictureRight = pictureLeft + w;
            if (roomy(w)) {
                EXPECT_GE(titleYLeft, pictureLeft);
                EXPECT_GE(xs.front().lo, pictureLeft);
                EXPECT_LE(std::max(xs.back().hi, right), pictureRight);
            }
            // The y offset above the numbers, moved right where their column
            // has too little room for it.
            if (!plan.y.offset.text.empty()) {
                const double offsetRight = -(frame2d::kTickLength * v.pixelsX + frame2d::kEdgeGap) + plan.offsetYRight;
                EXPECT_GE(offsetRight - plan.y.offsetWidth, pictureLeft) << plan.y.offset.text;
            }
            // Data at zero keep their numbers.
            if (std::string(x.name) == "near zero" && std::string(y.name) == "0..39") {
                EXPECT_TRUE(plan.x.offset.text.empty());
                EXPECT_EQ(plan.x.texts.front(), "0");
                EXPECT_EQ(plan.y.texts.back(), "40");
            }
        }
}

// A title of the user's own, wider than half the frame in a small picture:
// where the x offset finds no room right of it on the title row, it goes on
// the row below.
TEST_F(LabelsWithTheirFonts, TheXOffsetKeepsClearOfALongTitle) {
    const labels::TextExtent text = BitmapTextExtent();
    const std::string title = "Time since 1970 (s)";
    for (const Range& x : {Range{"Unix seconds", 1.7e9, 1.7e9 + 19}, Range{"milliseconds", 1.7e12, 1.7e12 + 19}})
        for (const auto& [w, h] : kAreas) {
            SCOPED_TRACE(testing::Message() << x.name << " at " << w << " x " << h);
            const frame2d::View v = view2D(x, {"0..39", 1, 39}, w, h);
            const frame2d::Labels plan = frame2d::Plan(v, title, "Y", text);
            if (plan.x.offset.text.empty()) continue;
            const double right = (v.maxX - v.minX) * v.pixelsX / v.scaleX;
            const Span titleAcross{right / 2, right / 2 + text.width(title)};
            const Span offsetAcross{right - plan.x.offsetWidth, right};
            const double titleBaseline = frame2d::kTitleRow * v.pixelsY + plan.titleXDown;  // pixels down
            const double offsetBaseline = titleBaseline + plan.offsetXBelow;
            const Span titleDown{titleBaseline - text.ascent, titleBaseline + text.descent};
            const Span offsetDown{offsetBaseline - text.ascent, offsetBaseline + text.descent};
            EXPECT_TRUE(apart(titleAcross, offsetAcross) || apart(titleDown, offsetDown)) << plan.x.offset.text;
        }
}

TEST_F(LabelsWithTheirFonts, BoxNumbersLieApartAlongTheirEdgesAndBesideTheZTitle) {
    const labels::TextExtent numbers = OutlineTextExtent(gOutlineFont);
    const labels::TextExtent bold = OutlineTextExtent(gOutlineFontBold);
    ASSERT_GT(numbers.width("0"), 0);
    const Range ranges[] = {
        {"near zero", -3, 3}, {"heights", -2.4, 9},       {"Unix seconds", 1.7e9 - 3, 1.7e9 + 3},
        {"milliseconds", 1.7e12 - 3, 1.7e12 + 3},          {"1e9 + 0..0.009", 1e9, 1e9 + 0.009},
        {"narrow", -5e-4, 5e-4},  {"1.7e15 +- 10", 1.7e15 - 10, 1.7e15 + 10}, {"Julian dates", 2.46e6, 2.46e6 + 30},
    };
    for (const Range& r : ranges)
        for (const long intervals : {2L, 5L, 10L}) {
            SCOPED_TRACE(testing::Message() << r.name << " in " << intervals);
            // The box puts each data range on ten scene units.
            const box3d::Axis axis{r.min, r.max, intervals, (r.max - r.min) / 10};
            const double perValue = 1 / axis.scale;
            // A one-letter title's middle a scene unit or so before the edge's.
            const double titleShift = bold.width("Y") / 2 - 1 / 3.9 / 2 - 1.0;
            for (const bool stacked : {false, true}) {
                const labels::AxisLabels l =
                    stacked ? box3d::PlanStacked(axis, numbers) : box3d::PlanAlongEdge(axis, numbers, titleShift);
                ASSERT_GE(l.ticks.count, 2);
                expectDistinct(l);
                std::vector<Span> spans;
                for (long i = 0; i < l.ticks.count; ++i) {
                    const double t = (l.ticks.at(i) - r.min) * perValue, wi = l.widths[static_cast<size_t>(i)];
                    spans.push_back(stacked ? Span{t - numbers.descent, t + numbers.ascent}
                                            : Span{t - box3d::kTickGap - wi, t - box3d::kTickGap});
                }
                expectApart(spans, l.texts);
                if (stacked) {
                    // The Z title reads down beside the widest number.
                    const double left = -(box3d::kTickLength + box3d::kEdgeGap + l.widest);
                    EXPECT_LT(left - 1.0 + bold.ascent, left);
                } else if (!l.offset.text.empty()) {
                    // The offset text centred under the title stays on the edge.
                    EXPECT_LE(std::fabs(titleShift) + l.offsetWidth / 2, 5.0);
                }
            }
        }
}

TEST_F(LabelsWithTheirFonts, ColourBarLabelsLieApartAndInThePicture) {
    const labels::TextExtent text = BitmapTextExtent();
    const Range ranges[] = {
        {"0..100", 0, 100},          {"1e9 + 0..0.009", 1e9, 1e9 + 0.009}, {"1.7e9 + 1..9", 1.7e9 + 1, 1.7e9 + 9},
        {"narrow", -0.002, 0.002},   {"1.7e12 +- 5", 1.7e12 - 5, 1.7e12 + 5}, {"0..1e6", 0, 1e6},
        {"1.7e15 +- 10", 1.7e15 - 10, 1.7e15 + 10}, {"a tenth of a millisecond", 1712345678901.25, 1712345678901.32},
    };
    for (const Range& r : ranges)
        for (const auto& [w, h] : kAreas) {
            SCOPED_TRACE(testing::Message() << r.name << " at " << w << " x " << h);
            const ColourBarLabels bar = PlanColourBarLabels(r.min, r.max, w, h, text);
            const labels::AxisLabels& l = bar.labels;
            ASSERT_GE(l.ticks.count, 2);
            expectDistinct(l);
            std::vector<Span> spans;
            for (long i = 0; i < l.ticks.count; ++i) {
                const double b = (l.ticks.at(i) - r.min) / (r.max - r.min) * 0.4 * h;
                spans.push_back({b - text.descent, b + text.ascent});
                if (roomy(w)) {
                    EXPECT_LE(0.86 * w + l.widths[static_cast<size_t>(i)], w) << l.texts[static_cast<size_t>(i)];
                }
            }
            expectApart(spans, l.texts);
            // The offset above the bar, moved left where it would reach past
            // the picture's right edge.
            if (!l.offset.text.empty()) {
                const double left = 0.82 * w - bar.offsetLeft;
                EXPECT_GE(left, 0) << l.offset.text;
                EXPECT_LE(left + l.offsetWidth, w) << l.offset.text;
            }
        }
}

}  // namespace
