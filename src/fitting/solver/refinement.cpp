// The refinement after a method's own convergence test: its tolerance bounds the work it
// does, but a few more Gauss-Newton steps carry the parameters to the digits the data
// determine.
//
// The steps are mixed with the earlier ones (AndersonMixing, the method's last full step
// among them), which recovers the curvature that Gauss-Newton steps leave out along the
// directions that converge slowly. A mixed point is taken only when it lowers the sum of
// squares; otherwise the plain step, or a halved one, is tried.
//
// The refinement ends after a step when the remaining distance to the minimum, estimated from
// the rate at which plain steps shrink, is below the refined step in every parameter and in
// the sum of squares; or before a step when the point is that close already, or when the step
// moves nothing beyond the rounding of the fitted values, no longer shrinks or does not lower the
// sum of squares. Whether the point it ends at is a minimum is the end gate's to judge.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "fitting/solver/convergence_tests.h"
#include "fitting/solver/held_step.h"
#include "fitting/solver/iteration.h"
#include "fitting/solver/rounding.h"
#include "fitting/solver/scaled_qr.h"
#include "fitting/solver/stable_norm.h"

namespace solver {

namespace {

// Halvings of a plain step that does not lower the sum of squares, down to a 4096th of it: in a
// narrow curved valley, or where the sum of squares curves down along the step (large residuals
// near a saddle of the Gauss-Newton model), the full step can overshoot the lower points by a
// factor of thousands although the point is close to the minimum.
constexpr int kMaxHalvings = 12;

class Refinement {
public:
    Refinement(FitModel& model, const Eigen::VectorXd& observed, const FitOptions& options, MethodEnd& out)
        : model_(model),
          observed_(observed),
          options_(options),
          out_(out),
          fine_(refinedTolerance(options)),
          previousChange_(out.lastStep.change),
          previousPlain_(out.lastStep.plain) {}

    void run();

private:
    // Takes the step from the point whose values and Jacobian out_ holds; false when the
    // refinement ends (the values and the Jacobian then belong to the final point).
    bool step(const ScaledQR& qr);
    // The model's values at p into trialValues_; false where it has none.
    bool evaluate(const Eigen::VectorXd& p) { return p.allFinite() && model_.evaluate(p, trialValues_) < 0; }
    // The model's values and Jacobian at p into trialValues_ and trialJacobian_; false where it has none.
    bool linearise(const Eigen::VectorXd& p) {
        return p.allFinite() && model_.evaluateWithJacobian(p, trialValues_, trialJacobian_) < 0;
    }
    // The model's values at p into trialValues_, and where asked for its Jacobian into
    // trialJacobian_ (linearisedAhead_ tells whether it came); false where it has no values, or no
    // Jacobian where that is needed.
    bool reach(const Eigen::VectorXd& p, bool withJacobian, bool jacobianNeeded) {
        linearisedAhead_ = withJacobian && linearise(p);
        return linearisedAhead_ || (!jacobianNeeded && evaluate(p));
    }

