/*
 * Writes the text report of a polynomial fit, one CR LF line per item. It takes the model name and
 * written model text, the column names, each coefficient with its standard error, R2 and the point
 * count.
 */
#include "fitting/polynomial_math/polynomial_report.h"

#include <cmath>

#include "fitting/common/fit_report.h"
#include "fitting/polynomial_math/polynomial_models.h"
#include "formula/number_text.h"

std::string PolynomialReport(const WrittenPolynomial& written, const std::vector<std::string>& independent,
                             const std::string& dependent, const solver::FitResult& fit, long points) {
    std::string text = "Polynomial Fitting\r\n" + std::string(polynomialModel(written.model).name) + ": " +
                       WrittenModelText(written) + "\r\n";
    for (const std::string& name : independent) text += "Independent:" + name + "\r\n";
    text += "Dependent:  " + dependent + "\r\n";
    for (std::size_t k = 0; k < written.coefficients.size(); ++k) {
        const double b = written.coefficients[k];
        // A coefficient with no standard error is written with NaN in its place.
        const double se = k < written.standardErrors.size() ? written.standardErrors[k] : NAN;
        // Every digit is written only for a finite coefficient of an every-digit form; an infinite
        // or NaN value always goes through ReportFigure.
        const std::string value = written.everyDigit && std::isfinite(b) ? formula::formatExactNumberText(b) : ReportFigure(b);
        text += "\tb" + std::to_string(k) + "=\t" + value + "\tse=\t" + ReportFigure(se) + "\r\n";
    }
    text += "\tR2=\t" + ReportFigure(fit.rSquared) + "\r\n";
    return text + "\tData points:\t" + std::to_string(points) + "\r\n";
}

std::string PolynomialReport(int model, const std::vector<std::string>& independent, const std::string& dependent,
                             const solver::FitResult& fit, long points) {
    // The fit's own coefficients and standard errors, wrapped as a plain written form.
    return PolynomialReport(PlainPolynomial(model, fit.parameters, fit.standardErrors), independent, dependent, fit,
                            points);
}
