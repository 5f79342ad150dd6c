/*
 * Holds fitted values in a bounded, row-major array of Doubles and turns them into model text or
 * report lines. Row builds the one-row array that both presenting procedures read at (1, k). Every
 * read goes through offset, which checks both bounds before indexing. ApplyFittedParameters and
 * ReportFittedParameters both return before reading anything when n lies outside 1 ..
 * kMaxParameters.
 */
#include "fitting/common/fitted_parameters.h"

#include "formula/number_text.h"
#include "formula/substitution.h"
#include "state/globals.h"

namespace {

constexpr long kMaxParameters = 20;

}  // namespace

// An inverted bound on either side gives a store with no elements, and every later at() then fails
// the bound check in offset.
FittedParameters::FittedParameters(Bound rows, Bound columns)
    : rows_(rows), columns_(columns),
      values_(rows.hi < rows.lo || columns.hi < columns.lo ? 0 : rows.count() * columns.count()) {}

FittedParameters FittedParameters::Row(const std::vector<double>& values) {
    // An empty vector gives columns {1, 0}, an inverted bound, so the result holds nothing.
    FittedParameters p({1, 1}, {1, static_cast<long>(values.size())});
    for (std::size_t k = 0; k < values.size(); ++k) p.at(1, static_cast<long>(k) + 1) = values[k];
    return p;
}

std::size_t FittedParameters::offset(long row, long column) const {
    if (row < rows_.lo || row > rows_.hi || column < columns_.lo || column > columns_.hi) throwSubscriptOutOfRange();
    // The bound check comes first, so the index is never computed for an element outside the
    // declared bounds. Each row takes columns_.count() consecutive elements.
    return static_cast<std::size_t>(row - rows_.lo) * columns_.count() + static_cast<std::size_t>(column - columns_.lo);
}

double& FittedParameters::at(long row, long column) { return values_[offset(row, column)]; }
double FittedParameters::at(long row, long column) const { return values_[offset(row, column)]; }

void ApplyFittedParameters(const std::string& model, std::string& result, long n, const FittedParameters& values,
                           const formula::ExactParams& exact) {
    if (n < 1 || n > kMaxParameters) return;
    formula::ParamValues letters{};
    // Every letter's value is read before substituteParameters runs, so a missing element throws
    // with result untouched. Letters after the n-th keep the zero from the value-initialised
    // letters.
    for (long k = 1; k <= n; ++k) letters[static_cast<std::size_t>(k - 1)] = values.at(1, k);
    result = formula::substituteParameters(model, letters, exact);
}

std::string ParameterReportLine(long k, double value, bool exact) {
    const std::string number = exact ? formula::formatExactNumberText(value) : formula::formatNumberText(value);
    // The letter comes from k: k = 1 gives 'a', k = 3 gives 'c'.
    return gTabChar + static_cast<char>('a' + k - 1) + gTabChar + number + gNewLine;
}

void ReportFittedParameters(long n, const FittedParameters& values,
                            const std::function<void(const std::string&)>& append, const formula::ExactParams& exact) {
    if (n < 1 || n > kMaxParameters) return;
    for (long k = 1; k <= n; ++k)
        append(ParameterReportLine(k, values.at(1, k), exact[static_cast<std::size_t>(k - 1)]));
}
