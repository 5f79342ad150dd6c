/*
 * Holds the polynomial models' names and texts and writes the fitted model out. WrittenModelText
 * writes each shift of x, y or z into the model text. FittedPolynomialText turns that text's
 * coefficient names into parameter letters. The formula substitution then writes the values in,
 * with every digit when the written form asks for it.
 */
#include "fitting/polynomial_math/polynomial_models.h"

#include <stdexcept>

#include "formula/number_text.h"
#include "formula/substitution.h"

namespace {

const PolynomialModel kModels[kPolynomialModels] = {
    {"Unary Linear Model", "y=b0+b1*x"},
    {"Unary Quadratic Model", "y=b0+b1*x+b2*x^2"},
    {"Unary Cubic Model", "y=b0+b1*x+b2*x^2+b3*x^3"},
    {"Binary Linear Model", "z=b0+b1*x+b2*y"},
    {"Binary Quadratic Model", "z=b0+b1*x+b2*y+b3*x*y+b4*x^2+b5*y^2"},
    {"Binary Cubic Model", "z=b0+b1*x+b2*y+b3*x*y+b4*x^2+b5*y^2+b6*x*y^2+b7*x^2*y+b8*x^3+b9*y^3"},
    {"Trinary Linear Model", "v=b0+b1*x+b2*y+b3*z"},
    {"Trinary Quadratic Model", "v=b0+b1*x+b2*y+b3*z+b4*x*y+b5*x*z+b6*y*z+b7*x^2+b8*y^2+b9*z^2"},
    {"Trinary Cubic Model",
     "v=b0+b1*x+b2*y+b3*z+b4*x*y+b5*x*z+b6*y*z+b7*x^2+b8*y^2+b9*z^2+b10*x^2*y+b11*x^2*z+b12*x*y^2+b13*y^2*z+"
     "b14*x*z^2+b15*y*z^2+b16*x^3+b17*y^3+b18*z^3"},
};

}  // namespace

const PolynomialModel& polynomialModel(int number) {
    // Numbers outside 1 .. kPolynomialModels throw; the table itself is indexed from 0.
    if (number < 1 || number > kPolynomialModels) throw std::out_of_range("Subscript out of range");
    return kModels[number - 1];
}

std::string WrittenModelText(const WrittenPolynomial& written) {
    const std::string text = polynomialModel(written.model).text;
    // Every model text holds an '=', so rightSide is the first character after it; the left side
    // is copied unchanged.
    const std::size_t rightSide = text.find('=') + 1;
    std::string out = text.substr(0, rightSide);
    for (std::size_t i = rightSide; i < text.size(); ++i) {
        // Only x, y and z map to shifts 0, 1 and 2. Every other character, including a
        // coefficient's b and its digits, is copied as it is.
        const std::size_t v = std::string("xyz").find(text[i]);
        const double shift = v == std::string::npos ? 0 : written.shifts[v];
        if (shift == 0) {
            out += text[i];
            continue;
        }
        // A shift of 1700005000 on x gives "(x-1700005000)"; a shift of -5 gives "(x+5)".
        out += std::string("(") + text[i] + (shift > 0 ? "-" : "+") + formula::formatExactFormulaNumber(std::abs(shift)) + ")";
    }
    return out;
}

std::string FittedPolynomialText(const WrittenPolynomial& written) {
    // b0 .. b18 become the parameter letters A .. S, which the substitution
    // writes in with the brackets a value needs to read back the same.
    const std::string text = WrittenModelText(written);
    std::string lettered;
    formula::ParamValues values{};
    // Scanning starts after the '=', so the result is the right-hand side alone.
    for (std::size_t i = text.find('=') + 1; i < text.size(); ++i) {
        if (text[i] != 'b') {
            lettered += text[i];
            continue;
        }
        std::size_t k = 0;
        while (i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9') k = k * 10 + (text[++i] - '0');
        values.at(k) = written.coefficients.at(k);
        lettered += static_cast<char>('A' + k);
    }
    return formula::substituteParameters(lettered, values,
                                         written.everyDigit ? formula::ExactParams().set() : formula::ExactParams());
}

std::string FittedPolynomialText(int number, const std::vector<double>& coefficients) {
    return FittedPolynomialText(PlainPolynomial(number, coefficients));
}
