// The 3-D axis frame: the panel box and the axis-line style.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <string>

#include "state/globals.h"
#include "scene/axis.h"
#include "scene/axis_draw_state.h"
#include "scene/box_labels.h"
#include "scene/gltext.h"
#include "scene/light.h"
#include "scene/scene_scale.h"

using axisdraw::colour;
using axisdraw::sceneX;
using axisdraw::sceneY;
using axisdraw::sceneZ;

namespace {

constexpr long kTextColour = 0xFF0000;   // blue
constexpr double kCharWidth = 1 / 3.9;   // the titles' estimated width of one character, scene units
constexpr double kTick = box3d::kTickLength;

using Rotation = std::array<double, 4>;

// A count the frame can divide an axis into and number; other counts give
// that axis no grid lines, ticks or numbers.
bool usableCount(long n) { return n >= 1 && n <= Cls3::kMaxLabels; }

double textWidth(const std::string& t) { return static_cast<double>(t.size()) * kCharWidth; }

void vertex(double x, double y, double z) { glVertex3d(sceneX(x), sceneY(y), sceneZ(z)); }

void quad(long c, double nx, double ny, double nz, const std::array<std::array<double, 3>, 4>& corners) {
    colour(c);
    glBegin(GL_QUADS);
    glNormal3d(nx, ny, nz);
    for (const auto& p : corners) vertex(p[0], p[1], p[2]);
    glEnd();
}

// One batch of grid segments: for i = 0..count, from(i) to to(i).
template <class From, class To>
void gridFamily(bool show, long c, long count, From&& from, To&& to) {
    if (!show || !usableCount(count)) return;
    colour(c);
    glBegin(GL_LINES);
    for (long i = 0; i <= count; ++i) {
        const auto a = from(i);
        const auto b = to(i);
        vertex(a[0], a[1], a[2]);
        vertex(b[0], b[1], b[2]);
    }
    glEnd();
}

void segment(double x0, double y0, double z0, double x1, double y1, double z1) {
    glBegin(GL_LINES);
    vertex(x0, y0, z0);
    vertex(x1, y1, z1);
    glEnd();
}

}  // namespace

