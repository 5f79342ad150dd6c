/*
 * Presents a compiled formula, with letters as parameters and up to three data columns as
 * variables, as a FitModel. Each evaluation writes the parameters into the shared variable slots,
 * then each point's columns, and runs the program point by point, stopping at the first point
 * without a value. Exact derivatives come from a gradient evaluator; where that fails at a point,
 * the row falls back to the plain value and difference quotients taken beside the parameters.
 * overflowed_ records whether the last failure of an ordinary evaluation was an overflow.
 */
#include "fitting/solver/formula_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace solver {

namespace {

// Turns letter indices into variable slots: letter 2 gives slot kVarA + 2.
std::vector<int> slotsOf(const std::vector<int>& letters) {
    std::vector<int> slots;
    slots.reserve(letters.size());
    for (int l : letters) slots.push_back(formula::kVarA + l);
    return slots;
}

// Empty columns are skipped, so the ranges can be fewer than the columns.
std::vector<FitModel::VariableRange> rangesOf(const std::vector<std::vector<double>>& columns) {
    std::vector<FitModel::VariableRange> ranges;
    for (const std::vector<double>& column : columns) {
        if (column.empty()) continue;
        const auto [low, high] = std::minmax_element(column.begin(), column.end());
        ranges.push_back({*low, *high});
    }
    return ranges;
}

}  // namespace

