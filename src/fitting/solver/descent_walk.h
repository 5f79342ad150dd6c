#pragma once
// The one walk that the end of every fit stands on: the Gauss-Newton step from the point and its
// halves, each taken as doubles take it. A step that lowers the sum of squares beyond its
// rounding (rounding.h, measured on that step itself) shows a lower point. Where a parameter's
// last bit moves the model far more than the others' (a centre at 1.7E9), a step within that bit
// is taken only to the nearest double, and the rounding of that move hides what the others would
// gain: the others' step with it held, with it on either neighbouring double, and with it where the
// step and its halves take it (a move of many bits that the others nearly undo), show whether the
// point is the best of those doubles (held_step.h).
//
// The same halvings measure the noise that rounding puts into the residuals: where the deviation
// of the residuals from the prediction r + J m stops shrinking as the move halves (curvature's
// share falls by four), it is noise, whose size it gives; where it still shrinks at the last move,
// the last deviation bounds it.
#include <functional>
#include <utility>
#include <vector>

#include <Eigen/Core>

#include "fitting/solver/fit_model.h"
#include "fitting/solver/rounding.h"
#include "fitting/solver/scaled_qr.h"

namespace solver {

// What is known at a point: the model's values and Jacobian there, and the data.
struct Linearisation {
    const Eigen::VectorXd& params;
    const Eigen::VectorXd& values;
    const Eigen::VectorXd& observed;
    const Eigen::MatrixXd& jacobian;
};

class DescentWalk {
public:
    // factors: those of at.jacobian. The Linearisation and the Rounding (at the same point) must
    // outlive the walk. faintFalls: whether a fall below the last bit of the whole sum of squares
    // counts as one (lowered()).
    DescentWalk(FitModel& model, const Linearisation& at, const ScaledQR& factors, Rounding& rounding,
                bool faintFalls);

