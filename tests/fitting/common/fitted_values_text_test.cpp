// Which fitted values the texts of a fit write with every digit: none near
// zero, and far from zero those, and only those, whose 15 digits would move
// the model; the text then lies on the model computed from the Doubles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "fitting/common/fitted_model.h"
#include "fitting/common/fitted_parameters.h"
#include "fitting/common/fitted_values_text.h"
#include "formula/compiler.h"
#include "formula/number_text.h"

namespace {

const std::string kPeak = "a*exp(-((x-c)/b)^2)+d";

formula::Program compiled(const std::string& text) {
    formula::CompileResult error;
    formula::Program p = formula::compileFormula(text, error);
    EXPECT_EQ(error.position, 0) << text;
    return p;
}

// The largest distance, over the points, of the model text with the values
// written in (exact letters with every digit) from the model of the Doubles.
double textDeviation(const std::string& model, const std::vector<double>& values, const formula::ExactParams& exact,
                     const std::vector<ModelPoint>& points) {
    std::string text;
    ApplyFittedParameters(model, text, static_cast<long>(values.size()), FittedParameters::Row(values), exact);
    const formula::Program fromDoubles = compiled(model), fromText = compiled(text);
    FittedModel fitted(fromDoubles, values), written(fromText, {});
    double worst = 0;
    for (const ModelPoint& p : points)
        worst = std::max(worst, std::abs(written(p[0], p[1], p[2]) - fitted(p[0], p[1], p[2])));
    return worst;
}

TEST(ExactFittedValues, OnlyTheValuesWhoseFifteenDigitsMoveTheModel) {
    // The peak's centre in Unix milliseconds: 15 digits read 1700000000005.3, a model 0.0019
    // off a peak of 3.25. Its height, width and base need no more than 15 digits.
    const std::vector<double> values = {3.25, 4.00536350098353, 1700000000005.29745, 0.0992116907939868};
    std::vector<double> x, observed;
    for (int i = 0; i <= 100; ++i) x.push_back(1700000000005.0 - 20 + 0.5 * i);
    const formula::Program program = compiled(kPeak);
    FittedModel model(program, values);
    for (double xi : x) observed.push_back(model(xi));
    const std::vector<ModelPoint> points = ModelPoints(x);
    EXPECT_GT(textDeviation(kPeak, values, {}, points), 1e-3);

    const formula::ExactParams exact = ExactFittedValues(kPeak, program, values, points, observed);
    EXPECT_EQ(exact, formula::ExactParams().set(2));
    EXPECT_EQ(textDeviation(kPeak, values, exact, points), 0);
    std::string text;
    ApplyFittedParameters(kPeak, text, 4, FittedParameters::Row(values), exact);
    EXPECT_EQ(text, "3.25*exp(-((x-1700000000005.2974)/4.00536350098353)^2)+0.0992116907939868");

    // The same data at zero keep the texts of 15 digits.
    std::vector<double> atZero = values;
    atZero[2] = 5.29745;
    std::vector<double> x0;
    for (double xi : x) x0.push_back(xi - 1700000000000.0);
    EXPECT_TRUE(ExactFittedValues(kPeak, program, atZero, ModelPoints(x0), observed).none());
}

TEST(ExactFittedValues, TheTextLiesOnTheModelAtAnyOffset) {
    // Random peaks and planes at zero, 2e7, Unix seconds and milliseconds, against the
    // model evaluated with the Doubles: the text with the chosen digits stays within the
    // tolerance of the data's range at every point, and near zero needs no extra digit.
    const std::string plane = "a+b*x+c*y";
    std::mt19937_64 rng(50);
    std::uniform_real_distribution<double> unit(0, 1);
    const double offsets[] = {0, 2e7, 1.7e9, 1.7e12};
    for (int round = 0; round < 200; ++round) {
        const double offset = offsets[round % 4];
        const bool peak = round % 8 < 4;
        const std::string& model = peak ? kPeak : plane;
        std::vector<double> x, y;
        for (int i = 0; i < 60; ++i) {
            x.push_back(offset + 40 * unit(rng) - 20);
            y.push_back(offset / 3 + 10 * unit(rng));
        }
        std::vector<double> values;
        if (peak) {
            values = {1 + 4 * unit(rng), 1 + 4 * unit(rng), offset + 10 * unit(rng) - 5, unit(rng) - 0.5};
        } else {
            const double b = unit(rng) - 0.5, c = unit(rng) - 0.5;
            values = {-b * offset - c * offset / 3 + unit(rng), b, c};
        }
        const formula::Program program = compiled(model);
        FittedModel fitted(program, values);
        std::vector<double> observed;
        for (std::size_t i = 0; i < x.size(); ++i) observed.push_back(fitted(x[i], y[i]));
        const std::vector<ModelPoint> points = ModelPoints(x, y);
        const formula::ExactParams exact = ExactFittedValues(model, program, values, points, observed);
        const auto [low, high] = std::minmax_element(observed.begin(), observed.end());
        SCOPED_TRACE(model + " at " + std::to_string(offset) + ", round " + std::to_string(round));
        EXPECT_LE(textDeviation(model, values, exact, points), kFittedTextTolerance * (*high - *low));
        if (offset == 0) EXPECT_TRUE(exact.none());
        // A value whose 15 digits read back its Double never needs more.
        for (std::size_t k = 0; k < values.size(); ++k)
            if (std::strtod(formula::formatFormulaNumber(values[k]).c_str(), nullptr) == values[k]) EXPECT_FALSE(exact[k]) << k;
    }
}

}  // namespace
