#pragma once
// FormulaModel: a compiled formula in one to three independent variables (X, Y, Z) with
// fitted parameters among A..T, as a FitModel over data columns.
#include <array>
#include <string>
#include <vector>

#include "fitting/solver/fit_model.h"
#include "fitting/solver/gradient_evaluator.h"
#include "formula/evaluator.h"
#include "formula/program.h"

namespace solver {

class FormulaModel : public FitModel {
public:
    // letters: the fitted parameters as letter numbers 0..19 (a..t), in the order of the
    // parameter vector; letters not listed are 0. columns: the independent variables X
    // (and Y, Z), one value per data point each, all of one length.
    FormulaModel(formula::Program program, std::vector<int> letters,
                 std::vector<std::vector<double>> columns);
    // The gradient evaluator refers to the program held here.
    FormulaModel(const FormulaModel&) = delete;
    FormulaModel& operator=(const FormulaModel&) = delete;

    int pointCount() const override { return points_; }
    int parameterCount() const override { return static_cast<int>(letters_.size()); }
    int evaluate(const Eigen::VectorXd& params, Eigen::VectorXd& values) override;
    int evaluateThroughOverflow(const Eigen::VectorXd& params, Eigen::VectorXd& values) override;
    int evaluateWithJacobian(const Eigen::VectorXd& params, Eigen::VectorXd& values,
                             Eigen::MatrixXd& jacobian) override;
    bool valueRounding(const Eigen::VectorXd& params, Eigen::VectorXd& bound) override;
    bool lastFailureOverflowed() const override { return overflowed_; }
    std::vector<VariableRange> variableRanges() const override { return ranges_; }
    std::string describePoint(int i) const override;
    std::string parameterName(int j) const override;

private:
    void setParameters(const Eigen::VectorXd& params);
    // evaluate(), or evaluateThroughOverflow() where throughOverflow.
    int valuesAt(const Eigen::VectorXd& params, Eigen::VectorXd& values, bool throughOverflow);
    void setPoint(int i);
    // Row i (the point set) where the exact derivatives have no value: the value, and the row from
    // differences (differenceRow). False where the model has no value there, or no difference.
    // Kept out of the loop over the points, which it would otherwise slow.
    [[gnu::noinline, gnu::cold]] bool rowWithoutDerivatives(int i, Eigen::VectorXd& values, Eigen::MatrixXd& jacobian);
    // The model at the point and parameters set, or false where it has no value there.
    bool valueHere(double& value);
    // Row i of the Jacobian from differences of the model's values beside each parameter, where
    // the exact derivatives have none (0^(c-1)*0 at x = 0 in a Weibull, a derivative that
    // overflows where the value does not, far out on a steep step). False where the model has no
    // value on either side of some parameter, or the difference is not finite.
    bool differenceRow(int i, double value, Eigen::MatrixXd& jacobian);

    formula::Program program_;
    std::vector<int> letters_;
    std::vector<std::vector<double>> columns_;
    // The columns' ranges, taken once: the end of every fit asks for them.
    std::vector<VariableRange> ranges_;
    int points_ = 0;
    formula::Vars vars_{};
    GradientEvaluator gradient_;
    std::vector<double> row_;
    bool overflowed_ = false;
};

// Text of a number for messages: up to 15 significant digits, shortest form.
std::string numberText(double v);

}  // namespace solver
