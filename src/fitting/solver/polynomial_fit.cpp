#include "fitting/solver/polynomial_fit.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include <Eigen/Dense>

#include "fitting/solver/fit_statistics.h"
#include "fitting/solver/polynomial_rank.h"
#include "fitting/solver/scaled_qr.h"
#include "fitting/solver/stable_norm.h"

namespace solver {

namespace {

using Terms = std::vector<PolynomialTerm>;

const Terms kModels[kPolynomialModelCount] = {
    {{0, 0, 0}, {1, 0, 0}},
    {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}},
    {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}},
    {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
    {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 0, 0}, {0, 2, 0}},
    {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 0, 0}, {0, 2, 0}, {1, 2, 0}, {2, 1, 0}, {3, 0, 0}, {0, 3, 0}},
    {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2}},
    {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {2, 0, 0}, {0, 2, 0},
     {0, 0, 2}, {2, 1, 0}, {2, 0, 1}, {1, 2, 0}, {0, 2, 1}, {1, 0, 2}, {0, 1, 2}, {3, 0, 0}, {0, 3, 0},
     {0, 0, 3}},
};

int findTerm(const Terms& terms, int px, int py, int pz) {
    for (std::size_t k = 0; k < terms.size(); ++k)
        if (terms[k].px == px && terms[k].py == py && terms[k].pz == pz) return static_cast<int>(k);
    return -1;
}

double binomial(int n, int k) {
    double r = 1;
    for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
    return r;
}

// A positive factor kept as mantissa * 2^exponent, so that powers of huge or tiny scales
// neither overflow nor underflow before the final coefficient is formed.
struct PowerOfTwoScale {
    double mantissa = 1;
    long exponent = 0;
    void times(double factor, int power) {
        int e = 0;
        const double m = std::frexp(factor, &e);
        mantissa *= std::pow(m, power);
        exponent += static_cast<long>(e) * power;
    }
    // value * this, and the decimal exponent of the exact result (for messages).
    double apply(double value, double& log10Magnitude) const {
        const double q = value * mantissa;
        log10Magnitude = q == 0 ? 0 : std::log10(std::abs(q)) + static_cast<double>(exponent) * std::log10(2.0);
        const long e = std::clamp<long>(exponent, -100000, 100000);
        return std::ldexp(q, static_cast<int>(e));
    }
};

// u of one value, by the same operations the fit's columns were formed with, so that the
// centred polynomial at a data point is the fitted value there.
double centredValue(const CentredPolynomial::Variable& s, double x) { return (x / s.magnitude - s.centre) / s.spread; }

// The one of the values nearest the middle of their range: far from zero the values less it are
// exact, as the same values at zero would give them.
double valueNearTheMiddle(const Eigen::Ref<const Eigen::VectorXd>& v) {
    const double middle = v.minCoeff() / 2 + v.maxCoeff() / 2;
    Eigen::Index nearest = 0;
    (v.array() - middle).abs().minCoeff(&nearest);
    return v(nearest);
}

// How the fit takes one variable: divided by the power of two at or above its largest magnitude
// (exactly, so that no power of it overflows), less its value nearest the middle of their range,
// and divided by the power of two at or above the largest difference. Far from zero the
// difference is exact, so the variable's columns are those of the same data at zero.
CentredPolynomial::Variable centring(const Eigen::Ref<const Eigen::VectorXd>& column, Eigen::Ref<Eigen::VectorXd> u) {
    CentredPolynomial::Variable s;
    s.magnitude = powerOfTwoScale(column);
    u = column / s.magnitude;
    s.centre = valueNearTheMiddle(u);
    u.array() -= s.centre;
    s.spread = powerOfTwoScale(u);
    u /= s.spread;
    return s;
}

