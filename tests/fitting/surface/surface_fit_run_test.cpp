// The runs behind OK of the surface and volume fitting dialogs: the result
// side of a fit (report, graph, plot boxes, redraw), the options they fit
// with, nodes without a value, and every input they refuse with nothing
// reported or built.
#include <gtest/gtest.h>

#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <random>

#include "../shared/fake_host.h"
#include "../shared/held_fit.h"
#include "../shared/report_lines.h"
#include "../shared/written_model.h"
#include "fitting/shared/fit_progress_box.h"
#include "fitting/surface/surface_fit_run.h"
#include "formula/cls6.h"
#include "formula/compiler.h"
#include "formula/program.h"
#include "formula/substitution.h"
#include "support/when_shown.h"

namespace {

// z = 1 + 2 x - y on 3 x 3 points; for the volume the third variable w
// (0, 1, 0, ...) and v = 1 + 2 x - y + 3 w.
const std::vector<double> kX = {0, 0, 0, 1, 1, 1, 2, 2, 2}, kY = {0, 1, 2, 0, 1, 2, 0, 1, 2};

// Builds one column by calling f at each of the nine (x, y) points. The third argument is i % 2,
// so w alternates 0, 1, 0, and so on. For example, point 3 is x = 1, y = 0, w = 1, which gives V =
// 1 + 2 - 0 + 3 = 6 there.
std::vector<double> column(double (*f)(double, double, double)) {
    std::vector<double> c;
    for (std::size_t i = 0; i < kX.size(); ++i) c.push_back(f(kX[i], kY[i], static_cast<double>(i % 2)));
    return c;
}

// Pairs each slot with a column name and its document number. A surface binds X, Y and Z to 1, 2
// and 3. A volume replaces these with the four slots X, Y, W and V at 1, 2, 4 and 5. The refusal
// test decides surface or volume only by this count of four, so a volume input must keep four
// entries even when one is emptied.
FitDialogInput input(const std::string& model, std::vector<std::string> parameters, bool volume = false) {
    FitDialogInput in;
    in.model = model;
    in.parameters = std::move(parameters);
    in.columns = {{"X", 1}, {"Y", 2}, {"Z", 3}};
    if (volume) in.columns = {{"X", 1}, {"Y", 2}, {"W", 4}, {"V", 5}};
    return in;
}

class SurfaceFitRun : public ::testing::Test {
protected:
    // Each test begins with all five columns in the document. gPlotKind is set to 3 so the tests
    // can check whether a run changed it.
    void SetUp() override {
        setDocument({{"X", kX},
                     {"Y", kY},
                     {"Z", column([](double x, double y, double) { return 1 + 2 * x - y; })},
                     {"W", column([](double, double, double w) { return w; })},
                     {"V", column([](double x, double y, double w) { return 1 + 2 * x - y + 3 * w; })}});
        // Syntax messages from the formula compiler go to the message box that msgs records. A
        // model with a syntax error therefore still shows exactly one message.
        formula::setSyntaxMessageSink([](const std::string& text) { platform::MsgBox(text); });
        gPlotKind = 3;
    }
    // Removes the sink so the lambda that refers to the message box does not outlive the fixture.
    void TearDown() override { formula::setSyntaxMessageSink(nullptr); }
    // host collects what a run hands back: the report text, scene draws, fit views and lines. msgs
    // collects every message shown.
    FakeHost host;
    platform::MsgRecorder msgs;
};

TEST_F(SurfaceFitRun, ASurfaceFitIsReportedAndBuiltWithTheSurfaceOptions) {
    // The surface options come from gSurfTolerance. gNonLinMethod is set to another value to show
    // that the report still names Levenberg-Marquardt.
    gSurfTolerance = 1e-10;
    gNonLinMethod = 1;  // the curve dialog's method does not apply
    // The data lie exactly on z = 1 + 2x - y, so starting all three parameters at 0 must reach a =
    // 1, b = 2 and c = -1 with SSR near zero.
    ASSERT_TRUE(RunSurfaceFit(input("a+b*x+c*y", {"a(0)", "b(0)", "c(0)"}), host));
    EXPECT_TRUE(msgs.shown().empty());
    const std::vector<std::string> lines = reportLines(host.report);
    ASSERT_EQ(lines.size(), 17u) << host.report;
    EXPECT_EQ(lines[0], "Surface Fitting");
    EXPECT_EQ(lines[1], "Independent:X");
    EXPECT_EQ(lines[2], "Independent:Y");
    EXPECT_EQ(lines[3], "Dependent:  Z");
    EXPECT_EQ(lines[4], "\tModel:\tz=a+b*x+c*y");
    EXPECT_NEAR(labelledNumber(lines[5], "a"), 1, 1e-12);
    EXPECT_NEAR(labelledNumber(lines[6], "b"), 2, 1e-12);
    EXPECT_NEAR(labelledNumber(lines[7], "c"), -1, 1e-12);
    // rfind with position 0 matches only at the start, so this is a prefix test.
    EXPECT_EQ(lines[8].rfind("\tFitted:\tz=", 0), 0u);
    // With c = -1 put into the model, the fitted text writes the negative value in brackets after
    // the x term.
    EXPECT_NE(lines[8].find("*x+(-"), std::string::npos);
    EXPECT_NEAR(labelledNumber(lines[12], "R2="), 1, 1e-12);
    EXPECT_LT(labelledNumber(lines[13], "SSR="), 1e-20);
    EXPECT_NE(lines[15].find("(Levenberg-Marquardt)"), std::string::npos);

    // Exactly one function surface is added for one fit with the default plot boxes.
    ASSERT_EQ(gGraphs->FunSurfs.Count(), 1);
    const auto g = graphAt(1);
    // substr(9) drops the nine characters of "\tFitted:\t", so the graph name is "Surface Fit: "
    // followed by the fitted "z=..." text.
    EXPECT_EQ(g->NameS, "Surface Fit: " + lines[8].substr(9));
    // StepU is the node count minus one, so node indices run from 0 to StepU inclusive.
    EXPECT_EQ(g->StepU, kSurfaceFitNodes - 1);
    // Node (i, j): x = 2 i / 30 in depth, y = 2 j / 30 across, z = 1 + 2x - y up.
    EXPECT_DOUBLE_EQ(g->VertTab3D(30, 0)->Z, 2);
    // Node (30, 0) is x = 2, y = 0. Its across coordinate X is 0 and its height Y is 1 + 4 - 0 =
    // 5. Node (15, 30) is x = 1, y = 2, with height 1 + 2 - 2 = 1.
    EXPECT_DOUBLE_EQ(g->VertTab3D(30, 0)->X, 0);
    EXPECT_NEAR(g->VertTab3D(30, 0)->Y, 5, 1e-12);
    EXPECT_NEAR(g->VertTab3D(15, 30)->Y, 1, 1e-12);
    EXPECT_EQ(g->PntNum(), 9);
    // Data point 5 is x = 1, y = 2, z = 1. It is stored in the same axis order as the nodes: y
    // across, z up and x in depth.
    EXPECT_EQ((std::vector<double>{g->PntX(5), g->PntY(5), g->PntZ(5)}), (std::vector<double>{2, 1, 1}));
    EXPECT_TRUE(g->ShowIrregData);
    EXPECT_EQ(gPlotKind, 3);
    // A successful surface fit draws the scene once and shows the fit view once, and it leaves the
    // plot kind at 3.
    EXPECT_EQ(host.drawScenes, 1);
    EXPECT_EQ(host.viewFits, 1);
}

// Tried here: scatter only, which builds no graph; model only, which builds a graph without its
// data points; and neither, which builds no graph. The run still succeeds and views the fit once
// in each case.
TEST_F(SurfaceFitRun, ThePlotBoxesDecideTheGraphAndItsPoints) {
    struct Case {
        bool scatter, model;
        long graphs;
    };
    for (const Case c : {Case{true, false, 0}, Case{false, true, 1}, Case{false, false, 0}}) {
        for (bool volume : {false, true}) {
            SCOPED_TRACE(std::to_string(c.scatter) + std::to_string(c.model) + std::to_string(volume));
            // SetUp runs again and host is replaced, so each case starts from the fixture's
            // document, plot kind and zero counts rather than from the previous case.
            SetUp();
            host = FakeHost{};
            FitDialogInput in = volume ? input("a+b*x+c*y+d*z", {"a(0)", "b(0)", "c(0)", "d(0)"}, true)
                                       : input("a+b*x+c*y", {"a(0)", "b(0)", "c(0)"});
            in.plotScatter = c.scatter;
            in.plotModel = c.model;
            ASSERT_TRUE(volume ? RunVolumeFit(in, host) : RunSurfaceFit(in, host));
            EXPECT_EQ(reportLines(host.report)[0], volume ? "Volume Fitting" : "Surface Fitting");
            ASSERT_EQ(gGraphs->FunSurfs.Count(), c.graphs);
            if (c.graphs) EXPECT_EQ(graphAt(1)->ShowIrregData, c.scatter);
            EXPECT_EQ(host.viewFits, 1);
        }
    }
}

TEST_F(SurfaceFitRun, AVolumeFitIsReportedAndBuiltOverTheDataBox) {
    // Four slots make this a volume. The V column is 1 + 2x - y + 3w, so d must come out as 3.
    ASSERT_TRUE(RunVolumeFit(input("a+b*x+c*y+d*z", {"a(0)", "b(0)", "c(0)", "d(0)"}, true), host));
    const std::vector<std::string> lines = reportLines(host.report);
    ASSERT_EQ(lines.size(), 20u) << host.report;
    EXPECT_EQ(lines[0], "Volume Fitting");
    EXPECT_EQ(lines[3], "Independent:W");
    EXPECT_EQ(lines[4], "Dependent:  V");
    EXPECT_EQ(lines[5], "\tModel:\tv=a+b*x+c*y+d*z");
    EXPECT_NEAR(labelledNumber(lines[9], "d"), 3, 1e-12);
    EXPECT_EQ(lines[10].rfind("\tFitted:\tv=", 0), 0u);
    const auto g = graphAt(1);
    // substr(11) drops "\tFitted:\tv=". The volume graph name is "v=" followed by the fitted right
    // side, without the surface prefix.
    EXPECT_EQ(g->NameS, "v=" + lines[10].substr(11));
    EXPECT_EQ(g->StepH, kVolumeFitNodes - 1);
    // x, y over 0 .. 2, w over 0 .. 1; v = 1 + 2x - y + 3w.
    EXPECT_DOUBLE_EQ(g->Reg4DZ(0, 0, 20), 1);
    // The first node index steps x from 0 to 2, and the third steps w from 0 to 1.
    EXPECT_DOUBLE_EQ(g->Reg4DX(20, 0, 0), 2);
    // Node (20, 0, 20) is x = 2, y = 0, w = 1, so v = 1 + 4 - 0 + 3 = 8. Node (0, 20, 0) is x = 0,
    // y = 2, w = 0, so v = 1 - 2 = -1.
    EXPECT_NEAR(g->Reg4DV(20, 0, 20), 8, 1e-9);
    EXPECT_NEAR(g->Reg4DV(0, 20, 0), -1, 1e-9);
    EXPECT_DOUBLE_EQ(g->Slice4Z(2), 0.5);
    EXPECT_EQ(g->SliceZContLevels(1), 0);  // values -1 .. 8: 9 / 20 rounds to 0
    EXPECT_EQ(g->PntNum(), 9);
    // Data point 1 is x = 0, y = 1, w = 1, so v = 1 + 0 - 1 + 3 = 3.
    EXPECT_EQ(g->PntV(1), 3);
    // Unlike the surface run, the volume run changes gPlotKind away from the fixture's 3.
    EXPECT_EQ(gPlotKind, 11);
}

// A valley along x in Unix seconds (its floor at 1700000000.005123...) and the same data at
// zero, fitted as a surface and as a volume. Far from zero 15 digits of the floor would move
// the model by 1e-6 of the data's range: there the floor keeps every digit of its Double, and
// the model text that names the graph lies on the graph's nodes. At zero every value keeps
// its 15 digits, as always.
TEST_F(SurfaceFitRun, TheTextsOfAFitFarFromZeroLieOnTheFit) {
    // The seed is fixed, so the noise, and with it every fitted value, is the same on each run.
    std::mt19937_64 rng(9);
    std::normal_distribution<double> noise(0, 0.01);
    std::vector<double> i, j, k, z, v;
    // 11 x 5 x 3 = 165 points. z is a parabola in a with its floor at 5.123456789, rises by 0.5
    // per step in b and carries noise of 0.01. v adds 0.3 per step in c.
    for (int a = 0; a <= 10; ++a)
        for (int b = 0; b <= 4; ++b)
            for (int c = 0; c <= 2; ++c) {
                i.push_back(a), j.push_back(b), k.push_back(c);
                z.push_back(0.1 * std::pow(a - 5.123456789, 2) + 0.5 * b + 1 + noise(rng));
                v.push_back(z.back() + 0.3 * c);
            }
    for (bool volume : {false, true})
        for (double offset : {0.0, 1.7e9}) {
            SCOPED_TRACE(std::string(volume ? "volume " : "surface ") + std::to_string(offset));
            std::vector<double> x;
            // Only x is shifted, which moves the floor of the valley to offset + 5.123456789 while
            // leaving every z and v unchanged.
            for (double a : i) x.push_back(offset + a);
            setDocument({{"X", x}, {"Y", j}, {"Z", z}, {"W", k}, {"V", v}});
            const std::string model = volume ? "a*(x-c)^2+b*y+d+e*z" : "a*(x-c)^2+b*y+d";
            // c starts at offset + 5, one unit from the floor. std::to_string writes this starting
            // value with six decimals.
            std::vector<std::string> parameters = {"a(1)", "b(0)", "c(" + std::to_string(offset + 5) + ")", "d(0)"};
            if (volume) parameters.push_back("e(0)");
            FakeHost h;
            ASSERT_TRUE(volume ? RunVolumeFit(input(model, parameters, true), h)
                               : RunSurfaceFit(input(model, parameters), h));
            const std::vector<std::string> lines = reportLines(h.report);
            // Parameter lines start at report index 5 for a surface and 6 for a volume, one later
            // because of the W line. The fitted line follows the n parameter lines: for a surface
            // with four parameters, 5 + 4 = 9.
            const std::size_t first = volume ? 6 : 5, n = parameters.size();
            const std::string head = volume ? "\tFitted:\tv=" : "\tFitted:\tz=";
            ASSERT_EQ(lines[first + n].rfind(head, 0), 0u) << h.report;
            const WrittenModel fitted(lines[first + n].substr(head.size()));
            formula::ParamValues reported{};
            std::vector<std::string> numbers;
            for (std::size_t p = 0; p < n; ++p) {
                // Parameter p is read by its letter 'a' + p. numbers keeps the printed text past
                // the label so its digits can be counted below.
                reported[p] = labelledNumber(lines[first + p], std::string(1, static_cast<char>('a' + p)));
                numbers.push_back(lines[first + p].substr(3));
            }
            // c must land within 0.01 of the true floor whatever the offset, at a size comparable
            // to the noise.
            EXPECT_NEAR(reported[2], offset + 5.123456789, 0.01);

            const auto g = graphAt(1);
            EXPECT_EQ(g->NameS, (volume ? "v=" : "Surface Fit: z=") + fitted.text());
            const std::vector<double>& values = volume ? v : z;
            const auto [low, high] = std::minmax_element(values.begin(), values.end());
            // Each node must match the model text to within a ten-millionth of the data's range.
            const double tolerance = 1e-7 * (*high - *low);
            if (volume) {
                for (long a = 0; a <= g->StepU; ++a)
                    for (long b = 0; b <= g->StepV; ++b)
                        for (long c = 0; c <= g->StepH; ++c)
                            ASSERT_NEAR(fitted(g->Reg4DX(a, b, c), g->Reg4DY(a, b, c), g->Reg4DZ(a, b, c)),
                                        g->Reg4DV(a, b, c), tolerance) << a << ' ' << b << ' ' << c;
            } else {
                for (long a = 0; a <= g->StepU; ++a)
                    for (long b = 0; b <= g->StepV; ++b) {
                        const auto node = g->VertTab3D(a, b);
                        // The surface nodes hold x in Z, y in X and the value in Y. The model
                        // text, evaluated at (x, y), must reproduce each node's height.
                        ASSERT_NEAR(fitted(node->Z, node->X), node->Y, tolerance) << a << ' ' << b;
                    }
            }
            // At zero, every number prints with at most 15 significant digits, and the fitted text
            // is exactly the model with the reported values put in.
            if (offset == 0) {
                for (const std::string& number : numbers) EXPECT_LE(significantDigits(number), 15u) << number;
                EXPECT_EQ(fitted.text(), formula::substituteParameters(model, reported));
            } else {
                // Far from zero, c is printed with more than 15 significant digits.
                EXPECT_GT(significantDigits(numbers[2]), 15u) << numbers[2];
            }
        }
}

TEST_F(SurfaceFitRun, NodesWithoutAValue) {
    formula::CompileResult err;
    // The model has one parameter, a, fixed at 1 below.
    const formula::Program p = formula::compileFormula("log(x)+a*y", err);
    FittedModel model(p, {1});
    // Three nodes over x from -1 to 1 and y from 0 to 2 give x in {-1, 0, 1} and y in {0, 1, 2}.
    const SurfaceNodes s = SampleFittedSurface(model, {-1, 1}, {0, 2}, 3);
    EXPECT_EQ(s.Y[s.at(0, 1)], formula::UndefinedValue);  // log(-1)
    EXPECT_EQ(s.Y[s.at(1, 1)], formula::UndefinedValue);  // log(0)
    // Only the x = 1 nodes have values, log 1 + y = 0 to 2, so the range leaves out the undefined
    // nodes.
    EXPECT_DOUBLE_EQ(s.value.min, 0);
    EXPECT_DOUBLE_EQ(s.value.max, 2);
    const VolumeNodes v = SampleFittedVolume(model, {-1, 1}, {0, 2}, {0, 0}, 3);
    // A hole stays a hole: painted in the lowest colour it would look like data.
    EXPECT_EQ(v.v[v.at(0, 2, 0)], formula::UndefinedValue);  // log(-1)
    EXPECT_EQ(v.v[v.at(1, 0, 0)], formula::UndefinedValue);  // log(0)
    // Node (2, 2, 0) is x = 1, y = 2, so log 1 + 2 = 2. Because w spans only 0 to 0, every w node
    // is the same.
    EXPECT_DOUBLE_EQ(v.v[v.at(2, 2, 0)], 2);
    EXPECT_DOUBLE_EQ(v.value.min, 0);
}

TEST_F(SurfaceFitRun, BadInputIsRefusedWithItsMessageAndNothingReportedOrBuilt) {
    struct Case {
        const char* what;
        FitDialogInput in;
        std::string message;  // the start of the one message shown
        long maxIterations = 200;
    };
    // emptySlot clears the Y slot, and emptyV clears the fourth, V, slot of a volume. textCell
    // binds Y to column 6, Gap. fewRows puts all three slots on the two-row column Few, which is
    // one row short of three parameters.
    FitDialogInput emptySlot = input("a*x+b*y", {"a(1)", "b(1)"});
    emptySlot.columns[1] = {};
    FitDialogInput emptyV = input("a*x+b*y+c*z", {"a(1)", "b(1)", "c(1)"}, true);
    emptyV.columns[3] = {};
    FitDialogInput textCell = input("a*x+b*y", {"a(1)", "b(1)"});
    textCell.columns[1] = {"Gap", 6};
    FitDialogInput fewRows = input("a*x+b*y+c", {"a(1)", "b(1)", "c(1)"});
    fewRows.columns = {{"Few", 7}, {"Few", 7}, {"Few", 7}};
    // The syntax-error case uses an empty prefix, which matches any text, but it still needs
    // exactly one message. A(2) counts as a second a, so letter case does not separate parameters.
    // With b = -1, log(1 - x) has no value at x = 1 or 2. The last case allows only one iteration.
    const std::vector<Case> cases = {
        {"an empty slot", emptySlot, "Please select variables first."},
        {"an empty v slot", emptyV, "Please select variables first."},
        {"no model", input(" \r\n", {"a(1)"}), "Please enter a model first."},
        {"a syntax error", input("a*(x", {"a(1)"}), ""},
        {"z in a surface model", input("a*x+z", {"a(1)"}), "The model uses the variable z, which this fit does not"},
        {"no parameters", input("a*x", {}), "Please enter the parameters and their starting values first."},
        {"a letter missing", input("a*x+b*y", {"a(1)"}), "The model uses the parameter b, which has no starting"},
        {"a letter twice", input("a*x+b*y", {"a(1)", "A(2)"}), "The parameter a is listed twice."},
        {"a bad letter", input("a*x", {"u(1)"}), "The parameter names must be letters from a to t."},
        {"a starting value that is not a number", input("a*x", {"a(1x)"}),
         "The starting value of parameter a is not a number."},
        {"a and c without b", input("a*x+c*y", {"a(1)", "c(1)"}),
         "The parameters must be a, b, c, ... in the order of a to t, without a gap."},
        {"an empty cell beside a number", textCell, "Column Gap, row 2: no number."},
        {"too few rows", fewRows, "There are fewer data points (2) than parameters (3)."},
        {"no value at the start", input("a*log(b*x+1)", {"a(1)", "b(-1)"}),
         "The model has no value at the starting values"},
        {"no convergence", input("a*exp(b*x)+y", {"a(1)", "b(0)"}),
         "The fit did not converge within 1 iteration; please try other starting values, or more iterations.", 1},
    };
    // Here the Z and V columns copy X, and W copies Y. Gap and Few are the columns used only by
    // the refusal cases.
    setDocument({{"X", kX}, {"Y", kY}, {"Z", kX}, {"W", kY}, {"V", kX}, {"Gap", {1, 0, 3}}, {"Few", {1, 2}}});
    // Row 2 of Gap is a number; empty it so the row holds an empty cell beside filled ones.
    gGridValues.cell(6, 2) = GridCell::Empty;
    // msgs, the plot kind and the iteration limit are reset on each pass, but host is not. The
    // zero checks below therefore hold for the sum over all earlier cases too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        msgs.clear();
        gPlotKind = 3;
        gSurfMaxIterations = c.maxIterations;
        // An input with four column slots is run as a volume, and any other count as a surface.
        const bool volume = c.in.columns.size() == 4;
        EXPECT_FALSE(volume ? RunVolumeFit(c.in, host) : RunSurfaceFit(c.in, host));
        ASSERT_EQ(msgs.shown().size(), 1u);
        EXPECT_EQ(msgs.shown()[0].text.rfind(c.message, 0), 0u) << msgs.shown()[0].text;
        EXPECT_EQ(host.report, "");
        EXPECT_EQ(gGraphs->FunSurfs.Count(), 0);
        EXPECT_EQ(gPlotKind, 3);
        EXPECT_EQ(host.drawScenes + host.viewFits, 0);
    }
}

}  // namespace

