#pragma once
// The one model of rounding that the end of a fit is judged by. At a point whose residuals are
// r = f(p) - y, each residual carries the last bits of the value and the datum, eps (|f| + |y|),
// and the rounding that evaluating the model commits, which can be far more (a value that is the
// small difference of large terms, the sine of a large argument). That rounding is measured on
// moves from the point, as the residuals' deviation from the Jacobian's prediction r + J m (which
// curvature adds to, shrinking with the move), and never taken beyond twice the worst case that
// the model gives of it. A sum of squares formed from residuals rounded by d can fall by
// 2 |r| d + d^2 without any real progress: a step counts only where it lowers the sum of squares
// by more than that.
#include <Eigen/Core>

#include "fitting/solver/fit_model.h"

namespace solver {

// The last bit of |v| (the least positive double at 0): the spacing of the doubles at v, away
// from 0.
double lastBit(double v);

// The last bits of the values and the data, eps (|f| + |y|), as one length.
double valueLastBits(const Eigen::VectorXd& values, const Eigen::VectorXd& observed);

// Whether a step (change = |J step|) is within the resolution of the numbers: it moves the model
// by no more than twice the last bits of its values, or each parameter's part of it is within that
// parameter's last bit or moves the model by less than its share of those last bits. A parameter
// whose last bit moves the model far excuses no step of the others.
bool withinResolution(const Eigen::VectorXd& params, const Eigen::VectorXd& step, const Eigen::MatrixXd& jacobian,
                      double change, double lastBits);

// A deviation within this many times the last bits is rounding of the plainest kind: neither the
// model's worst case nor further halvings are needed to believe it.
inline constexpr double kPlainDeviation = 64;

// How many times the rounding a lowering of the sum of squares may be and still count as none:
// the bound 2 |r| d assumes the rounding aligned with the residuals, which it hardly is; twice
// that leaves room for the rounding of the lengths themselves.
inline constexpr double kLoweringFactor = 2;

// What a move from the point did to the sum of squares, and what rounding could have done.
struct Move {
    // Squares, in units of Rounding::unit() squared.
    double lowered = 0;    // |r|^2 - |r'|^2, summed over the residuals that changed
    double threshold = 0;  // what the squared length can fall by without real progress
    // Lengths.
    double deviation = 0;     // |r' - r - J m|: the residuals' departure from the prediction
    double linearChange = 0;  // |J m|: the prediction's own size
    bool lowersBeyond() const { return lowered > threshold; }
    // Whether the prediction held (the deviation at most a quarter of it): the deviation is then
    // rounding, not the curvature of a long move.
    bool linear() const { return deviation <= 0.25 * linearChange; }
    // Whether, the prediction holding, the sum of squares rose by no more than that rounding: a
    // step whose gain is below the rounding of the sum may have been taken right.
    bool risesWithinRounding() const { return linear() && -lowered <= threshold; }
};

class Rounding {
public:
    // At params, whose model values are given.
    Rounding(FitModel& model, const Eigen::VectorXd& params, const Eigen::VectorXd& values,
             const Eigen::VectorXd& observed);

    const Eigen::VectorXd& residuals() const { return residuals_; }
    // A power of two near the residuals, whose square is the unit of a Move's squares: residuals
    // of 1E-200 (or 1E200) have squares beyond a double.
    double unit() const { return unit_; }
    double length() const { return length_; }
    // The last bits of the values and the data (valueLastBits).
    double lastBits() const { return lastBits_; }
    // The resolution of the point as one length of the residuals' kind: per point the last bits of
    // the value and the datum, and half the last bits of the parameters times the Jacobian. No
    // point of doubles lies nearer the minimum than that.
    double resolution(const Eigen::MatrixXd& jacobian) const;
    // The worst case of the model's rounding at the point as one length; infinite where the
    // model gives none. Computed on first use.
    double worstCase();
    // Whether the residuals at another point, trialResiduals, are shorter than these by more than
    // the worst cases of the model's rounding at both points: each computed length lies within its
    // bound of the true one, so the fall is real. False where the model bounds either not at all.
    bool fallsBeyondBounds(const Eigen::VectorXd& point, const Eigen::VectorXd& trialResiduals);

    // A move to the point whose residuals are trialResiduals, which the Jacobian predicts to
    // change them by `predicted` (J m). Only the residuals that changed carry its rounding: their
    // deviation from the prediction (at most twice the worst case where the move lowered the sum
    // of squares beyond the rounding of the sum itself) and their last bits, d; the squared length
    // can fall by kLoweringFactor (2 |r| d + d^2), |r| theirs, without real progress. The lowering
    // is summed from the changed residuals themselves, so that a move that changes a few of them
    // shows what it gains however large the others are. Where the model bounds its rounding by w
    // (worstCase), a fall of the whole length by more than 2 w is real whatever the deviation: each
    // computed length lies within w of the true one.
    Move move(const Eigen::VectorXd& trialResiduals, const Eigen::VectorXd& predicted);
    // Whether the residuals' projection on the Jacobian's columns, change = |J step| for the
    // Gauss-Newton step, is within residuals rounded by d: no more than twice d, or the
    // reduction it promises, change^2, within the rounding 2 |r| d + d^2 of the squared length
    // (as lengths over |r|, which keeps the squares in range).
    bool within(double change, double d) const;

private:
    FitModel& model_;
    const Eigen::VectorXd& params_;
    const Eigen::VectorXd& values_;
    const Eigen::VectorXd& observed_;
    Eigen::VectorXd residuals_;
    double length_, lastBits_, unit_;
    double worst_ = -1;
};

}  // namespace solver
