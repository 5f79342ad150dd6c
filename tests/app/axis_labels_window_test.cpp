// Axis and colour-bar numbers of data near and far from zero in the real main
// window, read off its pictures (saved to build/pictures): the numbers under
// a curve over Unix seconds, milliseconds and Julian dates lie apart, each on
// its tick, inside the picture, also once the window is made smaller and the
// view zoomed out; those of surfaces and 4-D grids far from zero stay inside
// the picture and off the colour bar.
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "scene/camera.h"
#include "support/pictures.h"
#include "window_fixture.h"

namespace {

bool dark(QRgb p) { return qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90; }
// The blue of the 3-D frame's numbers and titles.
bool textBlue(QRgb p) { return qBlue(p) > 150 && qRed(p) < 110 && qGreen(p) < 110; }

struct Run {
    int lo, hi;  // columns, inclusive
};

// Runs of columns holding a dark pixel within rows y0..y1, split where at
// least `gap` clear columns lie between.
std::vector<Run> inkRuns(const QImage& img, int y0, int y1, int gap) {
    std::vector<Run> runs;
    int clear = gap;
    for (int x = 0; x < img.width(); ++x) {
        bool ink = false;
        for (int y = std::max(0, y0); y <= std::min(img.height() - 1, y1) && !ink; ++y) ink = dark(img.pixel(x, y));
        if (ink) {
            if (clear >= gap || runs.empty()) runs.push_back({x, x});
            runs.back().hi = x;
            clear = 0;
        } else {
            ++clear;
        }
    }
    return runs;
}

// The numbers under the 2-D frame read off the picture: the frame's bottom
// edge is the lowest long dark row, its ticks the dark columns just under
// it, and the numbers the ink of the rows below those, each piece given to
// the nearest tick. Every tick's number must be centred on it, clear of its
// neighbours and inside the picture.
void expectXNumbersApart(const QImage& img) {
    int edge = -1;
    for (int y = img.height() - 1; y >= 0 && edge < 0; --y) {
        int run = 0, longest = 0;
        for (int x = 0; x < img.width(); ++x) {
            run = dark(img.pixel(x, y)) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest > img.width() / 6) edge = y;
    }
    ASSERT_GT(edge, 0) << "no frame";
    std::vector<Run> ticks = inkRuns(img, edge + 1, edge + 1, 1);
    ASSERT_GE(ticks.size(), 2u);
    // The numbers' rows: from the first row with ink other than the ticks'
    // below the edge to the next clear one.
    const auto onlyTicks = [&](int y) {
        for (const Run& r : inkRuns(img, y, y, 1)) {
            bool tick = false;
            for (const Run& t : ticks) tick = tick || (r.lo >= t.lo - 1 && r.hi <= t.hi + 1);
            if (!tick) return false;
        }
        return true;
    };
    int top = edge + 1;
    while (top < img.height() && onlyTicks(top)) ++top;
    int bottom = top;
    while (bottom + 1 < img.height() && !inkRuns(img, bottom + 1, bottom + 1, 1).empty()) ++bottom;
    ASSERT_LT(top, img.height());
    ASSERT_GT(bottom - top, 4) << "no numbers under the ticks";
    std::vector<Run> numbers(ticks.size(), Run{img.width(), -1});
    for (const Run& piece : inkRuns(img, top, bottom, 2)) {
        const double centre = (piece.lo + piece.hi) / 2.0;
        std::size_t nearest = 0;
        for (std::size_t i = 1; i < ticks.size(); ++i)
            if (std::abs(ticks[i].lo - centre) < std::abs(ticks[nearest].lo - centre)) nearest = i;
        numbers[nearest].lo = std::min(numbers[nearest].lo, piece.lo);
        numbers[nearest].hi = std::max(numbers[nearest].hi, piece.hi);
    }
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "number " << i << " of " << ticks.size());
        ASSERT_LE(numbers[i].lo, numbers[i].hi) << "no number at the tick";
        EXPECT_NEAR((numbers[i].lo + numbers[i].hi) / 2.0, ticks[i].lo, 3.0) << "not centred on its tick";
        if (i > 0) {
            EXPECT_GE(numbers[i].lo - numbers[i - 1].hi, 3) << "runs into the number before";
        }
    }
    EXPECT_GT(numbers.front().lo, 0);
    EXPECT_LT(numbers.back().hi, img.width() - 1);
}

// Pixels of the 3-D frame's blue text at the picture's left edge, or right of
// the space between the box and the colour bar (the bar itself left out).
long blueTextOffThePlot(const QImage& img) {
    long n = 0;
    const int barLeft = img.width() * 82 / 100, barRight = img.width() * 85 / 100;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const bool edge = x < 2 || y < 2;
            const bool byTheBar = x >= img.width() * 80 / 100 && (x < barLeft - 1 || x > barRight + 1);
            n += (edge || byTheBar) && textBlue(img.pixel(x, y));
        }
    return n;
}

// Dark pixels of the colour bar's numbers at the picture's right edge.
long darkAtTheRightEdge(const QImage& img) {
    long n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = img.width() - 2; x < img.width(); ++x) n += dark(img.pixel(x, y));
    return n;
}

class AxisLabelsWindow : public WindowTest {
protected:
    // A line with its points from (x0, y0 + 1), zoomed to fit as a fit leaves it.
    QImage curvePicture(double x0, double y0, const std::string& name, double dx = 1) {
        boxes.queue({platform::MsgResult::No});  // the graphs before are not kept
        lineWithPointsDocument(x0, y0, dx);
        w->mnuViewFit_Click();
        return saved(name);
    }