TEST_F(SurfaceFitRun, ACancelledSurfaceOrVolumeFitReportsAndBuildsNothing) {
    for (bool volume : {false, true}) {
        SCOPED_TRACE(volume ? "volume" : "surface");
        // The report is set before the run so the test can show that a cancelled run leaves the
        // earlier text in place.
        host.report = "Earlier";
        msgs.clear();
        // Graphs are counted before the run because the loop does not clear them between surface
        // and volume.
        const std::size_t graphs = gGraphs->FunSurfs.Count();
        HeldFit hold(1);
        bool boxShown = false;
        // When the progress box appears, the callback clicks Command1 and only then calls
        // hold.release(). The checks below show that this click cancels the run.
        whenShown<FitProgressBox>(
            [&](FitProgressBox* box) {
                boxShown = true;
                box->Command1->click();
                hold.release();
            });
        const FitDialogInput in = volume ? input("a+b*x+c*y+d*z", {"a(0)", "b(0)", "c(0)", "d(0)"}, true)
                                         : input("a+b*x+c*y", {"a(0)", "b(0)", "c(0)"});
        EXPECT_FALSE(volume ? RunVolumeFit(in, host) : RunSurfaceFit(in, host));
        EXPECT_TRUE(boxShown);
        // The cancel shows exactly one message and nothing else.
        EXPECT_EQ(msgs.texts(), std::vector<std::string>{"The fit was cancelled."});
        EXPECT_EQ(host.report, "Earlier");
        EXPECT_EQ(gGraphs->FunSurfs.Count(), graphs);
        EXPECT_TRUE(host.lines.empty());
        EXPECT_EQ(host.drawScenes, 0);
        EXPECT_EQ(gPlotKind, 3);
    }
}
