#pragma once
// The sentences a fit that is not converged ends with. Each says what the evidence at the point
// shows, and what to do where something can be done.
#include <string>
#include <vector>

#include "fitting/solver/fit_model.h"
#include "fitting/solver/fit_result.h"
#include "fitting/solver/iteration.h"

namespace solver {

// "a", "a and b", "a, b and c".
std::string parameterList(const FitModel& model, const std::vector<int>& params);

std::string iterationLimitMessage(int maxIterations);

// The model, or only its derivatives, had no value (or none a number holds) at the point, the
// starting values where atStart.
std::string noValueMessage(const FitModel& model, const ModelFailure& failure, bool atStart);

// The Gauss-Newton step at the point returned is not a number: nothing confirms it.
std::string unconfirmedMessage();

// Parameters that no starting value can determine: those without effect (zero) or, where none
// is, those the others span (dependent).
std::string undeterminedMessage(const FitModel& model, const std::vector<int>& zero, const std::vector<int>& dependent);

// Parameters that these data do not determine at a minimum that fits them to their rounding
// (`hardly`: those in `zero` change the model, if hardly).
std::string dataUndeterminedMessage(const FitModel& model, const std::vector<int>& zero,
                                    const std::vector<int>& dependent, bool hardly);

// A fit that stops where the parameters named have no effect on the model (`hardly`: hardly any).
std::string noEffectMessage(const FitModel& model, const std::vector<int>& zero, bool atStart, bool hardly);

// A fit that stops where no parameter has any effect on the model, nor does a move of any.
std::string plateauMessage();

// A fit that stops where the model is flat over data that vary, the parameters named having run
// off to where they hardly change it.
std::string ranOffMessage(const FitModel& model, const std::vector<int>& params);

// A fit that stops where the model is flat over data that vary and fits them worse than their
// mean does.
std::string flatAndWorseMessage();

// A stationary point where the parameters named change the model only as the others do, and the
// sum of squares does not rise along their change: a flat stretch that other starts may leave.
std::string flatStretchMessage(const FitModel& model, const std::vector<int>& dependent);

// A method that stopped away from a minimum where the Jacobian is singular. Gauss-Newton points
// to Levenberg-Marquardt, which steps on in the parameters that have an effect.
std::string singularAwayMessage(const FitModel& model, const std::vector<int>& dependent, bool atStart,
                                FitMethod method);

// A point where the parameters `dependent` change the model only as the others do, those of them in
// `ranOff` having run off far from their start: the dependence of the limit they run to (a bump grown
// far wider than the data, whose top is then a quadratic), which no values reach; the sum of squares
// there may be as low as the data allow, or not.
std::string dependentRanOffMessage(const FitModel& model, const std::vector<int>& dependent,
                                   const std::vector<int>& ranOff);

// No step lowers the sum of squares although the point is not stationary.
std::string notAtMinimumMessage(FitMethod method);

// As notAtMinimum, where the steps met points without a value: the edge of the model's domain.
std::string atEdgeMessage();

// A point where the last bits of the parameters move the model's values by as much as they are
// large: they show nothing of the fit (a frequency run off to 1E19, whose sine is rounding).
std::string inaccurateMessage();

// A point where the model bounds the rounding of its values at no less than their differences from
// the data: the residuals may be rounding (terms of 1E18 that cancel to values of 1E5).
std::string roundedAsFarMessage();

}  // namespace solver
