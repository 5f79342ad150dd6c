/*
 * Runs a nonlinear fit and shows its result. The fit is set up and solved with the global method,
 * iteration limit and tolerance. The model curve is sampled first, then the report is written,
 * then the scatter and model graphs are added. The scene is drawn and the view moved to the fit
 * only after every graph is in. RunNonLinFit wraps the whole run in GuardedRun.
 */
#include "fitting/nonlinear/nonlin_fit_run.h"

#include <algorithm>

#include "fitting/common/fit_options.h"
#include "fitting/common/fitted_model.h"
#include "fitting/shared/add_curve_graph.h"
#include "fitting/shared/guarded_run.h"
#include "fitting/shared/fit_steps.h"
#include "fitting/nonlinear/nonlin_curve_graph.h"
#include "platform/msgbox.h"
#include "state/globals.h"

namespace {

void message(const std::string& text) { platform::MsgBox(text); }

bool run(const FitDialogInput& input, CurveFitHost& host) {
    NonlinearSetup setup;
    solver::FitResult fit;
    // If the setup or the fit fails, the run returns false before anything is reported or drawn.
    if (!SetUpAndFit(input, MakeFitOptions(gNonLinMethod, gNonLinMaxIterations, gNonLinTolerance), setup, fit))
        return false;
    PresentNonLinFit(input, setup, fit, host);
    return true;
}

}  // namespace

void PresentNonLinFit(const FitDialogInput& input, const NonlinearSetup& setup, const solver::FitResult& fit,
                      CurveFitHost& host) {
    const solver::NonlinearFitRequest& request = setup.request;
    const std::vector<double>& x = request.columns[0];
    const std::vector<double>& y = request.observed;
    // The model's curve is sampled before the report: its texts must hold the model there too.
    std::vector<double> X, Y;
    if (input.plotModel) {
        // The curve spans the data's smallest to largest x.
        const auto [lo, hi] = std::minmax_element(x.begin(), x.end());
        FittedModel model(request.model, InLetterOrder(request.parameters, fit.parameters));
        // kNonLinCurveSamples points over that span, from the fitted parameters put in letter
        // order.
        SampleCurve(model, *lo, *hi, kNonLinCurveSamples, X, Y);
    }
    const std::string fittedModel =
        ReportNonlinearFit("Nonlinear Curve Fitting", 'y', input, setup, fit, ModelPoints(X), host).fittedModel;

    const long points = static_cast<long>(x.size());
    if (input.plotScatter) {
        // Beyond kMaxCurvePoints the message is shown, yet the scatter graph is still added with
        // the full point count.
        if (points > kMaxCurvePoints) message(ScatterLimitMessage(points));
        AddNonLinCurveGraph(host, x, y, points, kCurveKindScatter, "Scatter Plot: ", "", gNonLinCurveColor);
    }
    if (input.plotModel)
        AddNonLinCurveGraph(host, X, Y, kNonLinCurveSamples, kCurveKindModel, "Nonlinear Model: ", fittedModel,
                            gNonLinCurveColor);
    // Drawing and moving the view come last, after every graph has been added.
    host.drawScene();
    host.viewFit();
}

bool RunNonLinFit(const FitDialogInput& input, CurveFitHost& host) {
    return GuardedRun("The nonlinear fit", [&] { return run(input, host); });
}
