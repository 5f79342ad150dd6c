#pragma once
// Parameters that the Jacobian cannot tell apart, and whose doing that is: the point's (a
// start that leaves a parameter without effect or makes two columns equal, which other
// starting values mend) or the model's and the data's (a parameter the model does not use at
// these data, two that act only together), which no starting value mends.
#include <vector>

#include <Eigen/Core>

#include "fitting/solver/fit_model.h"
#include "fitting/solver/scaled_qr.h"

namespace solver {

// The parameters (0-based) whose columns are zero.
std::vector<int> zeroColumns(const ScaledQR& qr);

// The parameters that the rank-revealing factorisation of the column-scaled Jacobian finds
// spanned by the others (its pivots beyond the rank), in the order of the parameters.
std::vector<int> dependentParameters(const ScaledQR& qr);

// Whether the Jacobian is rank-deficient at every one of a few points spread widely around
// `around` (in size, sign and the ratios of the parameters) and over the data (each parameter a
// location within a variable's range or a width on its scale) where the model has derivatives,
// at least two of them. `around` is the user's starting values, never values the steps ran off
// to: probes scaled by parameters at 1E183 say nothing of the data. Where it is, zeroEverywhere
// gets the parameters whose columns are zero at all of them and at `around`, and dependentAround
// those the others span at `around` (where the model has derivatives there).
bool deficientEverywhere(FitModel& model, const Eigen::VectorXd& around, std::vector<int>& zeroEverywhere,
                         std::vector<int>& dependentAround);

}  // namespace solver
