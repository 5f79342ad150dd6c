#pragma once
// The fitted polynomial sampled for its result graphs: the points of a curve,
// the nodes of a surface and of a volume, evenly spread over the data's ranges.
// They are sampled from the centred form the fit solved in, not from the
// coefficients b of the model text, whose terms cancel far from zero.
#include <span>
#include <vector>

#include "fitting/common/sample_grid.h"
#include "fitting/solver/polynomial_fit.h"

// The polynomial with the coefficients b (one per term) at (x, y, z), as the
// model text writes it.
double EvaluatePolynomial(const std::vector<solver::PolynomialTerm>& terms, std::span<const double> b, double x,
                          double y = 0, double z = 0);

// A curve of `count` points over the x range.
struct PolynomialCurve {
    std::vector<double> x, y;
};
PolynomialCurve SampleCurve(const solver::CentredPolynomial& fitted, ValueRange x, long count);

// The surface nodes of the polynomial (SampleSurfaceNodes).
using PolynomialSurface = SurfaceNodes;
PolynomialSurface SampleSurface(const solver::CentredPolynomial& fitted, ValueRange x, ValueRange y, long N);

// The volume nodes of the polynomial (SampleVolumeNodes).
using PolynomialVolume = VolumeNodes;
PolynomialVolume SampleVolume(const solver::CentredPolynomial& fitted, ValueRange x, ValueRange y, ValueRange z,
                              long N);
