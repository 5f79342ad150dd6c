#pragma once
// The nine models of the polynomial fitting dialog: their names and model
// texts in the order of the model list; the terms and the fit are the
// solver's (fitting/solver/polynomial_fit.h).
#include <string>
#include <vector>

#include "fitting/polynomial_math/written_polynomial.h"

inline constexpr int kPolynomialModels = 9;

struct PolynomialModel {
    const char* name;  // the model list's entry
    const char* text;  // the model text, "y=b0+b1*x"
};

// Model 1 .. 9 (ModelNumber); another number throws std::out_of_range.
const PolynomialModel& polynomialModel(int number);

// The model text of the written form, "y=b0+b1*x+b2*x^2", with each shifted variable in
// brackets: "y=b0+b1*(x-1700005000)+b2*(x-1700005000)^2" (a negative shift as "(x+5)"), the
// shift in the shortest text that reads back to it.
std::string WrittenModelText(const WrittenPolynomial& written);

// Its right-hand side with the coefficients b0 .. bN written in their formula number text (15
// significant digits, or every digit), each negative one bracketed: "1+(-2)*x". It compiles to
// the same polynomial. Fewer values than coefficients throws std::out_of_range.
std::string FittedPolynomialText(const WrittenPolynomial& written);
// The same of the coefficients in the variables themselves, with 15 digits.
std::string FittedPolynomialText(int number, const std::vector<double>& coefficients);