void Cls3::DrawPanelBox(double MinX, double MaxX, double MinY, double MaxY, double MinZ, double MaxZ) const {
    // Interval sizes in data units: data x runs along scene Z, data y along
    // scene X, data z along scene Y.
    const bool nx = usableCount(LabelNumX), ny = usableCount(LabelNumY), nz = usableCount(LabelNumZ);
    const double dx = nx ? (MaxZ - MinZ) / LabelNumX : 0;
    const double dy = ny ? (MaxX - MinX) / LabelNumY : 0;
    const double dz = nz ? (MaxY - MinY) / LabelNumZ : 0;
    const auto xi = [&](long i) { return MinX + i * dy; };
    const auto yi = [&](long i) { return MinY + i * dz; };
    const auto zi = [&](long i) { return MinZ + i * dx; };

    // Back panels; lit, their colour reaching the surface through the colour
    // material the graphs leave enabled. The normals point into the box.
    if (ShowYZPanel)
        quad(YZPanelColor, 0, 0, 1, {{{MinX, MinY, MinZ}, {MaxX, MinY, MinZ}, {MaxX, MaxY, MinZ}, {MinX, MaxY, MinZ}}});
    if (ShowXZPanel)
        quad(XZPanelColor, 1, 0, 0, {{{MinX, MinY, MinZ}, {MinX, MaxY, MinZ}, {MinX, MaxY, MaxZ}, {MinX, MinY, MaxZ}}});
    if (ShowXYPanel)
        quad(XYPanelColor, 0, 1, 0, {{{MinX, MinY, MinZ}, {MinX, MinY, MaxZ}, {MaxX, MinY, MaxZ}, {MaxX, MinY, MinZ}}});

    glDisable(GL_LIGHTING);
    axisdraw::lineSmoothingOn();
    glLineWidth(1);

    using P = std::array<double, 3>;
    gridFamily(ShowYZYGrid, YZGridColor, LabelNumY, [&](long i) { return P{xi(i), MinY, MinZ}; },
               [&](long i) { return P{xi(i), MaxY, MinZ}; });
    gridFamily(ShowYZZGrid, YZGridColor, LabelNumZ, [&](long i) { return P{MinX, yi(i), MinZ}; },
               [&](long i) { return P{MaxX, yi(i), MinZ}; });
    gridFamily(ShowXZXGrid, XZGridColor, LabelNumX, [&](long i) { return P{MinX, MinY, zi(i)}; },
               [&](long i) { return P{MinX, MaxY, zi(i)}; });
    gridFamily(ShowXZZGrid, XZGridColor, LabelNumZ, [&](long i) { return P{MinX, yi(i), MinZ}; },
               [&](long i) { return P{MinX, yi(i), MaxZ}; });
    gridFamily(ShowXYXGrid, XYGridColor, LabelNumX, [&](long i) { return P{MinX, MinY, zi(i)}; },
               [&](long i) { return P{MaxX, MinY, zi(i)}; });
    gridFamily(ShowXYYGrid, XYGridColor, LabelNumY, [&](long i) { return P{xi(i), MinY, MinZ}; },
               [&](long i) { return P{xi(i), MinY, MaxZ}; });

    // The free edges of the three panels, where the numbers go.
    glColor3d(0, 0, 0);
    segment(MinX, MinY, MaxZ, MaxX, MinY, MaxZ);  // data y
    segment(MinX, MinY, MaxZ, MinX, MaxY, MaxZ);  // data z
    segment(MaxX, MinY, MinZ, MaxX, MinY, MaxZ);  // data x

    const long kx = nx ? LabelNumX : -1, ky = ny ? LabelNumY : -1, kz = nz ? LabelNumZ : -1;
    glBegin(GL_LINES);
    for (long i = 0; i <= kx; ++i) {
        vertex(MaxX, MinY, zi(i));
        glVertex3d(sceneX(MaxX), sceneY(MinY, -kTick), sceneZ(zi(i)));
    }
    for (long i = 0; i <= ky; ++i) {
        vertex(xi(i), MinY, MaxZ);
        glVertex3d(sceneX(xi(i)), sceneY(MinY, -kTick), sceneZ(MaxZ));
    }
    for (long i = 0; i <= kz; ++i) {
        vertex(MinX, yi(i), MaxZ);
        glVertex3d(sceneX(MinX, -kTick), sceneY(yi(i)), sceneZ(MaxZ));
    }
    glEnd();

    axisdraw::lineSmoothingOff();

    // The numbers: each data axis' values, every interval's where they fit.
    // Those of data x and y run away from their tick (so the two rows run
    // apart from the corner where they meet), those of data z end left of the
    // edge; an offset they are written from goes once at the axis end.
    const labels::TextExtent numbers = OutlineTextExtent(gOutlineFont);
    // The titles' widths as drawn, and how far the middle of each lies from
    // its edge's (the offset text goes centred under the title).
    const double titleXWidth = OutlineTextExtent(gOutlineFontBold).width(TitleX);
    const double titleYWidth = OutlineTextExtent(gOutlineFontBold).width(TitleY);
    const labels::AxisLabels lx = box3d::PlanAlongEdge({MinZ, MaxZ, kx, usableScale(gSceneScaleZ)}, numbers,
                                                       textWidth(TitleX) / 2 - 0.5 - titleXWidth / 2);
    const labels::AxisLabels ly = box3d::PlanAlongEdge({MinX, MaxX, ky, usableScale(gSceneScaleX)}, numbers,
                                                       titleYWidth / 2 - textWidth(TitleY) / 2 - 1.0);
    const labels::AxisLabels lz = box3d::PlanStacked({MinY, MaxY, kz, usableScale(gSceneScaleY)}, numbers);
    const auto count = [](const labels::AxisLabels& l) { return std::min(l.ticks.count, kMaxLabels + 1); };
    const auto width = [](const labels::AxisLabels& l, long i) { return l.widths[static_cast<size_t>(i)]; };
    const auto text = [](const labels::AxisLabels& l, long i) -> const std::string& {
        return l.texts[static_cast<size_t>(i)];
    };

    const Rotation flat{0, 0, 1, 0}, downward{-90, 0, 0, 1}, alongX{90, 0, 1, 0};
    const double front = sceneZ(MaxZ);
    for (long i = 0; i < count(ly); ++i)
        DrawOutlineText(gOutlineFont, text(ly, i), sceneX(ly.ticks.at(i), -(width(ly, i) + box3d::kTickGap)),
                        sceneY(MinY, -box3d::kNumberRow), front, flat, kTextColour);
    {
        const double w = textWidth(TitleY);
        const double x = ((sceneX(MaxX) - sceneX(MinX)) - w) / 2 + sceneX(MinX, -1.0);
        DrawOutlineText(gOutlineFontBold, TitleY, x, sceneY(MinY, -box3d::kTitleRow), front, flat, kTextColour);
        // The offset once, centred under the title.
        if (!ly.offset.text.empty())
            DrawOutlineText(gOutlineFont, ly.offset.text, x + (titleYWidth - ly.offsetWidth) / 2,
                            sceneY(MinY, -box3d::kOffsetRow), front, flat, kTextColour);
    }
    // Left edge of the widest data-z number, for the Z title beside them;
    // without numbers, that of an empty one, so the title keeps its place
    // beside the edge. Places are taken relative to the centre before the
    // texts' own widths are added, so that they keep their detail beside
    // far-off data.
    const double numbersRight = box3d::kTickLength + box3d::kEdgeGap;
    double left = sceneX(MinX, -1.0);
    for (long i = 0; i < count(lz); ++i) {
        const double x = sceneX(MinX, -(numbersRight + width(lz, i)));
        DrawOutlineText(gOutlineFont, text(lz, i), x, sceneY(lz.ticks.at(i)), front, flat, kTextColour);
        left = i == 0 ? x : std::min(left, x);
    }
    // The offset above them, out of the title's way, and within the room the
    // title takes.
    if (!lz.offset.text.empty())
        DrawOutlineText(gOutlineFont, lz.offset.text,
                        sceneX(MinX, -(numbersRight + std::min(lz.offsetWidth, box3d::kOffsetRoom))),
                        sceneY(MaxY, numbers.height() + box3d::kStackGap), front, flat, kTextColour);
    {
        const double w = textWidth(TitleZ);
        const double s = ((MaxY - MinY) / usableScale(gSceneScaleY) - w) / 2;
        DrawOutlineText(gOutlineFontBold, TitleZ, left - box3d::kZTitleGap, sceneY(MinY, s + w), front, downward,
                        kTextColour);
    }
    // Data-x numbers run toward smaller scene Z from their tick.
    for (long i = 0; i < count(lx); ++i)
        DrawOutlineText(gOutlineFont, text(lx, i), sceneX(MaxX), sceneY(MinY, -box3d::kNumberRow),
                        sceneZ(lx.ticks.at(i), -box3d::kTickGap), alongX, kTextColour);
    {
        const double w = textWidth(TitleX);
        const double s = ((MaxZ - MinZ) / usableScale(gSceneScaleZ) - w) / 2;
        DrawOutlineText(gOutlineFontBold, TitleX, sceneX(MaxX), sceneY(MinY, -box3d::kTitleRow),
                        sceneZ(MinZ, s + w - 0.5), alongX, kTextColour);
        if (!lx.offset.text.empty())
            DrawOutlineText(gOutlineFont, lx.offset.text, sceneX(MaxX), sceneY(MinY, -box3d::kOffsetRow),
                            sceneZ(MinZ, s + w - 0.5 - (titleXWidth - lx.offsetWidth) / 2), alongX, kTextColour);
    }
    RestoreLighting();
}