    // Whether the Gauss-Newton step could be formed: a step that is not a number leaves the point
    // unconfirmed.
    bool usable() const { return usable_; }
    // Whether a step lowered the sum of squares beyond its rounding (and, unless faint falls count,
    // by more than the last bit of the whole sum); lower() is the lowest such point.
    bool lowered() const { return lowered_; }
    // Whether that fall is below the last bit of the whole sum of squares: real, but one the sum
    // itself cannot show (a narrow peak beside the data whose tail alone reaches a datum).
    bool faint() const;
    const Eigen::VectorXd& lower() const { return lower_; }
    // Where the point is not stationary in every parameter although no step lowered the sum of
    // squares: the steps with the parameters that the Jacobian determines worst held, which leave
    // the Gauss-Newton step ill-conditioned (a decay whose rate ran off beyond the data's spacing, a
    // steep step in a gap of the data; a term whose amplitude is 0 beside another of its shape):
    // first those that hardly act (hardlyActs, or a zero column), then the last pivots of the
    // factors, one more at a time while they are weak (nearly spanned by the others). Each held
    // step is walked (lowered() may turn true). Returns the first held set with which the others'
    // step is stationary by `stationary(promise)`, or an empty set.
    std::vector<Eigen::Index> holdWeakest(const ScaledQR& factors, const Eigen::VectorXd& start,
                                          const std::function<bool(double)>& stationary);
    // The coarse parameters the promise holds (coarseParameters), which holdWeakest holds too
    // where the Jacobian is singular.
    const std::vector<Eigen::Index>& coarse() const { return coarse_; }
    // Whether the step of the others with one parameter held, for each parameter in turn, or else
    // the step of one parameter alone with the others held, or one of their halvings, lowers the
    // sum of squares beyond its rounding. Where the model curves along a single parameter at the
    // residuals' own scale (a frequency whose sine has all but vanished), every step that moves it
    // overshoots, while the others alone may still take the residuals out. Where a term has shrunk
    // to nothing and its shape parameters run off (a bump whose amplitude is 1E-10, its centre and
    // width at 1E4 beside data 12 wide), the joint step sends those off further, while its
    // amplitude alone takes out what is left of it.
    bool tryEachHeldOrAlone();
    // Whether moving the held parameters elsewhere, the others brought back by their Gauss-Newton
    // step from there, lowers the sum of squares beyond the noise: each to its starting value, to
    // half, twice, a sixteenth and sixteen times its value, and by a variable's range and each of
    // its halvings down to a billionth either way; and all at once to their starting values or
    // onto the data's own scale; and, for one that hardly acts, the place between where its effect
    // begins (seekOnset). lowered() and lower() tell. Held parameters that no such move improves
    // are at their best as far as the data tell.
    bool tryHeldElsewhere(const std::vector<Eigen::Index>& held, const Eigen::VectorXd& start);
    // Whether moving any one of `each` elsewhere, held alone as tryHeldElsewhere does, lowers the
    // sum of squares; every one is tried, and lower() is the lowest point of them all, so that the
    // order of the parameters does not choose where the method goes on.
    bool tryEachElsewhere(const std::vector<Eigen::Index>& each, const Eigen::VectorXd& start);
    // Whether the others' step with the parameters `held` held is stationary by
    // `stationary(promise)`; the step is walked (lowered() may turn true).
    bool othersStationary(const std::vector<Eigen::Index>& held, const std::function<bool(double)>& stationary);
    // Walks Newton's step (newton_step.h) as the Gauss-Newton step is walked (lowered() may turn
    // true), and returns its promise: infinite where the second derivatives show no minimum here,
    // not a number where they could not be had.
    double tryNewton();
    // Whether parameter j's whole value (or its starting value, where that is larger) moves the
    // model by less than a millionth of the residuals.
    bool hardlyActs(Eigen::Index j, const Eigen::VectorXd& start) const;
    // Whether moving parameter j by `size` moves the model by less than a millionth of the
    // residuals.
    bool hardlyActsOver(Eigen::Index j, double size) const;
    // Whether the model had no value at some small move of the walk, or of a held parameter moved
    // elsewhere: the point lies at the edge of the region where the model has one.
    bool metEdge() const { return metEdge_; }
    // How far the sum of squares falls beyond the region where the model has a value, where a
    // step's overflow comes back to a value (a steep step's tail of 0): the length whose square is
    // the largest fall beyond the noise at such a small move, or at any halving of the Gauss-Newton
    // step; 0 where none falls, infinite where a small move has no value there either. Compared
    // with what the tolerance lets a step promise, it tells an edge with more beyond it from a
    // minimum the edge only happens to touch.
    double fallBeyondEdge() const { return fallBeyondEdge_; }
    // The largest halving of the Gauss-Newton step (the step itself, first) whose gain the linear
    // model puts within the rounding measured on it, and where the sum of squares does not rise
    // beyond that rounding: where the residuals' projection is beyond their noise, the step is
    // real although the sum of squares cannot show it. Empty where there is none.
    const Eigen::VectorXd& unseen() const { return unseen_; }
    // |J step| for the step that doubles can take: the Gauss-Newton step, or where parameters
    // were held the others' step given them (0 where every parameter that moves is held).
    double promise() const { return promise_; }
    // |J step| of the plain Gauss-Newton step, and the step itself.
    double change() const { return change_; }
    const Eigen::VectorXd& step() const { return step_; }
    // The noise that rounding puts into the residuals, measured along the step, never beyond twice
    // the model's worst case, nor, where the model gives none, beyond the plainest rounding;
    // infinite where nothing could be measured (no move, or none where the model has a value).
    double noise() const;

private:
    void walk(const Eigen::VectorXd& step, double change, bool measure);
    // The moves of tryHeldElsewhere, made whether or not a lower point is known already.
    void moveHeldElsewhere(const std::vector<Eigen::Index>& held, const Eigen::VectorXd& start);
    // Walks the others' step with the parameters `held` held (and, with holdCoarse, the coarse
    // ones the promise holds, while one other is left to move); change gets |J step|. False where
    // that step is not a number (nothing is walked).
    bool walkHeld(const std::vector<Eigen::Index>& held, double& change, bool holdCoarse = false);
    // The move to point: whether it lowers the sum of squares beyond its rounding, and (measure)
    // the noise and an unseen step. gain: what the linear model promises of it.
    void tryPoint(const Eigen::VectorXd& point, bool measure, double gain = 0);
    // A point that lowers the sum of squares by `lowered` (a Move's units) beyond its rounding:
    // the lower point, where the fall counts (see faintFalls) and is the largest yet.
    void noteLower(const Eigen::VectorXd& point, double lowered);
    // Whether a fall of the sum of squares by `lowered` (a Move's units) is below its last bit.
    bool isFaint(double lowered) const;
    // The parameters whose last bit moves the model by more than the step can use: those under a
    // bit of the step (held_step.h), and those whose bit alone moves it beyond the step's promise.
    std::vector<Eigen::Index> coarseParameters() const;
    void tryCoarse();
    // What the sum of squares does at a place elsewhere, beyond the noise.
    enum class Elsewhere { NoValue, Lower, Level, Higher };
    // The point q with the held parameters where q has them and the others brought back by their
    // Gauss-Newton step from there: a lower point where it lowers the sum of squares beyond the
    // noise.
    Elsewhere tryElsewhere(const Eigen::VectorXd& q, const std::vector<Eigen::Index>& held);
    // Where, on either side, the nearest places `tried` for held parameter j leave the sum of
    // squares level and the next one out raises it, the place between where j's effect begins,
    // found by halving: a steep step's tail brought onto the nearest data point fits it better
    // over a stretch as narrow as its width, which the ladder of places steps over.
    void seekOnset(Eigen::Index j, const std::vector<Eigen::Index>& held,
                   const std::vector<std::pair<double, Elsewhere>>& tried);
    // A small move to q where the model has no value: the point is at an edge (metEdge), and the
    // fall there through overflow is measured (fallBeyondEdge).
    void meetEdge(const Eigen::VectorXd& q);
    // Where the model has no value at q: whether it has one through the overflow, trial_ then
    // holding the residuals there.
    bool residualsThroughOverflow(const Eigen::VectorXd& q);
    // The fall of the sum of squares to the residuals in trial_, beyond the edge, into
    // fallBeyondEdge where it exceeds the noise.
    void noteFallBeyondEdge();

