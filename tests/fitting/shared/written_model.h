#pragma once
// The texts of a fit read back: a model text compiled as the program would
// read it, and the significant digits of a number text.
#include <gtest/gtest.h>

#include <string>

#include "formula/compiler.h"
#include "formula/evaluator.h"

class WrittenModel {
public:
    // text: a formula in x, y, z without parameters, such as a "Fitted:" model after "=".
    explicit WrittenModel(const std::string& text) : text_(text) {
        formula::CompileResult error;
        program_ = formula::compileFormula(text, error);
        EXPECT_EQ(error.position, 0) << text << ": " << error.message;
    }
    double operator()(double x, double y = 0, double z = 0) const {
        formula::Vars vars{};
        vars[formula::kVarX] = x, vars[formula::kVarY] = y, vars[formula::kVarZ] = z;
        return formula::evaluate(program_, vars, false).value;
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
    formula::Program program_;
};

// The significant digits of a number text ("-0.0012500" has 3, "1.7E+15" 2).
inline std::size_t significantDigits(const std::string& number) {
    const std::string mantissa = number.substr(0, number.find('E'));
    const std::size_t first = mantissa.find_first_of("123456789"), last = mantissa.find_last_of("123456789");
    if (first == std::string::npos) return 0;
    std::size_t digits = 0;
    for (std::size_t k = first; k <= last; ++k) digits += mantissa[k] != '.' ? 1 : 0;
    return digits;
}