    // The sample surface with data x, y and heights moved to x0, y0, z0 and
    // the heights' spread times sz, coloured by height, in the ISO view.
    QImage surfacePicture(double x0, double y0, double z0, double sz, const std::string& name) {
        boxes.queue({platform::MsgResult::No});
        w->mnuFileNew3D();
        auto g = testsupport::makeSurfaceGraph(30);
        for (long i = 0; i <= g->StepU; ++i)
            for (long j = 0; j <= g->StepV; ++j) {
                auto p = g->VertTab3D(i, j);
                p->X += y0, p->Z += x0, p->Y = z0 + sz * p->Y;
                g->Reg3DC(i, j) = p->Y;
            }
        for (long k = 0; k < g->PntNum(); ++k)
            g->PntX(k) += y0, g->PntZ(k) += x0, g->PntY(k) = z0 + sz * g->PntY(k);
        show(g);
        gScene->RotRoll = 0, gScene->RotPitch = -30, gScene->RotYaw = 45;
        w->mnuViewFit_Click();
        return saved(name);
    }

    // Values w0 + sw (u + v + m) on 11 nodes per axis at positions moved by
    // the offset, coloured, with one slice per family.
    QImage volumePicture(double offset, double w0, double sw, const std::string& name) {
        boxes.queue({platform::MsgResult::No});
        w->mnuFileNew4D();
        auto g = testsupport::makeVolumeGraph(10, 8);
        g->ColorName = "Rainbow";
        g->FillStyle = 5;
        for (long i = 0; i <= 10; ++i)
            for (long j = 0; j <= 10; ++j)
                for (long k = 0; k <= 10; ++k) {
                    g->Reg4DX(i, j, k) += offset, g->Reg4DY(i, j, k) += offset, g->Reg4DZ(i, j, k) += offset;
                    g->Reg4DV(i, j, k) = w0 + sw * g->Reg4DV(i, j, k);
                }
        for (long t = 0; t < g->PntNum(); ++t)
            g->PntX(t) += offset, g->PntY(t) += offset, g->PntZ(t) += offset;
        testsupport::addSlicePerFamily(*g, offset + 2, 11, 2, 0x404040);
        show(g);
        w->mnuViewFit_Click();
        return saved(name);
    }

    void show(const std::shared_ptr<Cls9>& g) {
        g->ID = ++gGraphCounter;
        gGraphs->FunSurfs.Add(g, Cls8::KeyOf(g->ID));
        gScene->FunSurfs.Add(g, Cls8::KeyOf(g->ID));
        w->addGraphLine(g->NameS);
    }

    QImage saved(const std::string& name) {
        const QImage img = picture();
        savePicture(img, "axis_labels_" + name);
        return img;
    }
};

TEST_F(AxisLabelsWindow, NumbersUnderACurveOverUnixSecondsLieApartOnTheirTicks) {
    struct Case {
        double x0;
        const char* name;
    };
    const Case cases[] = {{0, "curve_0"}, {1.7e9, "curve_unix_seconds"}, {1.7e12, "curve_unix_ms"},
                          {2.46e6, "curve_julian"}, {1.7e15 - 10, "curve_1.7e15"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectXNumbersApart(curvePicture(c.x0, 0, c.name));
    }
    // Far-off values of y: the numbers and the Y title stay inside.
    const QImage y = curvePicture(0, 1e9, "curve_y_1e9");
    expectXNumbersApart(y);
    for (int row = 0; row < y.height(); ++row) EXPECT_FALSE(dark(y.pixel(0, row))) << row;

    // A smaller window and a view zoomed out choose the numbers again.
    curvePicture(1.7e9, 0, "curve_unix_seconds");
    w->resize(640, 480);
    settle();
    {
        SCOPED_TRACE("640 x 480");
        expectXNumbersApart(saved("curve_unix_seconds_640x480"));
    }
    w->resize(900, 650);
    settle();
    gCamera->Zoom(1.8);
    w->DrawView();
    w->Display(gAnimStep);
    {
        SCOPED_TRACE("zoomed out");
        expectXNumbersApart(saved("curve_unix_seconds_zoomed_out"));
    }
}

// A range of a thousandth around zero, whose numbers need four decimals each,
// at every size the window is shown at.
TEST_F(AxisLabelsWindow, NumbersOfAThousandthAroundZeroLieApartAtEverySize) {
    curvePicture(-4.75e-4, 0, "curve_thousandth", 5e-5);
    for (const auto& [width, height] : {std::pair{1280, 1000}, std::pair{900, 650}, std::pair{640, 480}}) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(size);
        w->resize(width, height);
        settle();
        w->mnuViewFit_Click();
        expectXNumbersApart(saved("curve_thousandth_" + size));
    }
}

TEST_F(AxisLabelsWindow, BoxAndColourBarNumbersFarFromZeroStayInThePicture) {
    const QImage pictures[] = {
        surfacePicture(0, 0, 0, 1, "surface_0"),
        surfacePicture(1.7e9, 0, 1e9, 0.001, "surface_x_1.7e9_z_1e9"),
        surfacePicture(0, 1.7e12, 1.7e9, 1, "surface_y_1.7e12_z_1.7e9"),
        surfacePicture(2.46e6, 1.7e9, 1.7e12, 1, "surface_julian_seconds_ms"),
        // Heights to a hundredth of a millisecond: the offset of the numbers
        // and of the bar's labels is longer than either column.
        surfacePicture(0, 0, 1712345678901.25, 0.001, "surface_z_long_offset"),
        volumePicture(0, 0, 1, "volume_0"),
        volumePicture(1.7e9, 1e9, 0.0003, "volume_1.7e9"),
    };
    for (const QImage& img : pictures) {
        SCOPED_TRACE(&img - pictures);
        EXPECT_EQ(blueTextOffThePlot(img), 0);
        EXPECT_EQ(darkAtTheRightEdge(img), 0);
    }
}

}  // namespace