// Fifteen significant digits, as in 1.5 or 1.7e+09.
std::string numberText(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

// The point count comes from the first column only; the gradient evaluator is given the letters'
// slots, and row_ has one entry per letter to receive its derivatives.
FormulaModel::FormulaModel(formula::Program program, std::vector<int> letters,
                           std::vector<std::vector<double>> columns)
    : program_(std::move(program)),
      letters_(std::move(letters)),
      columns_(std::move(columns)),
      ranges_(rangesOf(columns_)),
      points_(columns_.empty() ? 0 : static_cast<int>(columns_[0].size())),
      gradient_(program_, slotsOf(letters_)),
      row_(letters_.size()) {}

void FormulaModel::setParameters(const Eigen::VectorXd& params) {
    for (std::size_t k = 0; k < letters_.size(); ++k) vars_[formula::kVarA + letters_[k]] = params(k);
}

// Only the first three columns reach the variables x, y and z.
void FormulaModel::setPoint(int i) {
    for (std::size_t c = 0; c < columns_.size() && c < 3; ++c) vars_[formula::kVarX + c] = columns_[c][i];
}

int FormulaModel::evaluate(const Eigen::VectorXd& params, Eigen::VectorXd& values) {
    return valuesAt(params, values, false);
}

int FormulaModel::evaluateThroughOverflow(const Eigen::VectorXd& params, Eigen::VectorXd& values) {
    return valuesAt(params, values, true);
}

// Each call rewrites every slot it uses, so no value carries over from an earlier call.
int FormulaModel::valuesAt(const Eigen::VectorXd& params, Eigen::VectorXd& values, bool throughOverflow) {
    values.resize(points_);
    setParameters(params);
    for (int i = 0; i < points_; ++i) {
        setPoint(i);
        const formula::EvalResult r = throughOverflow ? formula::evaluateThroughOverflow(program_, vars_, false)
                                                      : formula::evaluate(program_, vars_, false);
        // A failure is an overflow: the fit refuses models whose tokens fail, and no guard
        // shows a message here. A probe through overflow leaves what the last evaluation said.
        if (!throughOverflow) overflowed_ = r.status == formula::EvalStatus::Failed;
        if (r.status != formula::EvalStatus::Ok) return i;
        values(i) = r.value;
    }
    return -1;
}

int FormulaModel::evaluateWithJacobian(const Eigen::VectorXd& params, Eigen::VectorXd& values,
                                       Eigen::MatrixXd& jacobian) {
    const int n = parameterCount();
    values.resize(points_);
    jacobian.resize(points_, n);
    setParameters(params);
    // On success the value and the whole derivative row come from one gradient evaluation.
    for (int i = 0; i < points_; ++i) {
        setPoint(i);
        double v = 0;
        if (gradient_.evaluate(vars_, v, row_.data()) != formula::EvalStatus::Ok) {
            // The fallback fills the value and the row itself; only when it fails does the index
            // of the point come back.
            if (!rowWithoutDerivatives(i, values, jacobian)) return i;
            continue;
        }
        values(i) = v;
        for (int k = 0; k < n; ++k) jacobian(i, k) = row_[k];
    }
    return -1;
}

bool FormulaModel::rowWithoutDerivatives(int i, Eigen::VectorXd& values, Eigen::MatrixXd& jacobian) {
    // The exact derivatives have no value here: the model's own values may still have one, and
    // beside the parameters as well.
    double v = 0;
    if (!valueHere(v)) return false;
    values(i) = v;
    return differenceRow(i, v, jacobian);
}

// Evaluates at the slots as they stand, recording for lastFailureOverflowed() whether the failure
// was an overflow.
bool FormulaModel::valueHere(double& value) {
    const formula::EvalResult r = formula::evaluate(program_, vars_, false);
    overflowed_ = r.status == formula::EvalStatus::Failed;
    if (r.status != formula::EvalStatus::Ok) return false;
    value = r.value;
    return true;
}

bool FormulaModel::differenceRow(int i, double value, Eigen::MatrixXd& jacobian) {
    // The first step of a central difference balances truncation and rounding at about the cube
    // root of the last bit, relative to the parameter; but a parameter far from 0 (a centre at
    // 1.7E9) acts on a scale of its own, far below its size. The step shrinks until two
    // differences agree, or until rounding would swamp them.
    static const double kFirstStep = std::cbrt(std::numeric_limits<double>::epsilon());
    constexpr double kShrink = 1.0 / 16, kAgree = 1e-4;
    for (std::size_t k = 0; k < letters_.size(); ++k) {
        double& slot = vars_[formula::kVarA + letters_[k]];
        const double p = slot;
        // The difference at step h, or NaN where the model has no value on either side.
        auto difference = [&](double h) {
            // The steps actually taken after rounding: with p = 1e20 and h = 1e3, p + h rounds
            // back to p, so up is 0 and that side is not probed.
            const double up = (p + h) - p, down = p - (p - h);
            double above = 0, below = 0;
            // Each probe moves only this parameter's slot and puts it back to p, so the other
            // parameters and the point stay as set.
            slot = p + up;
            const bool hasAbove = up > 0 && valueHere(above);
            slot = p - down;
            const bool hasBelow = down > 0 && valueHere(below);
            slot = p;
            // A central quotient where both sides have values, else a one-sided quotient against
            // the value at p.
            if (hasAbove && hasBelow) return (above - below) / (up + down);
            if (hasAbove) return (above - value) / up;
            if (hasBelow) return (value - below) / down;
            return std::numeric_limits<double>::quiet_NaN();
        };
        // With p = 2 the first step is about 6.06e-6 * 2 = 1.21e-5, then 7.6e-7 and so on; the
        // loop stops below 1024 * 2 * 2.2e-16, about 4.5e-13.
        double h = kFirstStep * (p != 0 ? std::abs(p) : 1.0);
        double d = difference(h);
        const double smallest = 1024 * std::max(std::abs(p) * std::numeric_limits<double>::epsilon(),
                                                std::numeric_limits<double>::min());
        for (h *= kShrink; h > smallest; h *= kShrink) {
            const double finer = difference(h);
            // A finer step with no value on either side leaves the last coarser difference in
            // place.
            if (std::isnan(finer)) break;
            // Two successive differences agree within one part in ten thousand of the larger.
            const bool agree = std::abs(finer - d) <= kAgree * std::max(std::abs(finer), std::abs(d));
            d = finer;
            if (agree) break;
        }
        // No value on either side at any step tried is a domain failure, not an overflow.
        if (std::isnan(d)) {
            overflowed_ = false;
            return false;
        }
        // An infinite quotient counts as an overflow and leaves the row unfinished.
        overflowed_ = !std::isfinite(d);
        if (overflowed_) return false;
        jacobian(i, static_cast<Eigen::Index>(k)) = d;
    }
    return true;
}

bool FormulaModel::valueRounding(const Eigen::VectorXd& params, Eigen::VectorXd& bound) {
    bound.resize(points_);
    setParameters(params);
    for (int i = 0; i < points_; ++i) {
        setPoint(i);
        double value = 0, rounding = 0;
        // A single point whose bound is missing or not finite makes the whole bound unavailable.
        if (formula::evaluateRounding(program_, vars_, false, value, rounding) != formula::EvalStatus::Ok ||
            !std::isfinite(rounding))
            return false;
        bound(i) = rounding;
    }
    return true;
}

std::string FormulaModel::parameterName(int j) const {
    // Parameter j is named by its letter: letter index 0 gives "a".
    return std::string(1, static_cast<char>('a' + letters_.at(j)));
}

std::string FormulaModel::describePoint(int i) const {
    static const char* const names[] = {"x", "y", "z"};
    std::string s = "data point " + std::to_string(i + 1);
    // Appends each column's value, as in "data point 3, x = 1.5, y = 2".
    for (std::size_t c = 0; c < columns_.size() && c < 3; ++c)
        s += std::string(", ") + names[c] + " = " + numberText(columns_[c][i]);
    return s;
}

}  // namespace solver