    FitModel& model_;
    const Linearisation& at_;
    Rounding& rounding_;
    Eigen::VectorXd residuals_, step_, lower_, unseen_, trial_;
    // The lengths of the Jacobian's columns and of the values, which every trial's smallMove weighs.
    const Eigen::VectorXd columns_;
    const double valuesLength_;
    // Whether each parameter moved by less than moves the model by kSmallMove of its values, and
    // by less than half its own value: a move after which the deviation can be noise.
    bool smallMove(const Eigen::VectorXd& moved) const;
    double change_ = 0, promise_ = 0;
    // The coarse parameters that promise_ holds (coarseParameters); holdWeakest holds them too where
    // the Jacobian is singular.
    std::vector<Eigen::Index> coarse_;
    // The largest lowering beyond rounding so far.
    double lowestLowered_ = 0;
    // What residuals rounded by the noise let the squared length fall by (in the Move's units).
    double noiseThreshold() const;
    // Whether the settled noise can be believed: near the last bits, or bounded by the model's
    // worst case.
    bool noiseCapped() const;
    bool usable_ = false, lowered_ = false, metEdge_ = false;
    const bool faintFalls_;
    double fallBeyondEdge_ = 0;

    // The noise measured along the walk: settled, or the deviations of the last small moves.
    struct {
        bool settled = false;
        double value = 0;
        double previous = 0, beforePrevious = 0;
        bool havePrevious = false;
        int flat = 0;  // halvings in a row that did not halve the deviation
    } noise_;
};

}  // namespace solver
