#pragma once
// How many digits the texts of a nonlinear, surface or volume fit give each
// fitted value: 15 significant digits, as everywhere, unless those would move
// the model the text describes. Far from zero (a peak's centre in Unix
// milliseconds, 1700000000005.29745) 15 digits read 1700000000005.3, and the
// model drawn from that text misses the fit by a good part of the data's
// range; there the value keeps every digit that reads back its Double.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "formula/program.h"
#include "formula/substitution.h"

// A point of the model's variables: x, y, z (0 where the model has fewer).
using ModelPoint = std::array<double, 3>;

// The points (x[i], y[i], z[i]), i < x.size(); a shorter y or z gives 0 there.
std::vector<ModelPoint> ModelPoints(std::span<const double> x, std::span<const double> y = {},
                                    std::span<const double> z = {});

// How near the text's model must stay to the fitted one: this fraction of
// the range of the data's fitted values (of their size where they are equal).
inline constexpr double kFittedTextTolerance = 1e-7;

// The fitted values (in letter order, a first) that the model text, the
// report lines and the names of the result graphs write with every digit.
// None where the model with every value at 15 significant digits
// (ApplyFittedParameters) stays within kFittedTextTolerance of the data's
// range of the fitted model (program with values) at every point where the
// fitted model has a value: the data and where the graphs are sampled. Else,
// letter by letter, those whose 15 digits would move it beyond that, the
// others keeping theirs.
formula::ExactParams ExactFittedValues(const std::string& model, const formula::Program& program,
                                       const std::vector<double>& values, std::span<const ModelPoint> points,
                                       std::span<const double> observed);