void Cls3::DrawAxisLines(double MinX, double MaxX, double MinY, double MaxY, double MinZ, double MaxZ) const {
    axisdraw::lineSmoothingOn();
    glDisable(GL_LIGHTING);
    // Stretch the bounds to contain the data origin.
    for (double* lo : {&MinX, &MinY, &MinZ})
        if (*lo > 0) *lo = 0;
    for (double* hi : {&MaxX, &MaxY, &MaxZ})
        if (*hi < 0) *hi = 0;
    glColor3d(0, 0, 1);
    glLineWidth(1);
    // Through the origin, 2 data units beyond the bounds.
    glBegin(GL_LINES);
    glVertex3d(sceneX(0), sceneY(0), sceneZ(MinZ - 2));
    glVertex3d(sceneX(0), sceneY(0), sceneZ(MaxZ + 2));
    glEnd();
    glBegin(GL_LINES);
    glVertex3d(sceneX(0), sceneY(MinY - 2), sceneZ(0));
    glVertex3d(sceneX(0), sceneY(MaxY + 2), sceneZ(0));
    glEnd();
    glBegin(GL_LINES);
    glVertex3d(sceneX(MinX - 2), sceneY(0), sceneZ(0));
    glVertex3d(sceneX(MaxX + 2), sceneY(0), sceneZ(0));
    glEnd();
    axisdraw::lineSmoothingOff();
    RestoreLighting();

    // Red cones at the positive ends; a cylinder with no top radius points
    // along its local +Z.
    glColor3d(1, 0, 0);
    struct Cone { double x, y, z, angle, ax, ay, az; };
    const Cone cones[3] = {
        {sceneX(0), sceneY(0), sceneZ(MaxZ + 2), 0, 0, 0, 0},
        {sceneX(MaxX + 2), sceneY(0), sceneZ(0), 90, 0, 1, 0},
        {sceneX(0), sceneY(MaxY + 2), sceneZ(0), -90, 1, 0, 0},
    };
    for (const Cone& c : cones) {
        GLUquadric* q = gluNewQuadric();
        if (!q) continue;
        glPushMatrix();
        glTranslated(c.x, c.y, c.z);
        if (c.angle != 0) glRotated(c.angle, c.ax, c.ay, c.az);
        gluCylinder(q, 0.2, 0, 0.5, 16, 16);
        glPopMatrix();
        gluDeleteQuadric(q);
    }
}