    FitModel& model_;
    const Eigen::VectorXd& observed_;
    const FitOptions& options_;
    MethodEnd& out_;
    const double fine_;
    double previousChange_;
    bool previousPlain_;
    double rate_ = std::numeric_limits<double>::quiet_NaN();
    Eigen::VectorXd trialValues_;
    Eigen::MatrixXd trialJacobian_;
    bool moved_ = false;  // the last step was taken: out_'s factors are no longer the point's
    // The step taken brought the values and Jacobian of the point it led to (out_ holds them).
    bool linearisedAhead_ = false;
};

void Refinement::run() {
    // The method may have handed over the values and Jacobian at its point.
    bool linearised = out_.values.size() > 0 && out_.jacobian.size() > 0;
    for (int iter = out_.iterations + 1;; ++iter) {
        // Digits that the limit keeps the refinement from reaching are not promised as converged.
        if (!out_.startIteration(iter, options_)) break;
        if (!linearised && !out_.linearise(model_, out_.values, out_.jacobian)) break;
        // The method may have factored the Jacobian it handed over.
        std::shared_ptr<const ScaledQR> qr = linearised && out_.factors ? std::move(out_.factors)
                                                                         : std::make_shared<const ScaledQR>(out_.jacobian);
        out_.factors.reset();
        linearised = false;
        if (!out_.carryOn((out_.values - observed_).squaredNorm(), options_)) break;
        if (!qr->fullRank()) {
            out_.factors = std::move(qr);
            return;
        }
        if (!step(*qr)) {
            if (!moved_) out_.factors = std::move(qr);
            return;
        }
        linearised = linearisedAhead_;
    }
    // The values and Jacobian no longer belong to the point.
    out_.values.resize(0);
    out_.jacobian.resize(0, 0);
}

bool Refinement::step(const ScaledQR& qr) {
    linearisedAhead_ = false;
    Eigen::VectorXd& x = out_.params;
    const Eigen::VectorXd res = out_.values - observed_;
    const double ssr = res.squaredNorm();
    if (ssr == 0) return false;
    double change = 0;  // |J step|: how far the step moves the fitted values
    Eigen::VectorXd step = -qr.solve(res, &change);
    holdSubBitParameters(x, out_.values, observed_, out_.jacobian, res, step, change);
    // A step within the resolution of the numbers, or one that no longer shrinks, is rounding: x is
    // as close to the minimum as these steps get. Or it is as close as asked already.
    if (withinResolution(x, step, out_.jacobian, change, valueLastBits(out_.values, observed_))) return false;
    if (change >= previousChange_) return false;
    if (smallScaledStep(step, x, qr.columnNorms(), fine_) && change * change <= fine_ * ssr) return false;

    // The distance from the minimum after a plain step, as a multiple of the step: the steps
    // still to come, from the rate at which plain steps shrink (measured across two plain
    // steps; until then taken as the step itself).
    if (previousPlain_ && std::isfinite(previousChange_)) rate_ = change / previousChange_;
    const double after = std::isfinite(rate_) ? rate_ / (1 - rate_) : 1.0;
    bool last = smallScaledStep(after * step, x, qr.columnNorms(), fine_) && after * after * change * change <= fine_ * ssr;

    Eigen::VectorXd next;
    bool plain = false;
    if (!out_.mixing.empty() && !last) {
        next = out_.mixing.mixedPoint(x, step, out_.jacobian);
        // Taken where it lowers the sum of squares, which near the minimum it nearly always does:
        // the Jacobian there serves the next step.
        if (!(reach(next, true, false) && (trialValues_ - observed_).squaredNorm() <= ssr)) next.resize(0);
    }
    if (next.size() == 0) {
        // Where the step promises to lower the sum of squares by less than its rounding, the sum
        // cannot tell whether it does: the full step, computed from the Jacobian far more precisely,
        // is taken where the prediction held and the sum rises by no more than the rounding
        // measured on that step.
        double lambda = 1;
        for (int h = 0;; ++h, lambda *= 0.5) {
            next = stepTo(x, lambda * step);
            // The last step brings the Jacobian of the point it ends at, which the gate judges by;
            // the full step brings it too, since near the minimum it is nearly always taken and the
            // next step needs it (a halving, less likely taken, brings only the values).
            const bool defined = reach(next, last || h == 0, last);
            if (defined && (trialValues_ - observed_).squaredNorm() <= ssr) break;
            if (defined && h == 0) {
                Rounding rounding(model_, x, out_.values, observed_);
                const Move move = rounding.move(trialValues_ - observed_, out_.jacobian * (next - x));
                const double promise = change / rounding.unit();
                if (promise * promise <= move.threshold && move.risesWithinRounding()) break;
            }
            if (h == (last ? 0 : kMaxHalvings)) return false;
        }
        plain = lambda == 1;
        if (!plain) last = false;
    }
    out_.mixing.add(x, step);
    x = next;
    // The values and Jacobian the step brought are the new point's own (the last step always
    // brings them): the Jacobian from before the step is no evidence of a minimum there, since the
    // step's linear residuals are orthogonal to it whatever the point's own slope.
    if (linearisedAhead_) {
        out_.values.swap(trialValues_);
        out_.jacobian.swap(trialJacobian_);
    }
    if (last) {
        moved_ = true;
        return false;
    }
    previousChange_ = change;
    previousPlain_ = plain;
    return true;
}

}  // namespace

void refineConverged(FitModel& model, const Eigen::VectorXd& observed, const FitOptions& options, MethodEnd& out) {
    Refinement(model, observed, options, out).run();
}

}  // namespace solver
