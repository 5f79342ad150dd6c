/*
 * Builds the fixed table of model families that the sweep draws its cases from. Each entry pairs a
 * formula's text with a lambda that computes the same model on Duals. It also gives one ParamRange
 * per letter, saying where that parameter's generating value is drawn and how a start strays from
 * it, along with the data's axes and a typical point count. The small builders below fill
 * ParamRange through designated initialisers; their `other` argument is the index of another
 * parameter of the same family. The lambdas read p in the text's letter order. families() exposes
 * the table, and familyIndex finds an entry by name.
 */
#include "sweep_families.h"

namespace sweep {

namespace {

using P = std::vector<Dual>;

// x - X0 as the model's text forms it: exact in doubles, for x near X0.
Real since(const Point& x, Real x0) { return x[0] - x0; }

// Drawn from [lo, hi], given a random sign and scaled by the data's size. It keeps the default
// Factor stray, so a start is v exp(g), which has the generating value's sign.
ParamRange amplitude(double lo = 1, double hi = 10) { return {.lo = lo, .hi = hi, .anySign = true, .yScaled = true}; }
// Like amplitude but always positive, for a term whose sign the formula fixes.
ParamRange level(double lo = 1, double hi = 10) { return {.lo = lo, .hi = hi, .yScaled = true}; }
// A baseline strays by the amplitude's size.
ParamRange baseline(int amplitude = 0) {
    // The generating value lies in [-5, 5] times the data's size. A start strays by g times the
    // absolute value of parameter `amplitude`: index 0 in most families, 3 (the bump's d) in
    // "plane and bump".
    return {.lo = -5, .hi = 5, .yScaled = true, .stray = Stray::OfOther, .other = amplitude};
}
// No default range: each family gives its own bounds.
ParamRange slope(double lo, double hi) { return {.lo = lo, .hi = hi, .anySign = true, .yScaled = true}; }
// A rate, a width, a shape: positive, straying by a factor.
ParamRange positive(double lo, double hi, double size = 1) { return {.lo = lo, .hi = hi, .size = size}; }
// A location on x, drawn relative to the offset; it strays by `size` of its width's size.
ParamRange centre(int width, double lo = -2, double hi = 2, double size = 3) {
    // The centre flag adds the data's offset to the drawn value. The steep families pass size 20,
    // so a start strays by up to tens of widths of 0.003 to 0.05.
    return {.lo = lo, .hi = hi, .centre = true, .stray = Stray::OfOther, .other = width, .size = size};
}
// A location on y or z, which carry no offset.
ParamRange location(int width, double lo = -2, double hi = 2) {
    // No centre flag, so no offset is added; it strays by three of its width's size.
    return {.lo = lo, .hi = hi, .stray = Stray::OfOther, .other = width, .size = 3};
}
// Strays by g itself, with no other parameter's size, over the fixed range -3 to 3.
ParamRange phase() { return {.lo = -3, .hi = 3, .stray = Stray::Absolute}; }
// A parameter whose generating value is 0: with it, another parameter has no effect.
ParamRange zero(int other) { return {.stray = Stray::OfOther, .other = other, .size = 0.3}; }

// A single axis, for families of x alone; first and last are relative to the offset.
std::vector<Axis> line(double first, double last) { return {{first, last}}; }

// Per row: name, text, parameter ranges (one per letter of the text), axes, points, and the Dual
// model.
const std::vector<Family> kFamilies = {
    // The first nine families of the sweep, kept as they were.
    {"decay", "a*exp(-b*(x-X0))+c", {amplitude(), positive(0.2, 2), baseline()}, line(0, 5), 40,
     [](const P& p, const Point& x, Real x0) { return p[0] * exp(-p[1] * since(x, x0)) + p[2]; }},
    {"two decays", "a*exp(-b*(x-X0))+c*exp(-d*(x-X0))",
     {level(), positive(0.2, 0.6), level(), positive(2, 5)}, line(0, 8), 50,
     [](const P& p, const Point& x, Real x0) {
         // t depends only on the data point, so it is a plain Real computed once; derivatives
         // reach the value only through p.
         const Real t = since(x, x0);
         return p[0] * exp(-p[1] * t) + p[2] * exp(-p[3] * t);
     }},
    {"gaussian", "a*exp(-((x-c)/b)^2)+d", {amplitude(), positive(0.5, 2), centre(1), baseline()}, line(-5, 5), 41,
     [](const P& p, const Point& x, Real) { return p[0] * exp(-sq((x[0] - p[2]) / p[1])) + p[3]; }},
    {"lorentzian", "a/(1+((x-c)/b)^2)+d", {amplitude(), positive(0.5, 2), centre(1), baseline()}, line(-6, 6), 49,
     [](const P& p, const Point& x, Real) { return p[0] / (1 + sq((x[0] - p[2]) / p[1])) + p[3]; }},
    {"logistic", "a/(1+exp(-(x-c)/b))+d", {amplitude(), positive(0.3, 2), centre(1), baseline()}, line(-6, 6), 49,
     [](const P& p, const Point& x, Real) { return p[0] / (1 + exp(-(x[0] - p[2]) / p[1])) + p[3]; }},
    {"sine", "a*sin(b*(x-X0)+c)+d", {level(), positive(0.8, 2, 0.5), phase(), baseline()}, line(0, 20), 80,
     [](const P& p, const Point& x, Real x0) { return p[0] * sin(p[1] * since(x, x0) + p[2]) + p[3]; }},
    {"michaelis", "a*(x-X0)/(b+(x-X0))", {level(), positive(0.5, 5)}, line(0, 10), 40,
     [](const P& p, const Point& x, Real x0) {
         // b is drawn positive and strays by a factor, so at a start b + t stays positive for t
         // from 0 to 10. At t = 0 the model is exactly 0.
         const Real t = since(x, x0);
         return p[0] * t / (p[1] + t);
     }},
    {"power", "a*(x-X0)^b+c", {level(0.5, 5), positive(0.3, 2.5, 0.5), baseline()}, line(0.5, 10), 40,
     [](const P& p, const Point& x, Real x0) { return p[0] * pow(Dual(since(x, x0)), p[1]) + p[2]; }},
    {"rise", "a*(1-exp(-b*(x-X0)))+c", {amplitude(), positive(0.2, 2), baseline()}, line(0, 5), 40,
     [](const P& p, const Point& x, Real x0) { return p[0] * (1 - exp(-p[1] * since(x, x0))) + p[2]; }},

    // Rational functions: a pole off the data, which a start may bring onto it.
    {"rational", "(a+b*(x-X0))/(1+c*(x-X0))", {amplitude(), amplitude(), positive(0.2, 2)}, line(0, 10), 30,
     [](const P& p, const Point& x, Real x0) {
         // With c in [0.2, 2] and t in [0, 10], the denominator is at least 1 at the generating
         // values; its pole at t = -1/c lies before the data.
         const Real t = since(x, x0);
         return (p[0] + p[1] * t) / (1 + p[2] * t);
     }},
    // A [2/2] Pade form whose denominator has no real root (d^2 < 4e) at the generating values.
    {"pade", "(a+b*(x-X0)+c*(x-X0)^2)/(1+d*(x-X0)+e*(x-X0)^2)",
     {amplitude(1, 5), amplitude(1, 5), amplitude(0.5, 3), positive(0.2, 1), positive(0.5, 2)}, line(-2, 4), 50,
     [](const P& p, const Point& x, Real x0) {
         // The data run over t from -2 to 4, both sides of the offset. At d = 1, e = 0.5, the
         // discriminant is d^2 - 4e = 1 - 2 < 0, so the denominator never reaches 0 at any
         // generating value.
         const Real t = since(x, x0);
         return (p[0] + p[1] * t + p[2] * t * t) / (1 + p[3] * t + p[4] * t * t);
     }},
    {"three decays", "a*exp(-b*(x-X0))+c*exp(-d*(x-X0))+e*exp(-f*(x-X0))",
     {level(), positive(0.05, 0.2), level(), positive(0.5, 1), level(), positive(2.5, 6)}, line(0, 12), 100,
     [](const P& p, const Point& x, Real x0) {
         // The three rate ranges (0.05-0.2, 0.5-1, 2.5-6) do not overlap, so the decays stay
         // distinct over 100 points to t = 12.
         const Real t = since(x, x0);
         return p[0] * exp(-p[1] * t) + p[2] * exp(-p[3] * t) + p[4] * exp(-p[5] * t);
     }},
    {"damped oscillation", "a*exp(-b*(x-X0))*sin(c*(x-X0)+d)+e",
     {level(), positive(0.05, 0.4), positive(1, 3, 0.3), phase(), baseline()}, line(0, 15), 120,
     [](const P& p, const Point& x, Real x0) {
         // The decay rate runs from 0.05 to 0.4, so over t up to 15 the oscillation fades by a
         // factor of e^0.75 to e^6.
         const Real t = since(x, x0);
         return p[0] * exp(-p[1] * t) * sin(p[2] * t + p[3]) + p[4];
     }},
    {"power falling", "a*(x-X0)^b+c", {level(0.5, 5), positive(-2.5, -0.3, 0.5), baseline()}, line(0.5, 10), 40,
     [](const P& p, const Point& x, Real x0) { return p[0] * pow(Dual(since(x, x0)), p[1]) + p[2]; }},
    // Over two decades, the exponent of either sign.
    {"power law", "a*(x-X0)^b", {level(0.5, 5), {.lo = 0.2, .hi = 2.5, .anySign = true, .size = 0.5}}, line(1, 100),
     40, [](const P& p, const Point& x, Real x0) { return p[0] * pow(Dual(since(x, x0)), p[1]); }},
    {"lorentzian on a slope", "a/(1+((x-c)/b)^2)+d+e*(x-X0)",
     {amplitude(), positive(0.3, 1.5), centre(1), baseline(), slope(0.05, 0.5)}, line(-8, 8), 60,
     [](const P& p, const Point& x, Real x0) {
         // The peak measures x from its centre, which carries the offset, while the slope term
         // measures from X0, as the text does.
         return p[0] / (1 + sq((x[0] - p[2]) / p[1])) + p[3] + p[4] * since(x, x0);
     }},
    {"gumbel peak", "a*exp(-(x-c)/b-exp(-(x-c)/b))+d", {amplitude(), positive(0.4, 2), centre(1), baseline()},
     line(-6, 10), 60,
     [](const P& p, const Point& x, Real) {
         // u depends on p, so it is a Dual, shared by both exponents so their derivatives agree.
         const Dual u = (x[0] - p[2]) / p[1];
         return p[0] * exp(-u - exp(-u)) + p[3];
     }},
    {"gumbel step", "a*exp(-exp(-(x-c)/b))+d", {amplitude(), positive(0.3, 2), centre(1), baseline()}, line(-6, 8), 50,
     [](const P& p, const Point& x, Real) { return p[0] * exp(-exp(-(x[0] - p[2]) / p[1])) + p[3]; }},
    // A peak that rises over b and falls over d: two logistic steps.
    {"double sigmoid", "a/((1+exp(-(x-c)/b))*(1+exp((x-c)/d)))+e",
     {amplitude(), positive(0.2, 1), centre(1), positive(1, 3), baseline()}, line(-6, 10), 60,
     [](const P& p, const Point& x, Real) {
         // u is shared by the rising step (width b) and the falling step (width d).
         const Dual u = x[0] - p[2];
         return p[0] / ((1 + exp(-u / p[1])) * (1 + exp(u / p[3]))) + p[4];
     }},
    {"arctan step", "a*atan((x-c)/b)+d", {amplitude(), positive(0.2, 2), centre(1), baseline()}, line(-8, 8), 50,
     [](const P& p, const Point& x, Real) { return p[0] * atan((x[0] - p[2]) / p[1]) + p[3]; }},
    {"log-normal", "a*exp(-(log((x-X0)/c)/b)^2)+d", {amplitude(), positive(0.3, 1), positive(0.5, 5), baseline()},
     line(0.05, 20), 60,
     [](const P& p, const Point& x, Real x0) { return p[0] * exp(-sq(log(since(x, x0) / p[2]) / p[1])) + p[3]; }},
    // Shapes c below 1 too, with data from x = X0, where the derivative's formula is 0^(c-1) * 0.
    {"weibull", "a*(1-exp(-((x-X0)/b)^c))", {level(), positive(1, 5), positive(0.4, 2.5, 0.5)}, line(0, 10), 40,
     [](const P& p, const Point& x, Real x0) { return p[0] * (1 - exp(-pow(since(x, x0) / p[1], p[2]))); }},
    // c = 0: d has no effect at the minimum.
    {"zero second decay", "a*exp(-b*(x-X0))+c*exp(-d*(x-X0))", {level(), positive(0.2, 1), zero(0), positive(2, 5)},
     line(0, 8), 150,
     [](const P& p, const Point& x, Real x0) {
         // zero(0) has lo = hi = 0, so c is generated as 0 and a start strays by 0.3 g |a|. At c =
         // 0, the derivative in d, -c t exp(-d t), is 0 at every point.
         const Real t = since(x, x0);
         return p[0] * exp(-p[1] * t) + p[2] * exp(-p[3] * t);
     }},
    {"zero sine on a line", "a+b*(x-X0)+c*sin(d*(x-X0))", {amplitude(), slope(0.1, 1), zero(0), positive(1, 3, 0.3)},
     line(0, 10), 60,
     [](const P& p, const Point& x, Real x0) {
         // As above: with c = 0, the derivative in d, c t cos(d t), is 0 everywhere.
         const Real t = since(x, x0);
         return p[0] + p[1] * t + p[2] * sin(p[3] * t);
     }},
    // Steps narrower than the data's spacing (0.2): the exponent meets the edge of exp's range.
    {"steep logistic", "a/(1+exp(-(x-c)/b))+d",
     {amplitude(), positive(0.003, 0.05), centre(1, 3, 7, 20), baseline()}, line(0, 10), 50,
     [](const P& p, const Point& x, Real) { return p[0] / (1 + exp(-(x[0] - p[2]) / p[1])) + p[3]; }},
    {"steep gumbel", "a*exp(-exp(-(x-c)/b))+d", {amplitude(), positive(0.003, 0.05), centre(1, 3, 7, 20), baseline()},
     line(0, 10), 50,
     [](const P& p, const Point& x, Real) { return p[0] * exp(-exp(-(x[0] - p[2]) / p[1])) + p[3]; }},
    // Started low, narrow and beside the peak: the model nearly 0 over the data.
    {"peak from a plateau", "a*exp(-((x-c)/b)^2)",
     {{.lo = 1, .hi = 10, .yScaled = true, .stray = Stray::Shrink, .size = 2},
      {.lo = 0.8, .hi = 2, .stray = Stray::Shrink, .size = 2},
      {.lo = 2, .hi = 10, .centre = true, .stray = Stray::Away, .other = 1, .size = 2}},
     line(0, 12), 49, [](const P& p, const Point& x, Real) { return p[0] * exp(-sq((x[0] - p[2]) / p[1])); }},

    // Surfaces and volumes; the offset is on x.
    {"gaussian 2-D", "a*exp(-((x-c)/b)^2-((y-e)/d)^2)+f",
     {amplitude(), positive(0.5, 2), centre(1), positive(0.5, 2), location(3), baseline()}, {{-5, 5}, {-5, 5}}, 150,
     [](const P& p, const Point& x, Real) {
         // Only the x-centre c carries the offset; e is a location on y. Each strays by its own
         // axis's width (b, then d).
         return p[0] * exp(-sq((x[0] - p[2]) / p[1]) - sq((x[1] - p[4]) / p[3])) + p[5];
     }},
    {"plane and bump", "a+b*(x-X0)+c*y+d*exp(-(((x-e)/f)^2+((y-g)/f)^2))",
     {baseline(3), slope(0.1, 1), slope(0.1, 1), amplitude(), centre(5), positive(0.8, 2), location(5)},
     {{-6, 6}, {-6, 6}}, 200,
     [](const P& p, const Point& x, Real x0) {
         // The bump shares one width f on both axes. The baseline strays by the bump's amplitude
         // d, and both locations by f.
         return p[0] + p[1] * since(x, x0) + p[2] * x[1] +
                p[3] * exp(-(sq((x[0] - p[4]) / p[5]) + sq((x[1] - p[6]) / p[5])));
     }},
    {"gaussian 3-D", "a*exp(-((x-b)^2+(y-c)^2+(z-d)^2)/e^2)+f",
     {amplitude(), centre(4, -1, 1), location(4, -1, 1), location(4, -1, 1), positive(1, 3), baseline()},
     {{-5, 5}, {-5, 5}, {-5, 5}}, 216,
     [](const P& p, const Point& x, Real) {
         // centre(4, -1, 1) strays by e, index 4, the common width; b alone carries the offset.
         return p[0] * exp(-(sq(x[0] - p[1]) + sq(x[1] - p[2]) + sq(x[2] - p[3])) / sq(p[4])) + p[5];
     }},
    {"decay 3-D", "a*exp(-b*(x-X0)-c*y)+d*z",
     {level(), positive(0.2, 1), {.lo = 0.2, .hi = 1, .anySign = true}, slope(0.5, 3)},
     {{0, 5}, {-2, 2}, {-3, 3}}, 120,
     [](const P& p, const Point& x, Real x0) { return p[0] * exp(-p[1] * since(x, x0) - p[2] * x[1]) + p[3] * x[2]; }},
};

}  // namespace

// A reference to the static table, valid for the whole run.
const std::vector<Family>& families() { return kFamilies; }

int familyIndex(const std::string& name) {
    // A linear scan comparing the std::string with each name; the first match wins.
    for (std::size_t k = 0; k < kFamilies.size(); ++k)
        if (name == kFamilies[k].name) return static_cast<int>(k);
    // No family has that name.
    return -1;
}

}  // namespace sweep