// T~ with b = D T~ c: the coefficients of a polynomial given in u, as coefficients in
// (x - shift) / (magnitude * spread) of each variable, where u = that + offset. D, the powers of
// the scales, is applied apart. Every model's term set holds all the lower terms its expansion
// produces. The offsets are at most about 2^53 (a spread below the rounding of the centre is no
// spread), so no entry overflows.
Eigen::MatrixXd backTransform(const Terms& terms, const double offsets[3]) {
    const int p = static_cast<int>(terms.size());
    Eigen::MatrixXd t = Eigen::MatrixXd::Zero(p, p);
    for (int k = 0; k < p; ++k) {
        const int ex = terms[k].px, ey = terms[k].py, ez = terms[k].pz;
        for (int i = 0; i <= ex; ++i)
            for (int j = 0; j <= ey; ++j)
                for (int l = 0; l <= ez; ++l) {
                    const int row = findTerm(terms, i, j, l);
                    const double cx = binomial(ex, i) * std::pow(-offsets[0], ex - i);
                    const double cy = binomial(ey, j) * std::pow(-offsets[1], ey - j);
                    const double cz = binomial(ez, l) * std::pow(-offsets[2], ez - l);
                    t(row, k) += cx * cy * cz;
                }
    }
    return t;
}

// One term of the fit written in shifted variables: its coefficient and standard error, each
// with the decimal exponent of its exact value (for the refusal of a figure beyond the range of
// Doubles).
struct TermFigure {
    double b = 0, log10b = 0;
    double se = std::numeric_limits<double>::quiet_NaN(), log10se = 0;
    // The coefficient is within the rounding of the sum that forms it: 0 as far as the data tell.
    bool negligible = false;
};

std::vector<TermFigure> termFigures(const CentredPolynomial& f, const std::array<double, 3>& shifts) {
    const Terms& terms = polynomialTerms(f.model);
    const int p = static_cast<int>(terms.size());
    double offsets[3];
    for (int v = 0; v < 3; ++v) {
        const CentredPolynomial::Variable& s = f.variables[v];
        offsets[v] = (s.centre - shifts[v] / s.magnitude) / s.spread;
    }
    const Eigen::MatrixXd t = backTransform(terms, offsets);
    const Eigen::Map<const Eigen::VectorXd> c(f.coefficients.data(), p);
    Eigen::VectorXd bScaled = t * c;
    bScaled(0) += f.yCentre;
    // Covariance of b = D T~ cov(c) T~^T D, cov(c) = E E^T with E = s G, G G^T = (A^T A)^-1.
    const Eigen::MatrixXd te = f.errorFactor.empty()
                                   ? Eigen::MatrixXd()
                                   : Eigen::MatrixXd(t * Eigen::Map<const Eigen::MatrixXd>(f.errorFactor.data(), p, p));
    std::vector<TermFigure> figures(static_cast<std::size_t>(p));
    for (int k = 0; k < p; ++k) {
        // D_k = yScale / prod (magnitude * spread)^power.
        PowerOfTwoScale d;
        d.times(f.yScale, 1);
        const int powers[3] = {terms[k].px, terms[k].py, terms[k].pz};
        for (int v = 0; v < 3; ++v) {
            d.times(f.variables[v].magnitude, -powers[v]);
            d.times(f.variables[v].spread, -powers[v]);
        }
        TermFigure& figure = figures[static_cast<std::size_t>(k)];
        figure.b = d.apply(bScaled(k), figure.log10b);
        const double sum = (t.row(k).array().abs() * c.transpose().array().abs()).sum() + (k == 0 ? std::abs(f.yCentre) : 0);
        figure.negligible = std::abs(bScaled(k)) <= 1e-12 * sum;
        if (te.size() > 0) figure.se = d.apply(te.row(k).norm(), figure.log10se);
    }
    return figures;
}

PolynomialFitResult fail(FitStatus status, std::string message) {
    PolynomialFitResult r;
    r.status = status;
    r.message = std::move(message);
    return r;
}

std::string termText(const PolynomialTerm& t) {
    std::string text;
    const int powers[3] = {t.px, t.py, t.pz};
    for (int v = 0; v < 3; ++v) {
        if (powers[v] == 0) continue;
        if (!text.empty()) text += "*";
        text += std::string(1, "xyz"[v]) + (powers[v] > 1 ? "^" + std::to_string(powers[v]) : "");
    }
    return text;
}

// The columns whose values make the figure of term t too large or too small.
std::string culprits(const PolynomialTerm& t, const std::vector<std::string>& names, int vars) {
    std::string text;
    const int powers[3] = {t.px, t.py, t.pz};
    for (int v = 0; v < vars; ++v) {
        if (powers[v] == 0) continue;
        text += text.empty() ? "" : " and ";
        text += variableName(names, v);
    }
    if (text.empty()) {
        const auto dep = static_cast<std::size_t>(vars);
        return "of the dependent variable" + (dep < names.size() && !names[dep].empty() ? " " + names[dep] : "");
    }
    return "of " + text;
}

