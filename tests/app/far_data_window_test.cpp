// Data far from zero in the real main window: a 2-D curve with its scatter
// points, a surface with its data points, floor map and contours, and a 4-D
// grid with slices, isosurfaces and data points, each moved along every axis
// by 2e7, 1.7e9 and 1.7e12, look as the same data at zero, zoomed to fit. The
// axis frame, whose numbers change with the data, is hidden, and the surface's
// legend of heights is left out of the comparison.
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "scene/axis.h"
#include "support/gl_offscreen.h"
#include "support/pictures.h"
#include "window_fixture.h"

namespace {

// Each offset with the pixels its picture may differ in. At 1.7e12 a double's
// step is a ten-thousandth of a scene unit: an edge that passes that close to
// a pixel's centre may cover it at one offset and not at the other.
struct Offset {
    double value;
    long allowed;
};
constexpr Offset kOffsets[] = {{2e7, 0}, {1.7e9, 0}, {1.7e12, 40}};

// Pixels, left of the given fraction of the width, whose channels differ by
// more than the rounding of a line's edge between the two pictures.
long differingLeftOf(const QImage& a, const QImage& b, double fraction) {
    if (a.size() != b.size()) return static_cast<long>(a.width()) * a.height();
    long n = 0;
    const int right = static_cast<int>(a.width() * fraction);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < right; ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            n += d > 8;
        }
    return n;
}

class FarDataWindow : public WindowTest {
public:
    // 20 points y = 2x + 1 as a scatter of solid circles and as the line.
    void curveDocument(double offset) { lineWithPointsDocument(offset, offset); }

    // The builders' sample surface with its data points, floor map and contours.
    void surfaceDocument(double offset) {
        w->mnuFileNew3D();
        auto g = testsupport::makeSurfaceGraph(30);
        for (long i = 0; i <= g->StepU; ++i)
            for (long j = 0; j <= g->StepV; ++j) {
                auto p = g->VertTab3D(i, j);
                p->X += offset, p->Y += offset, p->Z += offset;
                g->Reg3DC(i, j) += offset;
            }
        for (long k = 0; k < g->PntNum(); ++k) g->PntX(k) += offset, g->PntY(k) += offset, g->PntZ(k) += offset;
        show(g);
    }

    // Value x + y + z on 11 nodes per axis (positions moved, values not): a
    // slice per family with contour lines, two isosurfaces and data points.
    void volumeDocument(double offset) {
        w->mnuFileNew4D();
        auto g = testsupport::makeVolumeGraph(10, 8);
        g->ColorName = "Rainbow";
        g->FillStyle = 5;
        g->Material = 4;
        for (long i = 0; i <= 10; ++i)
            for (long j = 0; j <= 10; ++j)
                for (long k = 0; k <= 10; ++k) {
                    g->Reg4DX(i, j, k) += offset;
                    g->Reg4DY(i, j, k) += offset;
                    g->Reg4DZ(i, j, k) += offset;
                }
        for (long t = 0; t < g->PntNum(); ++t) g->PntX(t) += offset, g->PntY(t) += offset, g->PntZ(t) += offset;
        testsupport::addSlicePerFamily(*g, offset + 2, 11, 2, 0x404040);
        g->IsoSurfaceNum = 2;
        g->IsoSurValue(1) = 22;
        g->IsoSurValue(2) = 26;
        show(g);
    }

protected:
    void show(const std::shared_ptr<Cls9>& g) {
        g->ID = ++gGraphCounter;
        gGraphs->FunSurfs.Add(g, Cls8::KeyOf(g->ID));
        gScene->FunSurfs.Add(g, Cls8::KeyOf(g->ID));
        w->addGraphLine(g->NameS);
    }

    // A new document of the data at the offset, without its axis frame,
    // zoomed to fit as a fit leaves it.
    QImage pictureAt(void (FarDataWindow::*build)(double), double offset) {
        boxes.queue({platform::MsgResult::No});  // the graphs before are not kept
        (this->*build)(offset);
        gAxis->Show = false;
        w->mnuViewFit_Click();
        return picture();
    }

    void expectSamePictures(const char* name, void (FarDataWindow::*build)(double), double fraction) {
        const QImage atZero = pictureAt(build, 0);
        savePicture(atZero, std::string("far_data_") + name + "_0");
        ASSERT_GT(testsupport::countNonWhite(atZero), 1000) << "nothing drawn";
        for (const Offset& offset : kOffsets) {
            SCOPED_TRACE(offset.value);
            const QImage far = pictureAt(build, offset.value);
            char suffix[16];
            std::snprintf(suffix, sizeof suffix, "_%g", offset.value);
            savePicture(far, std::string("far_data_") + name + suffix);
            EXPECT_LE(differingLeftOf(atZero, far, fraction), offset.allowed);
        }
    }
};

TEST_F(FarDataWindow, CurveWithScatterPoints) { expectSamePictures("curve", &FarDataWindow::curveDocument, 1.0); }

TEST_F(FarDataWindow, SurfaceWithDataPointsFloorMapAndContours) {
    expectSamePictures("surface", &FarDataWindow::surfaceDocument, 0.78);
}

TEST_F(FarDataWindow, VolumeWithSlicesIsosurfacesAndDataPoints) {
    expectSamePictures("volume", &FarDataWindow::volumeDocument, 1.0);
}

}  // namespace
