#pragma once
// The methods' own tests of a small step: a method stops by its test only where its full
// Gauss-Newton step is small against the parameters' own scale (or the sum of squares no longer
// falls), and the residuals are orthogonal to the Jacobian's columns within the tolerance. Taken
// without squaring anything that could overflow or underflow; figures that are not numbers fail
// them. Whether the point is then a minimum is the end gate's to judge (fit_end.h).
#include <Eigen/Core>

namespace solver {

// Whether |D step| <= tol |D x|, with D the lengths of the Jacobian's columns: how far the step
// moves the model, against how far the parameters' whole values move it. A parameter's own
// size sets its scale, so no floor lets a tiny parameter (or one driven towards 0) pass at
// any step; a parameter whose true value is 0 is measured against the others.
bool smallScaledStep(const Eigen::VectorXd& step, const Eigen::VectorXd& x, const Eigen::VectorXd& columnLengths,
                     double tol);

// Whether the residuals (of the given length) are orthogonal to the Jacobian's columns within the
// tolerance: the cosine between them and the columns' span, change / length with change = |J step|
// for the Gauss-Newton step, is at most sqrt(tol) (the relative reduction of the sum of squares
// that step promises is then at most tol). Zero residuals are.
bool orthogonalWithin(double change, double length, double tol);

}  // namespace solver