// Empty when value holds the exact figure (a standard error, an estimate of a few digits,
// may lose digits below the normal range but not vanish); otherwise the sentence of the refusal.
std::string unrepresentable(double value, double log10Magnitude, bool estimate, const std::string& figure,
                            const PolynomialTerm& t, const std::vector<std::string>& names, int vars) {
    const bool tooLarge = !std::isfinite(value);
    const bool tooSmall = !tooLarge && log10Magnitude != 0 &&
                          (estimate ? value == 0 : std::abs(value) < std::numeric_limits<double>::min());
    if (!tooLarge && !tooSmall) return {};
    const long decimal = std::lround(log10Magnitude);
    const std::string about = "1E" + std::string(decimal < 0 ? "-" : "+") + std::to_string(std::labs(decimal));
    return "The fit cannot be written in numbers: the values " + culprits(t, names, vars) +
           " are too large for the model's powers (" + figure + " would be about " + about +
           (tooLarge ? ", above the largest number, 1.8E+308)." : ", below the smallest number, 2.2E-308).");
}

PolynomialFitResult solve(const PolynomialFitRequest& req) {
    const int vars = polynomialVariables(req.model);
    if (vars == 0) return fail(FitStatus::BadInput, "Please choose one of the nine polynomial models.");
    const Terms& terms = polynomialTerms(req.model);
    const int p = static_cast<int>(terms.size());
    if (static_cast<int>(req.columns.size()) < vars) return fail(FitStatus::BadInput, "Please select variables first.");
    const std::size_t mSize = req.observed.size();
    for (int v = 0; v < vars; ++v)
        if (req.columns[v].size() != mSize) return fail(FitStatus::BadInput, "The data columns have different lengths.");
    const int m = static_cast<int>(mSize);
    if (m < p)
        return fail(FitStatus::BadInput, "There are fewer data points (" + std::to_string(m) +
                                             ") than coefficients (" + std::to_string(p) + ").");
    for (int i = 0; i < m; ++i) {
        bool ok = std::isfinite(req.observed[i]);
        for (int v = 0; v < vars; ++v) ok = ok && std::isfinite(req.columns[v][i]);
        if (!ok)
            return fail(FitStatus::BadInput, "The data hold a value that is not a finite number (data point " +
                                                 std::to_string(i + 1) + ").");
    }

    // Each variable centred on one of its values and scaled into [-1, 1] (centring); the dependent
    // variable divided by the power of two at or above its largest magnitude, exactly, so that its
    // residuals are turned back without rounding, less one of its values (exact far from zero).
    PolynomialFitResult r;
    CentredPolynomial& f = r.centred;
    f.model = req.model;
    Eigen::MatrixXd u(m, vars);
    for (int v = 0; v < vars; ++v)
        f.variables[v] = centring(Eigen::Map<const Eigen::VectorXd>(req.columns[v].data(), m), u.col(v));
    const Eigen::Map<const Eigen::VectorXd> observed(req.observed.data(), m);
    f.yScale = powerOfTwoScale(observed);
    Eigen::VectorXd y = observed / f.yScale;
    f.yCentre = valueNearTheMiddle(y);
    y.array() -= f.yCentre;
    // Each term's column as a product of powers of those.
    Eigen::MatrixXd a(m, p);
    for (int k = 0; k < p; ++k) {
        auto column = a.col(k).array();
        column.setOnes();
        const int powers[3] = {terms[k].px, terms[k].py, terms[k].pz};
        for (int v = 0; v < vars; ++v)
            for (int e = 0; e < powers[v]; ++e) column *= u.col(v).array();
    }

    // Decomposed in place (the matrix is not needed afterwards), each column scaled to unit
    // norm, so the pivoting and the rank test see every term alike.
    const ScaledQR qr(std::move(a));
    const bool fullRank = qr.fullRank();
    Eigen::VectorXd fitted;
    const Eigen::VectorXd c = qr.solve(y, nullptr, &fitted);
    f.coefficients.assign(c.data(), c.data() + p);

    // The statistics at the data's scale; s also at the scale of y, where the standard errors
    // are formed before their own factors (which may take them through the subnormal range).
    const double sOfY = fillGoodnessOfFit(r, y, fitted, p, f.yScale);
    for (int i = 0; i < m; ++i) r.fittedValues[static_cast<std::size_t>(i)] = (fitted(i) + f.yCentre) * f.yScale;
    // Where the data do not determine every coefficient the standard errors stay undefined.
    if (fullRank) {
        const Eigen::MatrixXd e = sOfY * qr.inverseFactor();
        f.errorFactor.assign(e.data(), e.data() + e.size());
    }

    const std::vector<TermFigure> figures = termFigures(f, {0, 0, 0});
    const auto figureName = [&](int k) {
        return "b" + std::to_string(k) + (k > 0 ? " of " + termText(terms[k]) : "");
    };
    r.parameters.resize(p);
    r.standardErrors.resize(p);
    // The coefficients first, then their standard errors: a refusal names the first figure
    // beyond the range of Doubles.
    for (int k = 0; k < p; ++k) {
        const TermFigure& figure = figures[static_cast<std::size_t>(k)];
        r.parameters[k] = figure.b;
        const std::string why = unrepresentable(figure.b, figure.log10b, false, "the coefficient " + figureName(k),
                                                terms[k], req.names, vars);
        if (why.empty()) continue;
        // A coefficient within the rounding of the sum that forms it is 0 as far as the data
        // tell (a cubic through the points of a line): where it would leave the range of
        // Doubles it is written as 0, not refused.
        if (figure.negligible) r.parameters[k] = 0;
        else if (fullRank) return fail(FitStatus::BadInput, why);
    }
    // No degrees of freedom left, or coefficients the data do not determine: the standard
    // errors stay undetermined (NaN).
    for (int k = 0; k < p; ++k) {
        const TermFigure& figure = figures[static_cast<std::size_t>(k)];
        r.standardErrors[k] = figure.se;
        if (std::isnan(figure.se)) continue;
        const std::string why = unrepresentable(figure.se, figure.log10se, true,
                                                "the standard error of " + figureName(k), terms[k], req.names, vars);
        if (!why.empty()) return fail(FitStatus::BadInput, why);
    }
    r.iterations = 0;
    r.status = fullRank ? FitStatus::Converged : FitStatus::Singular;
    if (!fullRank) r.message = rankDeficiencyReason(req.model, u.array(), req.names);
    return r;
}

}  // namespace

