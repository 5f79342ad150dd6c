#pragma once
// Forward-mode derivatives in long double: a model written once, as its formula reads, gives its
// value and its exact first derivatives by each parameter. It shares nothing with the solver's
// symbolic derivatives, so it can judge them.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "long_double_reference.h"

namespace reference {

inline constexpr int kMaxDualParameters = 8;

struct Dual {
    Real v = 0;
    std::array<Real, kMaxDualParameters> d{};  // by parameter 0 .. n-1; the rest 0
    int n = 0;

    Dual() = default;
    Dual(Real value) : v(value) {}  // NOLINT: a constant reads as a number in formulas
};

namespace dual_detail {

// value, and each derivative as a combination of the operands' derivatives.
inline Dual combine(Real v, const Dual& a, Real da, const Dual& b, Real db) {
    Dual r(v);
    r.n = std::max(a.n, b.n);
    for (int k = 0; k < r.n; ++k) r.d[k] = (a.d[k] != 0 ? da * a.d[k] : 0) + (b.d[k] != 0 ? db * b.d[k] : 0);
    return r;
}

inline Dual chain(Real v, const Dual& a, Real da) {
    Dual r(v);
    r.n = a.n;
    for (int k = 0; k < r.n; ++k) r.d[k] = a.d[k] != 0 ? da * a.d[k] : 0;
    return r;
}

}  // namespace dual_detail

inline Dual operator+(const Dual& a, const Dual& b) { return dual_detail::combine(a.v + b.v, a, 1, b, 1); }
inline Dual operator-(const Dual& a, const Dual& b) { return dual_detail::combine(a.v - b.v, a, 1, b, -1); }
inline Dual operator*(const Dual& a, const Dual& b) { return dual_detail::combine(a.v * b.v, a, b.v, b, a.v); }
inline Dual operator/(const Dual& a, const Dual& b) {
    return dual_detail::combine(a.v / b.v, a, 1 / b.v, b, -a.v / (b.v * b.v));
}
inline Dual operator-(const Dual& a) { return dual_detail::chain(-a.v, a, -1); }

inline Dual exp(const Dual& a) {
    const Real e = std::exp(a.v);
    return dual_detail::chain(e, a, e);
}
inline Dual log(const Dual& a) { return dual_detail::chain(std::log(a.v), a, 1 / a.v); }
inline Dual sin(const Dual& a) { return dual_detail::chain(std::sin(a.v), a, std::cos(a.v)); }
inline Dual cos(const Dual& a) { return dual_detail::chain(std::cos(a.v), a, -std::sin(a.v)); }
inline Dual atan(const Dual& a) { return dual_detail::chain(std::atan(a.v), a, 1 / (1 + a.v * a.v)); }
inline Dual sq(const Dual& a) { return a * a; }

// a^b, with the limits where a is 0 and b > 0: the value 0, no derivative through the exponent,
// and through a only where a itself moves (there infinite for b < 1).
inline Dual pow(const Dual& a, const Dual& b) {
    const Real v = std::pow(a.v, b.v);
    Dual r(v);
    r.n = std::max(a.n, b.n);
    const Real byBase = a.v == 0 ? (b.v > 1 ? 0 : (b.v == 1 ? 1 : HUGE_VALL)) : b.v * std::pow(a.v, b.v - 1);
    const Real byExponent = a.v == 0 && b.v > 0 ? 0 : v * std::log(a.v);
    for (int k = 0; k < r.n; ++k)
        r.d[k] = (a.d[k] != 0 ? byBase * a.d[k] : 0) + (b.d[k] != 0 ? byExponent * b.d[k] : 0);
    return r;
}

// A model written on Duals: f(p, x) with p the parameters and x the point's variables.
template <typename F>
Model dualModel(F f) {
    auto constants = [](const std::vector<Real>& p) { return std::vector<Dual>(p.begin(), p.end()); };
    return Model{[f, constants](const std::vector<Real>& p, const Point& x) { return f(constants(p), x).v; },
                 [f, constants](const std::vector<Real>& p, const Point& x, Real* g) {
                     std::vector<Dual> q = constants(p);
                     for (std::size_t k = 0; k < q.size(); ++k) q[k].n = static_cast<int>(q.size()), q[k].d[k] = 1;
                     const Dual r = f(q, x);
                     for (std::size_t k = 0; k < q.size(); ++k) g[k] = k < static_cast<std::size_t>(r.n) ? r.d[k] : 0;
                 }};
}

}  // namespace reference
