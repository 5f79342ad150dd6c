#include "fitting/solver/curved_minimum.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <Eigen/QR>
#include <Eigen/SVD>

#include "fitting/solver/stable_norm.h"

namespace solver {

namespace {

bool orthogonalToEveryColumn(const Linearisation& at, double length, double tol, double resolution) {
    const Eigen::VectorXd r = (at.values - at.observed) / length;
    const double cosine = std::max(std::sqrt(tol), resolution / length);
    for (Eigen::Index j = 0; j < at.jacobian.cols(); ++j) {
        const double l = stableLength(at.jacobian.col(j));
        if (l == 0) continue;
        if (!(std::abs((at.jacobian.col(j) / l).dot(r)) <= cosine)) return false;
    }
    return true;
}

bool risesAlongTheWeakestDirection(FitModel& model, const Linearisation& at, double length, double margin) {
    const Eigen::Index n = at.params.size();
    // The Jacobian with its columns scaled to unit length, so that "weakest" does not depend on
    // the parameters' units; directions are taken back to the parameters' own units.
    const Eigen::VectorXd scale = columnLengths(at.jacobian).cwiseMax(std::numeric_limits<double>::min());
    const Eigen::JacobiSVD<Eigen::MatrixXd> svd(at.jacobian * scale.cwiseInverse().asDiagonal(),
                                                Eigen::ComputeThinU | Eigen::ComputeThinV);
    const Eigen::VectorXd& sigma = svd.singularValues();
    if (!(sigma(n - 2) > 0)) return false;  // more than one direction without effect
    Eigen::VectorXd weakest = svd.matrixV().col(n - 1).cwiseQuotient(scale);
    // A step of 1 along it moves every parameter by at most its own size (or, at 0, the largest),
    // and by no more than moves the model by its whole spread over the data: a centre at 1.7e9
    // is moved on the scale of the data around it, not of its own value.
    const double largest = at.params.cwiseAbs().maxCoeff();
    const double spread = lengthAboutMean(at.values);
    double reach = 0;
    for (Eigen::Index j = 0; j < n; ++j) {
        double size = std::max(std::abs(at.params(j)), 1e-8 * largest);
        if (spread > 0 && scale(j) > std::numeric_limits<double>::min()) size = std::min(size, spread / scale(j));
        reach = std::max(reach, std::abs(weakest(j)) / size);
    }
    if (!(reach > 0) || !std::isfinite(reach)) return false;
    weakest /= reach;
    // Back to the floor: the Gauss-Newton step in the other directions, with the Jacobian
    // there, min |J V_s z + r|.
    const Eigen::MatrixXd others = scale.cwiseInverse().asDiagonal() * svd.matrixV().leftCols(n - 1);
    Eigen::VectorXd values;
    Eigen::MatrixXd jacobian;
    for (double size : {1e-8, 1e-7, 1e-6}) {
        int rose = 0;
        for (double sign : {1.0, -1.0}) {
            Eigen::VectorXd q = at.params + (sign * size) * weakest;
            if (!q.allFinite() || model.evaluateWithJacobian(q, values, jacobian) >= 0 || !jacobian.allFinite())
                return false;
            const double moved = stableLength(values - at.observed);
            q -= others * (jacobian * others).colPivHouseholderQr().solve(values - at.observed);
            if (!q.allFinite() || model.evaluate(q, values) >= 0) return false;
            const double l = stableLength(values - at.observed);
            if (!std::isfinite(l) || l < length - margin) return false;  // the valley goes down
            // A step back that rises overshot the floor: its height shows no rise of the floor.
            if (!(l <= moved + margin)) return false;
            rose += l > length + margin;
        }
        if (rose == 2) return true;
    }
    return false;  // flat along it as far as looked: no minimum shown
}

}  // namespace

bool curvedMinimum(FitModel& model, const Linearisation& at, double length, double tol, double resolution,
                   double margin) {
    if (at.params.size() < 2 || !(length > 0) || !std::isfinite(length) || !std::isfinite(margin) ||
        !at.jacobian.allFinite() || !at.params.allFinite())
        return false;
    return orthogonalToEveryColumn(at, length, tol, resolution) && risesAlongTheWeakestDirection(model, at, length, margin);
}

}  // namespace solver
