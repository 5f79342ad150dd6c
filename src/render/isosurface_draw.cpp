#include "render/isosurface_draw.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include "state/globals.h"
#include "graph/graph.h"
#include "render/isosurface.h"
#include "render/slice_plane.h"
#include "scene/gl_guards.h"
#include "scene/scene_scale.h"

namespace {

// The grid's positions in scene units, still in data order (x, y, z along
// scene Z, X, Y). The extractor stores its vertices as floats: taken relative
// to the scene's centre they keep their detail at any distance of the data
// from zero (a float's step at 1.7e9 is 128). The values stay as they are:
// the extractor works on each value less the level, in doubles.
void toSceneUnits(IsoGrid& grid) {
    const double sx = usableScale(gSceneScaleX), sy = usableScale(gSceneScaleY), sz = usableScale(gSceneScaleZ);
    for (std::size_t at = 0; at < grid.nodes(); ++at) {
        grid.X[at] = grid.X[at] / sz - gSceneCenterZ;
        grid.Y[at] = grid.Y[at] / sx - gSceneCenterX;
        grid.Z[at] = grid.Z[at] / sy - gSceneCenterY;
    }
}

void drawSceneIsoSurface(const IsoGrid& scene, double level, std::string& colorName, double vmin, double vmax) {
    const Rgb c = isoSurface::MapValueToColor(colorName, level, vmin, vmax - vmin);
    // The triangles are made before anything is sent, so no error can leave a
    // begin open; the buffer is kept for the next surface.
    static std::vector<IsoTriangle> triangles;
    triangles.clear();
    ExtractIsoSurface(scene, level, triangles);

    MatrixGuard matrix;
    glColor3d(c.r, c.g, c.b);
    if (triangles.empty()) return;
    glBegin(GL_TRIANGLES);
    for (const IsoTriangle& t : triangles)
        for (const IsoVertex& v : t.v) {
            glNormal3d(v.n[1], v.n[2], v.n[0]);
            glVertex3d(v.p[1], v.p[2], v.p[0]);
        }
    glEnd();
}

}  // namespace

void DrawIsoSurface(const IsoGrid& grid, double level, std::string& colorName, double vmin, double vmax) {
    IsoGrid scene = grid;
    toSceneUnits(scene);
    drawSceneIsoSurface(scene, level, colorName, vmin, vmax);
}

void DrawGraphIsoSurfaces(Cls9& g) {
    const long levels = std::min(g.IsoSurfaceNum, g.IsoSurValue.upper());
    if (levels < 1 || !VolumeStepsUsable(g)) return;
    // One copy of the graph's grids serves every level.
    IsoGrid grid;
    grid.resize(g.StepU, g.StepV, g.StepH);
    for (long i = 0; i <= g.StepU; ++i)
        for (long j = 0; j <= g.StepV; ++j)
            for (long k = 0; k <= g.StepH; ++k) {
                const std::size_t at = grid.at(i, j, k);
                grid.X[at] = g.Reg4DX(i, j, k);
                grid.Y[at] = g.Reg4DY(i, j, k);
                grid.Z[at] = g.Reg4DZ(i, j, k);
                grid.W[at] = g.Reg4DV(i, j, k);
            }
    toSceneUnits(grid);
    for (long n = 1; n <= levels; ++n) drawSceneIsoSurface(grid, g.IsoSurValue(n), g.ColorName, g.MinW, g.MaxW);
}
