#include "shaping.h"

#include "core/qv_record.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace tarvel {
namespace {

// 128 bits hold a 32-bit value times any factor of 18 digits and ten more powers of ten.
__extension__ typedef __int128 Wide;

constexpr std::int64_t beyondAnyValue = std::numeric_limits<std::int64_t>::max();

// numerator / denominator to the nearest whole number, a half to the even one; denominator > 0.
// In 64 bits where they suffice, as for a mean: a division in 128 bits costs several times as
// much.
template <class Integer> Integer roundedQuotient(Integer numerator, Integer denominator)
{
    Integer quotient = numerator / denominator;
    Integer remainder = numerator % denominator;
    if (remainder < 0) {
        --quotient;
        remainder += denominator;
    }
    if (2 * remainder > denominator || (2 * remainder == denominator && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

// The selected value cells: records `first` to `end` (not included) of the value columns
// `firstColumn` to `lastColumn` of the grid.
struct ValueBlock
{
    int first = 0;
    int end = 0;
    int firstColumn = firstValueColumn;
    int lastColumn = firstValueColumn - 1;

    bool isEmpty() const { return first >= end || firstColumn > lastColumn; }
};

ValueBlock valueBlock(std::span<const std::int32_t> values, const CellRange& selection)
{
    const int records = static_cast<int>(values.size() / valuesPerRecord);
    return {std::max(selection.startRow, 1) - 1, std::min(selection.endRow, records),
            std::max(selection.startColumn, firstValueColumn),
            std::min(selection.endColumn, gridColumnCount - 1)};
}

std::int32_t valueAt(std::span<const std::int32_t> values, int record, int column)
{
    return values[static_cast<std::size_t>(record) * valuesPerRecord +
                  static_cast<std::size_t>(*valueIndexOfColumn(column))];
}

Failure beyondThirtyTwoBits(GridCell cell)
{
    return {"Value Out of Range",
            "Record " + std::to_string(cell.row) + ", " +
                std::string(gridColumnHeaders[static_cast<std::size_t>(cell.column)]) +
                " would be out of the range of a QV value. Nothing was changed."};
}

// Every cell of the block and its new value, row by row; the cells whose new value differs from
// the one they hold are counted. `newValue(record, column)` gives each cell's result.
template <class NewValue>
Shaped shapedCells(std::span<const std::int32_t> values, const ValueBlock& block,
                   const NewValue& newValue)
{
    ShapedCells shaped;
    if (block.isEmpty())
        return shaped;
    shaped.cells = {block.first + 1, block.end, block.firstColumn, block.lastColumn};
    shaped.values.resize(static_cast<std::size_t>(block.end - block.first) *
                         static_cast<std::size_t>(block.lastColumn - block.firstColumn + 1));
    auto given = shaped.values.begin();
    for (int record = block.first; record < block.end; ++record) {
        const auto* held = values.data() + static_cast<std::size_t>(record) * valuesPerRecord;
        for (int column = block.firstColumn; column <= block.lastColumn; ++column) {
            // 64 bits where the operation needs no more.
            const auto result = newValue(record, column);
            if (result < std::numeric_limits<std::int32_t>::min() ||
                result > std::numeric_limits<std::int32_t>::max())
                return beyondThirtyTwoBits({record + 1, column});
            *given++ = static_cast<std::int32_t>(result);
            if (result != held[*valueIndexOfColumn(column)] && shaped.changedCount++ == 0)
                shaped.firstChanged = {record + 1, column};
        }
    }
    return shaped;
}

Wide powerOfTen(std::int64_t exponent)
{
    Wide power = 1;
    for (std::int64_t k = 0; k < exponent; ++k)
        power *= 10;
    return power;
}

Wide scaled(std::int32_t value, const ScaleFactor& factor)
{
    const Wide product = Wide{value} * factor.digits;
    if (product == 0)
        return 0;
    if (factor.exponent >= 0)
        // Ten powers of ten more take any product beyond 32 bits.
        return factor.exponent > 10 ? (product > 0 ? beyondAnyValue : -beyondAnyValue)
                                    : product * powerOfTen(factor.exponent);
    // A product has fewer than 29 digits: divided by 10^38 or more it is nearer 0 than 1.
    if (factor.exponent < -38)
        return 0;
    return roundedQuotient<Wide>(product, powerOfTen(-factor.exponent));
}

} // namespace

Shaped fillLinearly(std::span<const std::int32_t> values, const CellRange& selection)
{
    const auto block = valueBlock(values, selection);
    const std::int64_t run = block.end - 1 - block.first;
    if (block.isEmpty() || run < 2)
        return ShapedCells{}; // no record lies between the ends
    // Record first + k lies at (first x run + rise x k) / run, rounded once: a half lies where
    // the line does, not where its rise from the first value does. The numerator grows by the
    // rise from one record to the next, so its quotient and remainder are carried along rather
    // than divided anew for every cell.
    struct Line
    {
        std::int64_t quotient, remainder, quotientStep, remainderStep;
    };
    std::array<Line, valuesPerRecord> lines{};
    for (int column = block.firstColumn; column <= block.lastColumn; ++column) {
        const std::int64_t first = valueAt(values, block.first, column);
        const std::int64_t rise = valueAt(values, block.end - 1, column) - first;
        const std::int64_t quotientStep = rise / run - (rise % run < 0 ? 1 : 0);
        lines[static_cast<std::size_t>(column - block.firstColumn)] = {first, 0, quotientStep,
                                                                       rise - quotientStep * run};
    }
    // The cells come row by row, each row's columns in turn.
    return shapedCells(values, block, [&](int record, int column) -> std::int64_t {
        if (record == block.first || record == block.end - 1)
            return valueAt(values, record, column);
        auto& line = lines[static_cast<std::size_t>(column - block.firstColumn)];
        // Without branches: whether a unit is carried, or rounded up, follows the values.
        line.remainder += line.remainderStep;
        const std::int64_t carried = line.remainder >= run;
        line.remainder -= carried * run;
        line.quotient += line.quotientStep + carried;
        const std::int64_t twice = 2 * line.remainder;
        return line.quotient + ((twice > run) | ((twice == run) & (line.quotient & 1)));
    });
}

Shaped addToValues(std::span<const std::int32_t> values, const CellRange& selection,
                   std::int32_t fileUnits)
{
    return shapedCells(values, valueBlock(values, selection), [&](int record, int column) {
        return std::int64_t{valueAt(values, record, column)} + fileUnits;
    });
}

Shaped scaleValues(std::span<const std::int32_t> values, const CellRange& selection,
                   const ScaleFactor& factor)
{
    return shapedCells(values, valueBlock(values, selection), [&](int record, int column) {
        return scaled(valueAt(values, record, column), factor);
    });
}

Shaped setValues(std::span<const std::int32_t> values, const CellRange& selection,
                 std::int32_t fileUnits)
{
    return shapedCells(values, valueBlock(values, selection), [&](int, int) { return fileUnits; });
}

Shaped smoothValues(std::span<const std::int32_t> values, const CellRange& selection, int window)
{
    const auto block = valueBlock(values, selection);
    if (block.isEmpty())
        return ShapedCells{};
    // Running sums of each selected column, so that every mean costs the same at any window.
    const auto height = static_cast<std::size_t>(block.end - block.first);
    std::vector<std::vector<std::int64_t>> sums;
    for (int column = block.firstColumn; column <= block.lastColumn; ++column) {
        auto& columnSums = sums.emplace_back(height + 1, 0);
        for (std::size_t k = 0; k < height; ++k)
            columnSums[k + 1] =
                columnSums[k] + valueAt(values, block.first + static_cast<int>(k), column);
    }
    const int half = window / 2;
    return shapedCells(values, block, [&](int record, int column) {
        const int low = std::max(record - half, block.first) - block.first;
        const int high = std::min(record + half, block.end - 1) - block.first;
        const auto& columnSums = sums[static_cast<std::size_t>(column - block.firstColumn)];
        // At most 2^31 values of 32 bits: the sum fits in 64.
        const std::int64_t sum = columnSums[static_cast<std::size_t>(high) + 1] -
                                 columnSums[static_cast<std::size_t>(low)];
        return roundedQuotient<std::int64_t>(sum, high - low + 1);
    });
}

} // namespace tarvel
