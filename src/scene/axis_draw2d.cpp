// The 2-D axis frame: rectangle, ticks, numbers and titles.
#include <GL/gl.h>

#include <algorithm>
#include <string>

#include "state/globals.h"
#include "scene/axis.h"
#include "scene/axis_draw_state.h"
#include "scene/camera.h"
#include "scene/frame2d_labels.h"
#include "scene/gltext.h"
#include "scene/label_fit.h"
#include "scene/light.h"
#include "scene/scene_scale.h"

using axisdraw::sceneX;
using axisdraw::sceneY;

namespace {

// The ticks the frame can number, as many as it draws.
long drawnCount(const labels::Ticks& t) { return std::clamp(t.count, 0L, Cls3::kMaxLabels + 1); }

}  // namespace

frame2d::Labels Cls3::Labels2D(double MinX, double MaxX, double MinY, double MaxY) const {
    // Without a camera the picture's pixels are unknown: the numbers then
    // take the first step, as if there were room for any.
    frame2d::View view{MinX, MaxX, MinY, MaxY, usableScale(gSceneScaleX), usableScale(gSceneScaleY),
                       labels::kNoLimit, labels::kNoLimit};
    view.left = sceneX(MinX);
    if (gCamera) {
        gCamera->PixelsPerUnit(view.pixelsX, view.pixelsY);
        view.leftRoom = PictureScale(*gCamera, labels::ScaleSource::FrameLeftPixels, view.left);
    }
    return frame2d::Plan(view, TitleX, TitleY, BitmapTextExtent());
}

void Cls3::Draw2DFrame(double MinX, double MaxX, double MinY, double MaxY, double MinZ) const {
    // On the frame's own bounds: an empty vertical range measures from 0.
    {
        double step = 0, lower = 0, upper = 0;
        long k = 0;
        Coord(MinY, MaxY, step, lower, upper, k);
    }
    const frame2d::Labels plan = Labels2D(MinX, MaxX, MinY, MaxY);
    for (const labels::Decision& d : plan.decisions) RecordLabelDecision(d);
    const labels::AxisLabels& lx = plan.x;
    const labels::AxisLabels& ly = plan.y;

    glDisable(GL_LIGHTING);

    const double depth = MinZ - gSceneCenterZ;  // the depth is not scaled
    glLineWidth(1);
    glColor3d(0, 0, 0);
    glBegin(GL_LINES);
    for (long i = 0; i < drawnCount(lx.ticks); ++i) {
        glVertex3d(sceneX(lx.ticks.at(i)), sceneY(MinY), depth);
        glVertex3d(sceneX(lx.ticks.at(i)), sceneY(MinY, -frame2d::kTickLength), depth);
    }
    for (long j = 0; j < drawnCount(ly.ticks); ++j) {
        glVertex3d(sceneX(MinX), sceneY(ly.ticks.at(j)), depth);
        glVertex3d(sceneX(MinX, -frame2d::kTickLength), sceneY(ly.ticks.at(j)), depth);
    }
    glEnd();

    glLineWidth(static_cast<GLfloat>(std::clamp(AxisWidth, 1L, 100L)));
    axisdraw::colour(AxisColor);
    glBegin(GL_LINES);
    const auto v = [depth](double x, double y) { glVertex3d(sceneX(x), sceneY(y), depth); };
    v(MinX, MinY), v(MaxX, MinY);  // bottom
    v(MinX, MinY), v(MinX, MaxY);  // left
    v(MaxX, MaxY), v(MaxX, MinY);  // right
    v(MaxX, MaxY), v(MinX, MaxY);  // top
    glEnd();

    // Bitmap texts take data order: depth, then scene x, then scene y; they
    // are centred and aligned in pixels.
    const labels::TextExtent text = BitmapTextExtent();
    for (long i = 0; i < drawnCount(lx.ticks); ++i)
        DrawBitmapTextMoved(depth, sceneX(lx.ticks.at(i)), sceneY(MinY, -frame2d::kLabelRow),
                            -std::round(lx.widths[static_cast<size_t>(i)] / 2), -plan.numbersXDown,
                            lx.texts[static_cast<size_t>(i)]);
    const double yLabelsX = sceneX(MinX, -frame2d::kTickLength);
    for (long j = 0; j < drawnCount(ly.ticks); ++j) {
        const auto k = static_cast<size_t>(j);
        DrawBitmapTextMoved(depth, yLabelsX, sceneY(ly.ticks.at(j)), -(ly.widths[k] + frame2d::kEdgeGap), 0,
                            ly.texts[k]);
    }
    // Each offset once at its axis end: the x offset at the right end of the
    // title row (or the row below), the y offset above the numbers (inside
    // the picture).
    const double titleRow = sceneY(MinY, -frame2d::kTitleRow);
    if (!lx.offset.text.empty())
        DrawBitmapTextMoved(depth, sceneX(MaxX), titleRow, -lx.offsetWidth, -(plan.titleXDown + plan.offsetXBelow),
                            lx.offset.text);
    if (!ly.offset.text.empty())
        DrawBitmapTextMoved(depth, yLabelsX, sceneY(MaxY), plan.offsetYRight - (ly.offsetWidth + frame2d::kEdgeGap),
                            text.height() + frame2d::kStackGap, ly.offset.text);
    DrawBitmapTextMoved(depth, sceneX(MinX + (MaxX - MinX) / 2), titleRow, 0, -plan.titleXDown, TitleX);
    DrawBitmapTextMoved(depth, sceneX(MinX, -frame2d::kTitleYPlace), sceneY(MinY + (MaxY - MinY) / 2),
                        -plan.titleYLeft, 0, TitleY);

    RestoreLighting();
}
