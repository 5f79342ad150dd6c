/*
 * Runs a polynomial fit on the chosen grid columns and shows the result. run checks that a named
 * column is chosen for each variable of the model and for the dependent value. It then loads and
 * reads the data and lends the columns to the solver. Next it makes sure the open document has the
 * model's plot kind. Last it writes the report and builds the graphs. The report and every graph
 * name come from one written form of the fit. The graphs are sampled from the centred form: a
 * curve for one variable, a surface for two, a volume for three.
 */
#include "fitting/polynomial/polynomial_fit_run.h"

#include <algorithm>

#include "fitting/common/fitting_data.h"
#include "fitting/shared/add_curve_graph.h"
#include "fitting/curve_math/curve_messages.h"
#include "fitting/curve_math/curve_report.h"
#include "fitting/shared/guarded_run.h"
#include "fitting/polynomial/add_polynomial_graphs.h"
#include "fitting/polynomial_math/polynomial_grid.h"
#include "fitting/polynomial_math/polynomial_models.h"
#include "fitting/polynomial_math/polynomial_report.h"
#include "fitting/polynomial_math/written_polynomial.h"
#include "fitting/solver/polynomial_fit.h"
#include "platform/msgbox.h"
#include "state/globals.h"
#include "state/kinds.h"

namespace {

// The colour of the one-variable graphs; as &HBBGGRR, 255 is pure red.
constexpr long kRed = 255;

void message(const std::string& text) { platform::MsgBox(text); }

bool documentHasKind(long kind) {
    // Either 2-D kind counts as the document for a one-variable model, so no new document is made
    // there.
    if (kind == plot_kind::TwoD) return plot_kind::isTwoD(gPlotKind);  // both 2-D kinds
    return gPlotKind == kind;
}

// The fitted model's graphs, from the data read: named by the model text of the written form,
// sampled from the centred form the fit solved in.
void buildGraphs(const PolynomialRunRequest& r, PolynomialFitHost& host, const FittingData& data,
                 const solver::PolynomialFitResult& fit, const WrittenPolynomial& written) {
    const int vars = solver::polynomialVariables(r.model);
    const std::string text = FittedPolynomialText(written);
    const std::vector<double>& x = data.columns[0];
    const ValueRange xr = RangeOf(x);
    // The title stays empty for every graph; each graph is named by the model text.
    std::string title;
    if (vars == 1) {
        const std::vector<double>& y = data.columns[1];
        const long n = data.count();
        if (r.plotScatter) {
            if (n > kMaxCurvePoints) message(ScatterLimitMessage(n));
            AddPolynomialCurveGraph(host, x, y, n, kCurveKindScatter, title, text, kRed);
        }
        if (r.plotModel) {
            // kPolynomialCurvePoints evenly spread over the data's x range.
            const PolynomialCurve curve = SampleCurve(fit.centred, xr, kPolynomialCurvePoints);
            AddPolynomialCurveGraph(host, curve.x, curve.y, kPolynomialCurvePoints, kCurveKindModel, title, text,
                                    kRed);
        }
        return;
    }
    // The surface and the volume always carry the data points.
    if (!r.plotModel) return;
    const std::vector<double>& y = data.columns[1];
    const ValueRange yr = RangeOf(y);
    if (vars == 2) {
        const PolynomialSurface grid = SampleSurface(fit.centred, xr, yr, kPolynomialSurfaceNodes);
        // Scene axis order: y across, the value up, x in depth.
        AddPolynomialSurfaceGraph(host, grid, y, data.columns[2], x, title, text, grid.value.min, grid.value.max);
        return;
    }
    const std::vector<double>& z = data.columns[2];
    // The volume nodes span all three data ranges; the sampled value range is passed along for the
    // colour scale.
    const PolynomialVolume grid = SampleVolume(fit.centred, xr, yr, RangeOf(z), kPolynomialVolumeNodes);
    AddPolynomialVolumeGraph(host, grid, x, y, z, data.columns[3], title, text, xr, yr, RangeOf(z), grid.value);
}

bool run(const PolynomialRunRequest& r, PolynomialFitHost& host) {
    const int vars = solver::polynomialVariables(r.model);
    // At most vars independent columns are taken. If fewer are chosen, the size check below fails:
    // for vars 2 with one independent column, chosen holds 2 entries, not 3.
    std::vector<ChosenColumn> chosen(r.independent.begin(),
                                            r.independent.begin() + std::min<std::size_t>(vars, r.independent.size()));
    chosen.push_back(r.dependent);
    // vars > 0 rules out a model with no variables; every chosen column must also have a name.
    bool complete = vars > 0 && static_cast<int>(chosen.size()) == vars + 1;
    for (const ChosenColumn& c : chosen) complete = complete && !c.name.empty();
    if (!complete) {
        message(kMsgSelectVariables);
        return false;
    }
    // A failed load ends the run with false and shows no message from here.
    if (!host.loadGridData()) return false;
    std::vector<long> columns;
    FittingData data;
    // Each step returns an empty string on success and a message on failure. The read runs only
    // when every column is found.
    std::string bad = FindGridColumns(chosen, columns);
    if (bad.empty()) bad = ReadFittingData(columns, data);
    if (!bad.empty()) {
        message(bad);
        return false;
    }

    // The columns go to the solver and come back for the graphs, not copied.
    solver::PolynomialFitRequest fitRequest;
    fitRequest.model = r.model;
    for (const ChosenColumn& c : chosen) fitRequest.names.push_back(c.name);
    const auto independent = static_cast<std::size_t>(vars);
    // Until the columns are moved back after the fit, data holds moved-from vectors, so nothing
    // may read data in between.
    for (std::size_t v = 0; v < independent; ++v) fitRequest.columns.push_back(std::move(data.columns[v]));
    fitRequest.observed = std::move(data.columns.back());
    const solver::PolynomialFitResult fit = solver::fitPolynomial(fitRequest);
    for (std::size_t v = 0; v < independent; ++v) data.columns[v] = std::move(fitRequest.columns[v]);
    data.columns.back() = std::move(fitRequest.observed);
    // The check comes after the columns are moved back, so data is whole again whether or not the
    // fit converged.
    if (!fit.converged()) {
        message(fit.message);
        return false;
    }

    const long kind = PolynomialDocumentKind(r.model);
    // A new document is made only when the open one is of another kind; if that fails, the run
    // ends.
    if (!documentHasKind(kind) && !host.newDocument(kind)) return false;

    std::vector<std::string> names;
    for (int v = 0; v < vars; ++v) names.push_back(chosen[static_cast<std::size_t>(v)].name);
    // One form for the report and every graph's name (the graph list, the legend).
    const WrittenPolynomial written =
        ChooseWrittenPolynomial(fit, std::span(data.columns).first(independent), data.columns.back());
    // The report comes before the graphs, and kCurveReportEnd comes after them.
    host.appendReport(PolynomialReport(written, names, r.dependent.name, fit, data.count()));
    buildGraphs(r, host, data, fit, written);
    host.appendReport(kCurveReportEnd);
    host.drawScene();
    host.viewFit();
    return true;
}

}  // namespace

// Maps the model's variable count to a plot kind: two variables give 3-D, three give 4-D, and any
// other count gives 2-D.
long PolynomialDocumentKind(int model) {
    switch (solver::polynomialVariables(model)) {
    case 2:
        return plot_kind::ThreeD;
    case 3:
        return plot_kind::FourD;
    default:
        return plot_kind::TwoD;
    }
}

// GuardedRun runs the fit under the label "The polynomial fit".
bool RunPolynomialFit(const PolynomialRunRequest& request, PolynomialFitHost& host) {
    return GuardedRun("The polynomial fit", [&] { return run(request, host); });
}
