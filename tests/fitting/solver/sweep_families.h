#pragma once
// The model families of the solver sweep: each a formula as a user types it, the same model on
// long-double Duals for the judge, where its generating values are drawn from and how a start
// strays from them.
#include <string>
#include <vector>

#include "dual_number.h"

namespace sweep {

using reference::Dual;
using reference::Point;
using reference::Real;

// How a start strays from the generating value v, by g, a normal draw times the start's level
// (near 0.05, mid 0.3, far 1) times the parameter's `size`:
enum class Stray {
    Factor,    // v exp(g)
    OfOther,   // v + g |other parameter's value| (a centre by its width, a baseline by the amplitude)
    Absolute,  // v + g
    Shrink,    // v exp(-1 - |g|): always smaller (a peak started low and narrow)
    Away,      // v +- (2 + |g|) |other|: always off the value by two of the other's size or more
};

struct ParamRange {
    double lo = 0, hi = 0;  // the generating value is drawn uniformly from here
    bool anySign = false;   // and takes a random sign
    bool centre = false;    // it is a location on x: the data's offset is added to it
    bool yScaled = false;   // it is multiplied by the data's size (an amplitude, a baseline, a slope)
    Stray stray = Stray::Factor;
    int other = 0;  // for OfOther and Away
    double size = 1;
};

// One variable's data range, relative to the offset (which only x has).
struct Axis {
    double first = 0, last = 1;
};

// The model on Duals, parameters in letter order; x0 the offset, subtracted where the text does.
using DualFormula = Dual (*)(const std::vector<Dual>& p, const Point& x, Real x0);

struct Family {
    const char* name;
    const char* text;  // the model's text; X0 stands for the offset
    std::vector<ParamRange> params;
    std::vector<Axis> axes;  // one per variable: x, y, z
    int points;              // the typical number of data points
    DualFormula model;
};

const std::vector<Family>& families();

// The index of the family whose name is `name`, or -1.
int familyIndex(const std::string& name);

}  // namespace sweep
