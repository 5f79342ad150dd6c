/*
 * Chooses which fitted values the model text must write with every digit. A TextCheck evaluates
 * the fitted model once at each point when it is built. Each holds() call then writes, compiles
 * and evaluates the model text for one choice of exact letters. ExactFittedValues first tries no
 * exact letters. If that misses, it marks all letters exact, then clears them one by one and keeps
 * each cleared only while the text still holds.
 */
#include "fitting/common/fitted_values_text.h"

#include <algorithm>
#include <cmath>

#include "fitting/common/fitted_model.h"
#include "fitting/common/fitted_parameters.h"
#include "formula/compiler.h"

namespace {

// The model text of some digits against the fitted model, at every point.
class TextCheck {
public:
    // model_ is kept by reference, so the model string must outlive the check. The values become
    // the one-row array that ApplyFittedParameters reads.
    TextCheck(const std::string& model, const formula::Program& program, const std::vector<double>& values,
              std::span<const ModelPoint> points, double tolerance)
        : model_(model), values_(FittedParameters::Row(values)), n_(static_cast<long>(values.size())),
          points_(points), tolerance_(tolerance) {
        FittedModel fitted(program, values);
        // The reference values are computed once here and reused by every holds() call.
        for (const ModelPoint& p : points) fitted_.push_back(fitted(p[0], p[1], p[2]));
    }

    bool holds(const formula::ExactParams& exact) const {
        std::string text;
        ApplyFittedParameters(model_, text, n_, values_, exact);
        formula::CompileResult error;
        const formula::Program program = formula::compileFormula(text, error);
        // Text that fails to compile counts as missing the model, so the letter being tried stays
        // exact.
        if (error.position != 0) return false;
        FittedModel written(program, {});
        for (std::size_t i = 0; i < points_.size(); ++i) {
            // Points where the fitted model has no value are not compared.
            if (fitted_[i] == formula::UndefinedValue) continue;
            const ModelPoint& p = points_[i];
            // The negated comparison makes a NaN difference count as a miss.
            if (!(std::abs(written(p[0], p[1], p[2]) - fitted_[i]) <= tolerance_)) return false;
        }
        return true;
    }

private:
    const std::string& model_;
    FittedParameters values_;
    long n_;
    std::span<const ModelPoint> points_;
    double tolerance_;
    std::vector<double> fitted_;
};

double rangeOf(std::span<const double> observed) {
    if (observed.empty()) return 0;
    const auto [low, high] = std::minmax_element(observed.begin(), observed.end());
    // Examples: {2, 5} gives 3. Equal values {-3, -3} give their size, 3. An empty span gives 0,
    // which makes the tolerance 0.
    return *high > *low ? *high - *low : std::max(std::abs(*low), std::abs(*high));
}

}  // namespace

std::vector<ModelPoint> ModelPoints(std::span<const double> x, std::span<const double> y, std::span<const double> z) {
    std::vector<ModelPoint> points(x.size());
    for (std::size_t i = 0; i < x.size(); ++i)
        points[i] = {x[i], i < y.size() ? y[i] : 0, i < z.size() ? z[i] : 0};
    return points;
}

formula::ExactParams ExactFittedValues(const std::string& model, const formula::Program& program,
                                       const std::vector<double>& values, std::span<const ModelPoint> points,
                                       std::span<const double> observed) {
    formula::ExactParams exact;
    // Values beyond kParamCount have no letter and are never examined.
    const std::size_t n = std::min<std::size_t>(values.size(), formula::kParamCount);
    if (n == 0) return exact;
    // For example, an observed range of 1000 gives a tolerance of 1e-4.
    const TextCheck check(model, program, values, points, kFittedTextTolerance * rangeOf(observed));
    if (check.holds(exact)) return exact;
    for (std::size_t k = 0; k < n; ++k) exact.set(k);
    for (std::size_t k = 0; k < n; ++k) {
        // Each letter is tried with the earlier letters already decided and the later ones still
        // exact. That makes n + 1 holds() calls in all.
        exact.reset(k);
        if (!check.holds(exact)) exact.set(k);
    }
    return exact;
}