const std::vector<PolynomialTerm>& polynomialTerms(int model) {
    static const Terms none;
    return model >= 1 && model <= kPolynomialModelCount ? kModels[model - 1] : none;
}

int polynomialVariables(int model) {
    if (model < 1 || model > kPolynomialModelCount) return 0;
    return (model - 1) / 3 + 1;
}

double CentredPolynomial::operator()(double x, double y, double z) const {
    const Terms& terms = polynomialTerms(model);
    const double u[3] = {centredValue(variables[0], x), centredValue(variables[1], y), centredValue(variables[2], z)};
    double sum = 0;
    for (std::size_t k = 0; k < terms.size() && k < coefficients.size(); ++k) {
        double term = coefficients[k];
        const int powers[3] = {terms[k].px, terms[k].py, terms[k].pz};
        for (int v = 0; v < 3; ++v)
            for (int e = 0; e < powers[v]; ++e) term *= u[v];
        sum += term;
    }
    return (yCentre + sum) * yScale;
}

PolynomialCoefficients shiftedCoefficients(const CentredPolynomial& fit, const std::array<double, 3>& shifts) {
    PolynomialCoefficients written;
    for (const TermFigure& figure : termFigures(fit, shifts)) {
        written.coefficients.push_back(figure.b);
        written.standardErrors.push_back(figure.se);
    }
    return written;
}

PolynomialFitResult fitPolynomial(const PolynomialFitRequest& request) {
    try {
        return solve(request);
    } catch (const std::exception& e) {
        return fail(FitStatus::BadInput, std::string("The fit failed: ") + e.what());
    } catch (...) {
        return fail(FitStatus::BadInput, "The fit failed.");
    }
}

}  // namespace solver
