#pragma once
// A second road to the least-squares minimum of a model near known values, independent of the
// solver: full Gauss-Newton steps in long double (pivoted QR of the Jacobian in long double),
// with the model and its derivatives written out in long double, on the data as doubles. A data
// point has one to three independent variables.
#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include <Eigen/Core>

namespace reference {

using Real = long double;
using Matrix = Eigen::Matrix<Real, Eigen::Dynamic, Eigen::Dynamic>;
using Vector = Eigen::Matrix<Real, Eigen::Dynamic, 1>;

// The independent variables of one data point: x, y, z (those a model does not have are 0).
using Point = std::array<Real, 3>;

// The independent variables of the data, seen point by point: one column (a curve's x) or up to
// three. It refers to the columns and lives no longer than the call it is made for.
class Variables {
public:
    Variables(const std::vector<double>& x) : count_(1) { columns_[0] = &x; }  // NOLINT: a curve's x reads as is
    Variables(const std::vector<std::vector<double>>& columns);                 // NOLINT
    std::size_t size() const { return columns_[0]->size(); }
    Point operator[](std::size_t i) const;

private:
    std::array<const std::vector<double>*, 3> columns_{};
    int count_ = 0;
};

struct Model {
    using Value = std::function<Real(const std::vector<Real>& p, const Point& x)>;
    using Gradient = std::function<void(const std::vector<Real>& p, const Point& x, Real* gradient)>;
    Model() = default;
    Model(Value value, Gradient gradient) : f(std::move(value)), gradient(std::move(gradient)) {}
    // A model of one variable.
    Model(std::function<Real(const std::vector<Real>& p, Real x)> value,
          std::function<void(const std::vector<Real>& p, Real x, Real* gradient)> gradient);
    Value f;
    Gradient gradient;
};

struct Fit {
    bool converged = false;  // the steps shrank to the rounding of long double
    std::vector<Real> params, standardErrors;
    Real ssr = 0;
};

// The sum of squares at p.
Real ssr(const Model& model, const Variables& x, const std::vector<double>& y, const std::vector<Real>& p);

// The Jacobian of the model (rows: points) and the residuals, model minus data, at p.
void linearise(const Model& model, const Variables& x, const std::vector<double>& y, const std::vector<Real>& p,
               Matrix& jac, Vector& res);

// The resolution of doubles at p, as one length: per point the last bits of the value and the
// datum, and half the last bits of the parameters times their derivatives. No point that doubles
// hold lies nearer the minimum than that.
Real resolution(const Model& model, const Variables& x, const std::vector<double>& y, const std::vector<Real>& p);

// From start, which must lie near the minimum (the data's generating values). The parameters
// marked in held keep their starting values.
Fit fit(const Model& model, const Variables& x, const std::vector<double>& y, std::vector<Real> start,
        const std::vector<bool>& held = {});

// The largest sum of squares (in long double) that a point of doubles at the minimum may have:
// that of the best point doubles hold near the long-double minimum `best`, plus its 1E-8 and the
// square of twice the rounding of the values there. Where a parameter's last bit moves the model
// beyond the rounding of its values (a centre at 2.46E6), the best such point puts it at the
// double below or above its best value and the others at their best values given that one: a
// point with the others elsewhere is not at the minimum, however small the bit's own effect.
Real doubleMinimumBound(const Model& model, const Variables& x, const std::vector<double>& y,
                        const std::vector<Real>& best);

}  // namespace reference
