/*
 * Finds the extent of the shared data set and turns its coordinates into scene units. GetBox
 * widens ranges over the arrays that the current DataDim uses, working on local copies and writing
 * the box back only at the end. Normalize calls GetBox, throws if an array is shorter than its
 * counts, picks scene scales from the global axis scale mode, stores them in the global scene
 * scales and divides the coordinates by them. dataSet creates the shared ClsData on its first
 * call.
 */
#include "scene/data_set.h"

#include <memory>

#include "state/globals.h"
#include "scene/scene_scale.h"
#include "state/value_range.h"

namespace {

// What a bound that no value reached shows (value_range.h).
constexpr double kBoxEmpty = 1e10;
constexpr double kEmptyMin = kEmptyRangeMin, kEmptyMax = kEmptyRangeMax;

// Whether the array holds the elements 0..n-1 on each axis that a loop over
// the counts visits (a count of 0 or less visits nothing).
template <std::size_t R, class... N>
bool covers(const DynArray<double, R>& a, N... counts) {
    const long n[] = {static_cast<long>(counts)...};
    // Any count of 0 or less means the loops run no iterations, so any array passes.
    for (long c : n)
        if (c <= 0) return true;
    for (std::size_t d = 0; d < R; ++d)
        if (a.upper(d) < n[d] - 1) return false;
    return true;
}

void require(bool ok) {
    if (!ok) throwSubscriptOutOfRange();
}

struct Factors {
    double x, y, z;
};

// The scene scales of a box of ranges dx, dy, dz; false for a mode or kind
// that computes none.
bool scaleFactors(long dim, double dx, double dy, double dz, Factors& f) {
    // Only DataDim 0, 1 and 2 get factors.
    if (dim < 0 || dim > 2) return false;
    const double rx = gAxisRatioX, ry = gAxisRatioY, rz = gAxisRatioZ;
    switch (gAxisScaleMode) {
    case 1:
        // Each axis is scaled by its own range: a range of 50 gives a scale of 5.
        f = {dx / 10, dy / 10, dz / 10};
        break;
    case 2: {
        // The largest of the three ranges scales every axis alike.
        double m = dx;
        if (dy > m) m = dy;
        if (dz > m) m = dz;
        f = {m / 10, m / 10, m / 10};
        break;
    }
    case 3: {
        // r is the largest range per ratio. With dx 20, dy 10, rx 2 and ry 1, r is 10, so x is 1
        // and y is 2.
        double r = dx / rx;
        if (dy / ry > r) r = dy / ry;
        if (dim == 2 && dz / rz > r) r = dz / rz;
        const double x = r / 10;
        f = {x, rx * x / ry, dim == 2 ? rx * x / rz : dz / 10 / rz};
        break;
    }
    default:
        return false;
    }
    // DataDim 0 holds curves, whose z scale is forced to 1.
    if (dim == 0) f.z = 1;
    // A flat axis or a zero ratio: the scene's fallback.
    f = {finiteScale(f.x, dx / 10), finiteScale(f.y, dy / 10), finiteScale(f.z, dz / 10)};
    return true;
}

}  // namespace

ClsData& dataSet() {
    // Created on the first call; every later call returns the same object.
    if (!gDataSet) gDataSet = std::make_shared<ClsData>();
    return *gDataSet;
}

void ClsData::GetBox() {
    // Worked on copies: an array too short for its count throws before the
    // box changes.
    double x0 = kEmptyMin, x1 = kEmptyMax, y0 = kEmptyMin, y1 = kEmptyMax, z0 = kEmptyMin, z1 = kEmptyMax;
    // The C and V ranges keep their stored values unless the chosen DataDim scans them.
    double c0 = MinC, c1 = MaxC, v0 = MInv, v1 = MaxV;
    switch (DataDim) {
    case 0:
        for (long i = 0; i < points; ++i) {
            widenRange(Irreg3DX(i), x0, x1);
            widenRange(Irreg3DY(i), y0, y1);
            widenRange(Irreg3DZ(i), z0, z1);
        }
        for (long j = 0; j < StepsX; ++j) {
            // DataDim 0 reads only row 0 of the regular arrays.
            widenRange(Reg3DX(0, j), x0, x1);
            widenRange(Reg3DY(0, j), y0, y1);
            widenRange(Reg3DZ(0, j), z0, z1);
        }
        break;
    case 1:
        c0 = kEmptyMin;
        c1 = kEmptyMax;
        for (long i = 0; i < points; ++i) {
            widenRange(Irreg3DX(i), x0, x1);
            widenRange(Irreg3DY(i), y0, y1);
            widenRange(Irreg3DZ(i), z0, z1);
            widenRange(Irreg3DC(i), c0, c1);
        }
        for (long j = 0; j < StepsX; ++j)
            for (long k = 0; k < StepsY; ++k) {
                widenRange(Reg3DX(j, k), x0, x1);
                widenRange(Reg3DY(j, k), y0, y1);
                widenRange(Reg3DZ(j, k), z0, z1);
            }
        break;
    case 2:
        // 4-D data is boxed only for DataType 1; otherwise the box is left as it was.
        if (DataType != 1) return;
        v0 = kEmptyMin;
        v1 = kEmptyMax;
        for (long i = 0; i < StepsX; ++i)
            for (long j = 0; j < StepsY; ++j)
                for (long k = 0; k < StepsZ; ++k) {
                    widenRange(Reg4DX(i, j, k), x0, x1);
                    widenRange(Reg4DY(i, j, k), y0, y1);
                    widenRange(Reg4DZ(i, j, k), z0, z1);
                    widenRange(Reg4DV(i, j, k), v0, v1);
                }
        break;
    default:
        return;
    }
    // A bound that no value reached comes out as 1e10 for Min and -1e10 for Max, so Min > Max,
    // which Normalize tests.
    const auto lo = [](double v) { return lowerOr(v, kBoxEmpty); };
    const auto hi = [](double v) { return upperOr(v, -kBoxEmpty); };
    MinX = lo(x0), MaxX = hi(x1), MinY = lo(y0), MaxY = hi(y1), MinZ = lo(z0), MaxZ = hi(z1);
    MinC = lo(c0), MaxC = hi(c1), MInv = lo(v0), MaxV = hi(v1);
}

