/*
 * Sets up a nonlinear fit from the dialog's input, runs it and turns every refusal into a message
 * box and false; then, for a fit that got through, writes the fitted values into the model text
 * and appends the report. SetUpAndFit fills the setup and fit that ReportNonlinearFit then reads,
 * so it comes first.
 */
#include "fitting/shared/fit_steps.h"

#include "fitting/common/fit_report.h"
#include "fitting/common/fitted_parameters.h"
#include "fitting/shared/background_fit.h"
#include "platform/msgbox.h"

bool SetUpAndFit(const FitDialogInput& input, const solver::FitOptions& options, NonlinearSetup& setup,
                 solver::FitResult& fit) {
    std::string refused;
    switch (SetUpNonlinearFit(input, options, setup, refused)) {
    case SetupStatus::Refused: platform::MsgBox(refused); return false;
    case SetupStatus::SyntaxShown: return false;
    case SetupStatus::Ready: break;
    }
    fit = FitWithProgress(setup.request);
    if (!fit.converged()) {
        platform::MsgBox(fit.message);
        return false;
    }
    std::string letters;
    // One letter per parameter, in the request's order, for naming any value out of range.
    for (const auto& parameter : setup.request.parameters) letters += parameter.letter;
    // An empty message means every value is in range; any other text refuses the fit.
    if (const std::string out = OutOfRangeFitMessage(fit, letters); !out.empty()) {
        platform::MsgBox(out);
        return false;
    }
    return true;
}

ReportedFit ReportNonlinearFit(const std::string& heading, char dependentLetter, const FitDialogInput& input,
                               const NonlinearSetup& setup, const solver::FitResult& fit,
                               std::span<const ModelPoint> sampled, CurveFitHost& host) {
    const solver::NonlinearFitRequest& request = setup.request;
    ReportedFit r;
    r.values = InLetterOrder(request.parameters, fit.parameters);
    const long n = static_cast<long>(r.values.size());
    const FittedParameters fitted = FittedParameters::Row(r.values);
    const std::vector<double> none;
    // A curve fit has fewer columns than z: the missing ones come back empty.
    const auto column = [&](std::size_t k) -> const std::vector<double>& {
        return k < request.columns.size() ? request.columns[k] : none;
    };
    std::vector<ModelPoint> points = ModelPoints(column(0), column(1), column(2));
    // The graphs' sample points go in with the data, so the digits chosen hold at both.
    points.insert(points.end(), sampled.begin(), sampled.end());
    const formula::ExactParams exact =
        ExactFittedValues(input.model, request.model, r.values, points, request.observed);
    ApplyFittedParameters(input.model, r.fittedModel, n, fitted, exact);

    std::vector<std::string> independent;
    // Every column but the last is independent; the last is the dependent one.
    for (std::size_t k = 0; k + 1 < input.columns.size(); ++k) independent.push_back(input.columns[k].name);
    host.appendReport(
        NonlinearReportHead(heading, independent, input.columns.back().name, dependentLetter, input.model));
    ReportFittedParameters(n, fitted, [&host](const std::string& line) { host.appendReport(line); }, exact);
    host.appendReport(NonlinearReportTail(dependentLetter, r.fittedModel,
                                          InLetterOrder(request.parameters, fit.standardErrors), fit,
                                          request.options.method));
    return r;
}
