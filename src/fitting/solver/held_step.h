#pragma once
// Steps with some parameters held. A parameter whose last bit moves the model far more than the
// others' do (a centre at 1.7E9) takes a step within its last bit only to the nearest double: the
// others, stepping as if it had moved, overshoot, and the next step takes them back. Held where
// it stands (or on a neighbouring double), it leaves the others a step they can take.
#include <memory>
#include <vector>

#include <Eigen/Core>

#include "fitting/solver/scaled_qr.h"

namespace solver {

// The parameters that step moves by less than their last bit while rounding that move moves the
// model beyond lastBits, the last bits of its values.
std::vector<Eigen::Index> subBitParameters(const Eigen::VectorXd& params, const Eigen::VectorXd& step,
                                           const Eigen::MatrixXd& jacobian, double lastBits);

class HeldStep {
public:
    HeldStep(const Eigen::MatrixXd& jacobian, const std::vector<Eigen::Index>& held);
    // Whether a parameter is held and one is not.
    bool usable() const { return !free_.empty() && free_.size() < static_cast<std::size_t>(columns_); }
    // The Gauss-Newton step for the residuals res with the held parameters moved by shift (0
    // elsewhere) and the others solved for; change gets the length it explains of them.
    Eigen::VectorXd solve(const Eigen::MatrixXd& jacobian, const Eigen::VectorXd& res, const Eigen::VectorXd& shift,
                          double* change = nullptr) const;

private:
    Eigen::Index columns_;
    std::vector<Eigen::Index> free_;
    std::unique_ptr<ScaledQR> factors_;
};

// The Gauss-Newton step from params (values and Jacobian there, res = values - observed) with
// the parameters it moves within their last bit held where that bit moves the model beyond the
// last bits of its values: step and change are replaced where one is held and one is not.
void holdSubBitParameters(const Eigen::VectorXd& params, const Eigen::VectorXd& values,
                          const Eigen::VectorXd& observed, const Eigen::MatrixXd& jacobian,
                          const Eigen::VectorXd& res, Eigen::VectorXd& step, double& change);

}  // namespace solver