void ClsData::Normalize() {
    GetBox();
    // Nothing was found: no scale to give and nothing to divide.
    if (MinX > MaxX || MinY > MaxY || MinZ > MaxZ) return;

    // Scattered points are divided only for DataType 2, although GetBox scans them for any type.
    const bool scattered = (DataDim == 0 || DataDim == 1) && DataType == 2;
    // Every check runs before any division, so a throw leaves no array half divided.
    require(!scattered || (covers(Irreg3DX, points) && covers(Irreg3DY, points) && covers(Irreg3DZ, points)));
    if (DataDim == 0)
        require(covers(Reg3DX, 1, StepsX) && covers(Reg3DY, 1, StepsX) && covers(Reg3DZ, 1, StepsX));
    if (DataDim == 1)
        require(covers(Reg3DX, StepsX, StepsY) && covers(Reg3DY, StepsX, StepsY) && covers(Reg3DZ, StepsX, StepsY));
    if (DataDim == 2)
        require(covers(Reg4DX, StepsX, StepsY, StepsZ) && covers(Reg4DY, StepsX, StepsY, StepsZ) &&
                covers(Reg4DZ, StepsX, StepsY, StepsZ));

    Factors f{};
    // When no factors come back, the scene scales already stored stay in force.
    if (scaleFactors(DataDim, MaxX - MinX, MaxY - MinY, MaxZ - MinZ, f)) {
        gSceneScaleX = f.x;
        gSceneScaleY = f.y;
        gSceneScaleZ = f.z;
    }
    const double sx = usableScale(gSceneScaleX), sy = usableScale(gSceneScaleY), sz = usableScale(gSceneScaleZ);

    if (scattered)
        for (long i = 0; i < points; ++i) {
            Irreg3DX(i) /= sx;
            Irreg3DY(i) /= sy;
            Irreg3DZ(i) /= sz;
        }
    switch (DataDim) {
    case 0:
        for (long j = 0; j < StepsX; ++j) {
            Reg3DX(0, j) /= sx;
            Reg3DY(0, j) /= sy;
            // Curves are flattened onto z 0 instead of being divided.
            Reg3DZ(0, j) = 0;
        }
        break;
    case 1:
        for (long j = 0; j < StepsX; ++j)
            for (long k = 0; k < StepsY; ++k) {
                Reg3DX(j, k) /= sx;
                Reg3DY(j, k) /= sy;
                Reg3DZ(j, k) /= sz;
            }
        break;
    case 2:
        for (long i = 0; i < StepsX; ++i)
            for (long j = 0; j < StepsY; ++j)
                for (long k = 0; k < StepsZ; ++k) {
                    // Reg4DV is not divided and keeps its data units.
                    Reg4DX(i, j, k) /= sx;
                    Reg4DY(i, j, k) /= sy;
                    Reg4DZ(i, j, k) /= sz;
                }
        break;
    default:
        break;
    }
}

void ClsData::GetData() {
    GetBox();
    // Normalize calls GetBox itself, so the box is computed twice.
    Normalize();
}

void ClsData::RedimData() {
    // Only the 4-D arrays are redimensioned: the irregular ones to points, the regular ones to the
    // three step counts.
    for (auto* a : {&Irreg4DX, &Irreg4DY, &Irreg4DZ, &Irreg4DV}) a->ReDim(points);
    for (auto* a : {&Reg4DX, &Reg4DY, &Reg4DZ, &Reg4DV}) a->ReDim(StepsX, StepsY, StepsZ);
}
