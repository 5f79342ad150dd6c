/*
 * Builds the English sentences that report how a fit ended: the iteration limit, a model with no
 * value, parameters that cannot be determined, a flat model, a singular Jacobian, rounding too
 * coarse to judge the fit, and the edge of the region where the model has a value. Each function
 * keeps no state. It reads parameter names and point descriptions from the FitModel and returns
 * one finished sentence. The functions that name parameters share parameterList, named and
 * actOnlyAsOthers, so the singular or plural wording and the list punctuation come out the same in
 * every message.
 */
#include "fitting/solver/end_messages.h"

namespace solver {

namespace {

// The phrase starts in lower case so it can sit inside a sentence. Its size test picks "the
// parameter " only for exactly one entry, so an empty list reads "the parameters " followed by
// nothing.
std::string named(const FitModel& model, const std::vector<int>& params) {
    return std::string(params.size() == 1 ? "the parameter " : "the parameters ") + parameterList(model, params);
}

// The parameters named, said to change the model only as the others do: every end of dependent
// parameters says it so.
std::string actOnlyAsOthers(const FitModel& model, const std::vector<int>& params) {
    return named(model, params) + (params.size() == 1 ? " changes" : " change") + " the model only as the others do";
}

}  // namespace

// Joins the names as prose. For names a, b, c the first pass adds nothing before a, k = 1 adds ",
// ", and k = 2 meets k + 1 == size and adds " and ", giving "a, b and c". Two names give "a and
// b", one gives "a", and none gives an empty string.
std::string parameterList(const FitModel& model, const std::vector<int>& params) {
    std::string s;
    for (std::size_t k = 0; k < params.size(); ++k) {
        if (k > 0) s += k + 1 == params.size() ? " and " : ", ";
        s += model.parameterName(params[k]);
    }
    return s;
}

// Only a limit of exactly 1 takes the singular, giving "within 1 iteration". Any other value, 0
// included, reads "iterations".
std::string iterationLimitMessage(int maxIterations) {
    return "The fit did not converge within " + std::to_string(maxIterations) +
           (maxIterations == 1 ? " iteration" : " iterations") + "; please try other starting values, or more iterations.";
}

// The failure's kinds are checked in a fixed order: derivatives first, then values beyond the
// data's scale, then overflow, then a plain missing value. A failure that sets several flags is
// reported only by the first one that matches. atStart chooses the phrase that names the place.
std::string noValueMessage(const FitModel& model, const ModelFailure& failure, bool atStart) {
    const std::string where = atStart ? "the starting values" : "the current parameters";
    const std::string point = " (" + model.describePoint(failure.point) + ")";
    // A failure in the derivatives is reported as such even when the model's value itself was
    // found. Only overflow there draws the advice to try other starting values.
    if (failure.derivative) {
        if (failure.overflow)
            return "The derivatives of the model are beyond the range of numbers at " + where + point +
                   "; please try other starting values.";
        return "The derivatives of the model have no value at " + where + point +
               ", and the model has no value beside them.";
    }
    // The evaluation stops at the first number beyond the range: the model's value itself, or one
    // on the way to it (exp(800) in a step whose value is 0 there).
    if (failure.beyondDataScale)
        return "The model's values at " + where +
               " are so far beyond the size of the data that their ratio is beyond the range of numbers" + point +
               "; please try other starting values.";
    if (failure.overflow)
        return "The model cannot be evaluated at " + where +
               ": a value within its formula exceeds the range of numbers" + point + "; please try other starting values.";
    // At the starting values the plain case ends without advice; at the current parameters it
    // suggests other starting values.
    if (atStart) return "The model has no value at the starting values" + point + ".";
    return "The model has no value at the current parameters" + point + "; please try other starting values.";
}

std::string unconfirmedMessage() {
    return "The fit stopped where the step computed from the derivatives is not a number, so the point cannot be "
           "confirmed as a minimum; please try other starting values.";
}

std::string undeterminedMessage(const FitModel& model, const std::vector<int>& zero,
                                const std::vector<int>& dependent) {
    // Parameters with no effect take precedence. The dependent list is reported only when zero is
    // empty.
    if (!zero.empty()) {
        const bool one = zero.size() == 1;
        return std::string(one ? "The parameter " : "The parameters ") + parameterList(model, zero) +
               " cannot be determined: with these data the model does not change with " + (one ? "it" : "them") +
               ", whatever the parameters' values.";
    }
    return "The parameters cannot all be determined: with these data " + actOnlyAsOthers(model, dependent) +
           ", whatever the parameters' values.";
}

std::string dataUndeterminedMessage(const FitModel& model, const std::vector<int>& zero,
                                    const std::vector<int>& dependent, bool hardly) {
    const std::string head = "The parameters cannot all be determined from the data: at the solution ";
    // hardly softens the wording to "hardly changes". It is used only in the zero branch; the
    // dependent branch ignores it.
    if (!zero.empty())
        return head + "the model " + (hardly ? "hardly changes" : "does not change") + " with " + named(model, zero) + ".";
    return head + actOnlyAsOthers(model, dependent) + ".";
}

std::string noEffectMessage(const FitModel& model, const std::vector<int>& zero, bool atStart, bool hardly) {
    const std::string who =
        named(model, zero) + (zero.size() == 1 ? " has" : " have") + (hardly ? " hardly any" : " no") + " effect on the model";
    // who begins with named's lower-case "the". substr(1) drops that "t", and the "T" in front
    // capitalises it to start the sentence.
    if (atStart) return "T" + who.substr(1) + " at the starting values; please try other starting values.";
    return "The fit stopped where " + who + "; please try other starting values.";
}

std::string plateauMessage() {
    return "The fit stopped on a plateau, where changing the parameters does not change the model; please try "
           "other starting values.";
}

std::string ranOffMessage(const FitModel& model, const std::vector<int>& params) {
    const bool one = params.size() == 1;
    return "The fit stopped where the model is flat over the data: its values vary by less than a ten-thousandth "
           "as much as the data do, and " + named(model, params) + (one ? " has" : " have") + " run off to where " +
           (one ? "it hardly changes" : "they hardly change") + " it; please try other starting values.";
}

std::string flatAndWorseMessage() {
    return "The fit stopped where the model is flat over the data: its values vary by less than a "
           "ten-thousandth as much as the data do, and it fits them worse than their mean does; please try other "
           "starting values.";
}

std::string flatStretchMessage(const FitModel& model, const std::vector<int>& dependent) {
    return "The fit stopped where " + actOnlyAsOthers(model, dependent) +
           ", and the sum of squares does not rise along that change; please try other starting values.";
}

std::string singularAwayMessage(const FitModel& model, const std::vector<int>& dependent, bool atStart,
                                FitMethod method) {
    const bool gaussNewton = method == FitMethod::GaussNewton;
    // The method's name appears only away from the start. Only Gauss-Newton adds the advice to
    // switch to Levenberg-Marquardt.
    return std::string(atStart ? "The Jacobian is singular at the starting values"
                               : std::string(gaussNewton ? "Gauss-Newton" : "Levenberg-Marquardt") +
                                     " stopped where the Jacobian is singular, away from a minimum") +
           ": there " + actOnlyAsOthers(model, dependent) + "; please try other starting values" +
           (gaussNewton ? ", or Levenberg-Marquardt." : ".");
}

std::string dependentRanOffMessage(const FitModel& model, const std::vector<int>& dependent,
                                   const std::vector<int>& ranOff) {
    const bool one = ranOff.size() == 1;
    // When the parameters that ran off are exactly the dependent ones, in the same order, a
    // pronoun replaces a second list of the same names. Otherwise the names are listed. Singular
    // or plural follows ranOff's size.
    const std::string which = ranOff == dependent ? std::string(one ? "it has" : "they have")
                                                  : named(model, ranOff) + (one ? " has" : " have");
    return "The fit stopped where " + actOnlyAsOthers(model, dependent) + ", and " + which + " run off far from " +
           (one ? "its starting value" : "their starting values") + "; please try other starting values.";
}

std::string notAtMinimumMessage(FitMethod method) {
    // The Gauss-Newton wording names the method and suggests Levenberg-Marquardt. Any other method
    // gets the generic sentence without that suggestion.
    if (method == FitMethod::GaussNewton)
        return "Gauss-Newton could not reduce the residual sum of squares, although it is not at a minimum; please "
               "try other starting values, or Levenberg-Marquardt.";
    return "The fit could not reduce the residual sum of squares any further, although it is not at a minimum; "
           "please try other starting values.";
}

std::string inaccurateMessage() {
    return "The fit stopped where the model's values cannot be computed accurately enough to judge the fit: the "
           "last digits of the parameters change them by as much as their own size; please try other starting values.";
}

std::string roundedAsFarMessage() {
    return "The fit stopped where the model's values cannot be computed accurately enough to judge the fit: their "
           "rounding may be as large as their differences from the data; please try other starting values.";
}

std::string atEdgeMessage() {
    return "The fit stopped at the edge of the region where the model has a value; please try other starting "
           "values.";
}

}  // namespace solver
