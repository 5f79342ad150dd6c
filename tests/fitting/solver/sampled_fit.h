#pragma once
// Data sampled from a function in double, as a user's spreadsheet holds them, and a fit of a typed
// model to them with either method at the options the dialog starts with.
#include <cmath>
#include <string>
#include <vector>

#include "fitting/solver/nonlinear_fit.h"
#include "compile_model.h"

namespace sampled {

inline constexpr solver::FitMethod kMethods[] = {solver::FitMethod::GaussNewton, solver::FitMethod::LevenbergMarquardt};

inline const char* methodName(solver::FitMethod m) {
    return m == solver::FitMethod::GaussNewton ? "Gauss-Newton" : "Levenberg-Marquardt";
}

inline std::vector<double> evenly(int points, double first, double last) {
    std::vector<double> x;
    for (int i = 0; i < points; ++i) x.push_back(first + (last - first) * i / (points - 1));
    return x;
}

struct Data {
    std::vector<double> x, y;
};

// y = f(x) in double, plus wobble * sin(1.3 i + 0.5).
template <typename F>
Data sample(const std::vector<double>& x, F f, double wobble = 0) {
    Data d{x, {}};
    for (std::size_t i = 0; i < x.size(); ++i) d.y.push_back(f(x[i]) + wobble * std::sin(1.3 * i + 0.5));
    return d;
}

inline solver::FitResult fit(const std::string& model, const Data& d, const std::vector<solver::ParameterStart>& start,
                             solver::FitMethod method) {
    solver::NonlinearFitRequest req;
    req.model = compileModel(model);
    req.columns = {d.x};
    req.observed = d.y;
    req.parameters = start;
    req.options.method = method;
    return solver::fitNonlinear(req);
}

}  // namespace sampled
