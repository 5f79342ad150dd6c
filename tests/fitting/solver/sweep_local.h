#pragma once
// Whether a point is a minimum of the sum of squares, in long double, from the point alone: the
// way downhill from it, how stationary it is, and its least curvature.
#include <vector>

#include "long_double_reference.h"

namespace sweep {

using reference::Real;

bool allFinite(const std::vector<Real>& p);

// Downhill from p: Levenberg-Marquardt steps, then the reference's Gauss-Newton to polish, each
// accepted only where the sum of squares falls all along it (looked at on points of the step), so
// it cannot leap over a ridge into another valley the way a long step that merely ends lower can
// (an aliased frequency of a sine). Where the slope vanishes at a saddle (a term whose amplitude
// is 0 leaves its rate free, and the sum of squares falls along a joint move of both), it moves
// off along the direction of negative curvature and goes on: where it ends clearly lower, p was
// no minimum.
std::vector<Real> downhill(const reference::Model& model, const reference::Variables& x, const std::vector<double>& y,
                           std::vector<Real> p);

// The cosine between the residuals and the Jacobian's column space at p: near 0 at a stationary
// point, whatever its sum of squares.
Real stationarity(const reference::Model& model, const reference::Variables& x, const std::vector<double>& y,
                  const std::vector<Real>& p);

// The least eigenvalue of the sum of squares' Hessian at p (central differences of its gradient),
// scaled so that the Jacobian's part has a unit diagonal: clearly below 0 at a saddle, which no
// valid claim of convergence may end at, however small the gradient there. NaN where a column is 0.
Real leastCurvature(const reference::Model& model, const reference::Variables& x, const std::vector<double>& y,
                    const std::vector<Real>& p);

// What downhill from a point finds, and the point's stationarity and least curvature.
struct LocalEnd {
    Real ssr = 0;         // at the point
    Real localSsr = 0;    // downhill from it
    Real localBound = 0;  // the bound of a point of doubles at the minimum downhill finds
    Real cosine = 0, curvature = 0;
    // The residuals' projection on the Jacobian's columns (the cosine times their length), and
    // the resolution of doubles at the point (reference::resolution). A point is flat within
    // rounding where the fall of the sum of squares that the Gauss-Newton step promises (the
    // projection squared) is within four times the rounding of the sum of squares that the
    // resolution of its values makes (2 |residuals| resolution): no step of doubles can show a
    // fall there, however large the cosine.
    Real projection = 0, resolution = 0;
    // Downhill ends below the bound there, and the point is not flat within rounding or is a
    // saddle (least scaled curvature < -1E-6): the point is no minimum.
    bool clearlyLower = false;
    // Downhill ends below the bound there, but from a point flat within rounding and no saddle:
    // it crept along a valley whose fall the point does not show. Proves nothing.
    bool crept = false;
    // Downhill ends within that bound, and the point is flat within rounding and no saddle.
    bool clearlyMinimum = false;
    // By more than 1 % of the sum of squares and 100 times the bound's rounding slack.
    bool gross() const;
    // Downhill's whole fall is within what the resolution makes of the sum of squares at the point
    // (2 |residuals| resolution): a fall that a sum of squares of doubles there may not show.
    bool fallWithinRounding() const;
};

LocalEnd localEnd(const reference::Model& model, const reference::Variables& x, const std::vector<double>& y,
                  const std::vector<Real>& p);

}  // namespace sweep
