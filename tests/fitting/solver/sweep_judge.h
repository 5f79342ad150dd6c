#pragma once
// The judge of the solver sweep: what each fit claimed against where it ended, in long double.
//   at the minimum     the sum of squares (long double, at the returned doubles) is within
//                      reference::doubleMinimumBound of the minimum nearest the generating values;
//   local minimum      above that bound, but downhill from the returned point finds nothing
//                      clearly lower: another local minimum (crept where downhill does go lower,
//                      but from a point flat within rounding: sweep_local.h);
//   no minimum         downhill from the returned point goes clearly lower (sweep_local.h);
//                      gross where by far;
//   refused            not converged; right lost where within the bound of the minimum, and
//                      neither downhill from there nor the solver sent on from there with ten
//                      times the iterations ends below its own bound (unless the message
//                      rightly says the data cannot determine every parameter there);
//   no reference       no minimum near the generating values is known, and none of the above.
// Besides: a converged fit away from the minimum whose model is flat over the data (it varies by
// at most 1E-4 of the data's spread) or changes with no parameter (sweep_evidence.h) is a
// plateau; a refusal's message is false by the test of its kind (sweep_messages.h) or where it
// names the wrong method.
#include <string>

#include "sweep_evidence.h"

namespace sweep {

enum class Verdict { AtMinimum, LocalMinimum, NoMinimum, Refused, NoReference };

struct Outcome {
    Verdict verdict = Verdict::NoReference;
    bool converged = false;
    bool gross = false;
    bool crept = false;
    bool plateau = false;
    bool rightLost = false;
    int kind = -1;              // the message's kind (sweep_messages.h), -1 unknown; refusals only
    std::string falseBecause;   // why the message is false; empty where it is true
    Real ssr = 0;
    LocalEnd local;             // downhill from the returned point, where it was needed
    // Downhill goes clearly lower, but by a fall of the sum of squares within its rounding at the
    // point (LocalEnd::fallWithinRounding).
    bool withinRounding() const { return local.clearlyLower && local.fallWithinRounding(); }
    // A claim the fit must not make: converged where it is not a minimum, a plateau, a false or
    // unknown message.
    bool wrong() const;
};

Outcome judge(const Case& c, const Minimum& best, const solver::FitResult& r, solver::FitMethod method);

// Counts of outcomes.
struct Tally {
    int fits = 0, atMinimum = 0, localMinimum = 0, crept = 0, noMinimum = 0, gross = 0, plateau = 0, refused = 0,
        rightLost = 0, falseMessages = 0, unknown = 0, noReference = 0;
    // Of noMinimum and falseMessages, those by a fall within rounding (Outcome::withinRounding).
    int noMinimumWithinRounding = 0, falseWithinRounding = 0;
    void add(const Outcome& o);
};

}  // namespace sweep
