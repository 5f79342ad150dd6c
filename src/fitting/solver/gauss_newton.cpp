// Gauss-Newton with step halving: each iteration solves the linearised problem
// min |J dp + r| by column-pivoted QR on unit-scaled columns and halves the step until the
// residual sum of squares falls at a point where the model has a value. It stops by its own test,
// where no step lowers the sum of squares (beyond its rounding), at the limit, or where the model
// has no value; the end gate judges the point.
#include <algorithm>
#include <cmath>
#include <memory>

#include "fitting/solver/convergence_tests.h"
#include "fitting/solver/held_step.h"
#include "fitting/solver/iteration.h"
#include "fitting/solver/rounding.h"
#include "fitting/solver/scaled_qr.h"
#include "fitting/solver/stable_norm.h"

namespace solver {

namespace {

constexpr int kMaxHalvings = 40;

// Whether the step that lowered the length of the residuals from fnorm to s (at lambda times
// the full step, whose projection is change) did so as the linearisation predicts, to a
// quarter at least: progress that rounding alone is unlikely to make.
bool realProgress(double fnorm, double s, double lambda, double change) {
    const double predicted = (2 - lambda) * lambda * (change / fnorm) * change;  // over fnorm
    return (fnorm - s) * ((fnorm + s) / fnorm) >= 0.25 * predicted;
}

}  // namespace

MethodEnd runGaussNewton(FitModel& model, const Eigen::VectorXd& observed, const Eigen::VectorXd& start,
                         const FitOptions& options, int done) {
    const Eigen::Index n = start.size();
    const double tol = methodTolerance(options);

    MethodEnd out(start, done);
    Eigen::VectorXd& x = out.params;
    Workspace ws(observed.size(), n);
    auto& [f, trialValues, jac] = ws;

    for (int iter = done + 1;; ++iter) {
        if (!out.startIteration(iter, options)) return out;
        if (!out.linearise(model, f, jac)) return out;
        const Eigen::VectorXd res = f - observed;
        // Lengths of residual vectors, not sums of squares, which a double may not hold.
        const double fnorm = stableLength(res);
        if (!out.carryOn(fnorm * fnorm, options)) return out;
        if (fnorm == 0) return out.stopWith(StopReason::StepTest, f, jac);

        // Where the Jacobian is rank-deficient the step leaves the parameters beyond its rank where
        // they stand.
        auto qr = std::make_shared<const ScaledQR>(jac);
        double change = 0;
        Eigen::VectorXd step = -qr->solve(res, &change);
        // A parameter that the step moves within its last bit, where that bit moves the model
        // beyond the rounding of its values, stays where it stands: the others step with it held.
        if (qr->fullRank()) holdSubBitParameters(x, f, observed, jac, res, step, change);
        // A step within the resolution of the numbers: nowhere nearer to go.
        if (withinResolution(x, step, jac, change, valueLastBits(f, observed))) {
            out.factors = std::move(qr);
            return out.stopWith(StopReason::NoLowerStep, f, jac);
        }
        const bool orthogonal = orthogonalWithin(change, fnorm, tol);
        // Convergence by the size of the full step or by the predicted reduction, each only
        // where the residuals are orthogonal to the Jacobian within the tolerance as well.
        const bool smallStep = smallScaledStep(step, x, qr->columnNorms(), tol);
        const double predicted = (change / fnorm) * (change / fnorm);
        const Eigen::VectorXd here = x;

        double lambda = 1;
        bool accepted = false;
        double trialNorm = fnorm;
        for (int h = 0; h <= kMaxHalvings; ++h, lambda *= 0.5) {
            const Eigen::VectorXd xt = stepTo(x, lambda * step);
            if (!xt.allFinite() || model.evaluate(xt, trialValues) >= 0) continue;
            const double s = stableLength(trialValues - observed);
            if (s < fnorm || (smallStep && s <= fnorm)) {
                out.mixing.clear();
                out.mixing.add(x, step);
                out.lastStep.change = change;
                out.lastStep.plain = h == 0;
                x = xt;
                trialNorm = s;
                accepted = true;
                break;
            }
        }
        if (smallStep && orthogonal) return out.stop(StopReason::StepTest);
        if (accepted && lambda == 1 && predicted <= tol && 1 - (trialNorm / fnorm) * (trialNorm / fnorm) <= tol &&
            orthogonal)
            return out.stop(StopReason::StepTest);
        if (!accepted) {
            out.factors = std::move(qr);
            return out.stopWith(StopReason::NoLowerStep, f, jac);
        }
        // A step that lowered the sum of squares by less than the linearisation predicts, and by
        // no more than its rounding, has met the rounding of the model's values: the point before
        // it is as low as these steps can tell.
        if (!realProgress(fnorm, trialNorm, lambda, change)) {
            Rounding rounding(model, here, f, observed);
            if (!rounding.move(trialValues - observed, jac * (x - here)).lowersBeyond()) {
                x = here;
                out.mixing.clear();
                out.lastStep = {};
                out.factors = std::move(qr);
                return out.stopWith(StopReason::NoLowerStep, f, jac);
            }
        }
    }
}

}  // namespace solver
