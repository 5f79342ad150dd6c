#pragma once
// A minimum that the Jacobian does not show: where its columns are nearly dependent and the
// second derivatives decide (two equal columns at Jennrich and Sampson's minimum), the residuals'
// projection on the columns' span is not small, yet the point is a minimum.
#include <Eigen/Core>

#include "fitting/solver/descent_walk.h"
#include "fitting/solver/fit_model.h"

namespace solver {

// Whether the residuals (of length `length`) are orthogonal to every column on its own (the
// cosine of r with each column at most sqrt(tol), or its component along the column within
// `resolution`), and the sum of squares rises both ways along the weakest direction of the
// Jacobian by more than `margin`, each point brought back to the valley floor by a Gauss-Newton
// step in the other directions. Costs up to twelve evaluations. A rise both ways at a move of h
// puts a minimum within h of the point: the moves are no longer than the digits a converged fit
// promises.
bool curvedMinimum(FitModel& model, const Linearisation& at, double length, double tol, double resolution,
                   double margin);

}  // namespace solver
