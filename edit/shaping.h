#pragma once

// Shaping the selected value cells: from the values the cells stand for and the selection, the
// new values of every selected value cell, in file units; or, when any result lies beyond 32
// bits, a refusal that names the first such cell, record by record and left to right, and
// nothing changes.
// Everything is reckoned in whole file units, exactly; a result between two units goes to the
// nearer one, a half to the even one.
//
// `values` are in file order, four a record, as the QV document holds them; for a cell holding an
// edit, the value the edit stands for (QvDocument::storedValues). The selection is in records and
// value columns; its cells beyond the records are no part of it.

#include "core/outcome.h"
#include "core/qv_record.h"
#include "core/value_cell_range.h"
#include "typed_number.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tarvel {

// The selected value cells, cut to the value cells of the records, and their new values, record
// by record, each record's in the file's order (ValuePlaces), as the document holds them: a
// rectangle of values, not a list of cells, so that shaping a million records costs their values
// and no more. Which cells change is counted on the way, and the first of them, record by record
// and left to right, named.
struct ShapedCells
{
    ValueCellRange cells;
    std::vector<std::int32_t> values;
    // The cells whose new value differs from the one they stand for, and the first of them.
    std::size_t changedCount = 0;
    ValueCell firstChanged;
};

using Shaped = Outcome<ShapedCells>;

// The refusal of a shaping whose result for `cell` lies beyond 32 bits.
Failure beyondThirtyTwoBits(ValueCell cell);

// In each selected column, the values strictly between the first and the last selected record
// become the straight line between those two; the two ends keep their values.
Shaped fillLinearly(std::span<const std::int32_t> values, const ValueCellRange& selection);
// Every selected value plus `fileUnits`.
Shaped addToValues(std::span<const std::int32_t> values, const ValueCellRange& selection,
                   std::int32_t fileUnits);
// Every selected value times the factor.
Shaped scaleValues(std::span<const std::int32_t> values, const ValueCellRange& selection,
                   const ScaleFactor& factor);
// Every selected value becomes `fileUnits`.
Shaped setValues(std::span<const std::int32_t> values, const ValueCellRange& selection,
                 std::int32_t fileUnits);
// Every selected value becomes the mean of the `window` values of its column centred on it, as
// far as they lie inside the selection: near the selection's first and last records the window
// holds fewer. The values are those before the smoothing, not those it has just made.
Shaped smoothValues(std::span<const std::int32_t> values, const ValueCellRange& selection,
                    int window);
// Every selected value becomes the one at its place in `taken`, in file order, which holds the
// values of every selected record, such as a reference's.
Shaped takeValues(std::span<const std::int32_t> values, const ValueCellRange& selection,
                  std::span<const std::int32_t> taken);

// How the other selected records of a lift follow the grabbed one.
enum class Falloff {
    // Each by the same amount.
    none,
    // Less the farther from it: the grabbed record by the whole amount, the selection's first and
    // last records not at all, those between on a raised cosine, (1 - cos(pi t)) / 2, where t runs
    // from 0 at the end to 1 at the grabbed record.
    smooth,
};

// The share of a lift that each record of the selection's records `first` to `last` takes when
// the record `grabbed` among them moves, from `first` on: 1 for every record without falloff.
std::vector<double> liftShares(int first, int last, int grabbed, Falloff falloff);
// The values of one value column lifted: `held` are the values of the records from `first` on,
// and each moves by its share (liftShares) of `fileUnits`, taken to the nearest unit, a half to
// the even one.
Outcome<std::vector<std::int32_t>> liftValues(std::span<const std::int32_t> held, ValueCell first,
                                              std::span<const double> shares,
                                              std::int64_t fileUnits);

// Every selected value moved by its record's share (liftShares) of `fileUnits`, to the nearest
// unit, the record `grabbed` moving fully: the lift of the selection that a drag of that
// record's point gives. A `grabbed` outside the selection's records is taken as the nearest of
// them.
Shaped liftSelection(std::span<const std::int32_t> values, const ValueCellRange& selection,
                     int grabbed, Falloff falloff, std::int32_t fileUnits);

// The `count` values of the straight line from `first` (the first of them) to `last` (the
// last), each to the nearest unit, a half to the even one, as Fill Linearly reckons them.
// count >= 1; with one value, `last`.
std::vector<std::int32_t> lineValues(std::int32_t first, std::int32_t last, int count);

} // namespace tarvel
