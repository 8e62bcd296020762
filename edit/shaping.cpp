#include "shaping.h"

#include "core/four_lanes.h"
#include "core/qv_record.h"
#include "core/upper_vector_halves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>

namespace tarvel {

Failure beyondThirtyTwoBits(ValueCell cell)
{
    return {"Value Out of Range", "Record " + std::to_string(recordNumber(cell.record)) + ", " +
                                      std::string(valueColumnName(cell.column)) +
                                      " would be out of the range of a QV value. Nothing was "
                                      "changed."};
}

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
// `firstColumn` to `lastColumn`.
struct ValueBlock
{
    int first = 0;
    int end = 0;
    int firstColumn = 0;
    int lastColumn = -1;

    bool isEmpty() const { return first >= end || firstColumn > lastColumn; }
};

ValueBlock valueBlock(std::span<const std::int32_t> values, const ValueCellRange& selection)
{
    const int records = static_cast<int>(values.size() / valuesPerRecord);
    return {std::max(selection.firstRecord, 0), std::min(selection.lastRecord + 1, records),
            std::max(selection.firstColumn, 0),
            std::min(selection.lastColumn, valueColumnCount - 1)};
}

std::int32_t valueAt(std::span<const std::int32_t> values, int record, int column)
{
    return values[valuePosition({record, column})];
}

// The first cell of the shaped rectangle, record by record and left to right, whose new value
// differs from the one it holds; looked for once the shaping counted some.
ValueCell firstChangedCell(std::span<const std::int32_t> values, const ShapedCells& shaped)
{
    const auto& cells = shaped.cells;
    const auto places = valuePlacesOfColumns(cells.firstColumn, cells.lastColumn);
    const auto* given = shaped.values.data();
    for (int record = cells.firstRecord;; ++record, given += places.count)
        for (int column = cells.firstColumn; column <= cells.lastColumn; ++column)
            if (given[places.slotOf(column)] != valueAt(values, record, column))
                return {record, column};
}

// Every cell of the block and its new value, record by record; the cells whose new value differs
// from the one they hold are counted. `newValue(record, column)` gives each cell's result.
template <class NewValue>
Shaped shapedCells(std::span<const std::int32_t> values, const ValueBlock& block,
                   const NewValue& newValue)
{
    clearUpperVectorHalves();
    ShapedCells shaped;
    if (block.isEmpty())
        return shaped;
    shaped.cells = {block.first, block.end - 1, block.firstColumn, block.lastColumn};
    const auto places = valuePlacesOfColumns(block.firstColumn, block.lastColumn);
    shaped.values.resize(static_cast<std::size_t>(block.end - block.first) *
                         static_cast<std::size_t>(places.count));
    auto* given = shaped.values.data();
    for (int record = block.first; record < block.end; ++record, given += places.count) {
        const auto* held = values.data() + static_cast<std::size_t>(record) * valuesPerRecord;
        // The record's values are reckoned in the file's order; a refusal names the leftmost.
        int refused = valueColumnCount;
        for (int slot = 0; slot < places.count; ++slot) {
            const auto k = static_cast<std::size_t>(places.places[static_cast<std::size_t>(slot)]);
            const int column = valueColumnOfPlace[k];
            // 64 bits where the operation needs no more.
            const auto result = newValue(record, column);
            if (result < std::numeric_limits<std::int32_t>::min() ||
                result > std::numeric_limits<std::int32_t>::max()) {
                refused = std::min(refused, column);
                continue;
            }
            given[slot] = static_cast<std::int32_t>(result);
            shaped.changedCount += given[slot] != held[k];
        }
        if (refused < valueColumnCount)
            return beyondThirtyTwoBits({record, refused});
    }
    if (shaped.changedCount > 0)
        shaped.firstChanged = firstChangedCell(values, shaped);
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

// Record first + k of a filled run lies at (first x run + rise x k) / run, rounded once: a half
// lies where the line does, not where its rise from the first value does. The numerator grows
// by the rise from one record to the next, so its quotient and remainder are carried along
// rather than divided anew for every cell.
struct FilledLine
{
    std::int64_t quotient = 0, remainder = 0, quotientStep = 0, remainderStep = 0, run = 1;

    static FilledLine between(std::int32_t first, std::int32_t last, std::int64_t run)
    {
        const std::int64_t rise = std::int64_t{last} - first;
        const std::int64_t quotientStep = rise / run - (rise % run < 0 ? 1 : 0);
        return {first, 0, quotientStep, rise - quotientStep * run, run};
    }
    // The value of the next record. Without branches: whether a unit is carried, or rounded
    // up, follows the values.
    std::int32_t next()
    {
        remainder += remainderStep;
        const std::int64_t carried = remainder >= run;
        remainder -= carried * run;
        quotient += quotientStep + carried;
        const std::int64_t twice = 2 * remainder;
        return static_cast<std::int32_t>(quotient +
                                         ((twice > run) | ((twice == run) & (quotient & 1))));
    }
};

// The values of `records` records from `held` on, `width` of each at `places` in the file's
// order, each on its line, into `given`; returns how many differ from those held. The width is a
// constant here, so that the lines stay in registers from record to record.
template <std::size_t width>
std::size_t fillRecords(const std::int32_t* held, int records, const ValuePlaces& places,
                        std::array<FilledLine, valuesPerRecord>& lines, std::int32_t* given)
{
    const auto at = places.places;
    auto ownLines = lines;
    std::size_t changed = 0;
    for (int record = 0; record < records; ++record, held += valuesPerRecord, given += width)
        for (std::size_t c = 0; c < width; ++c) {
            given[c] = ownLines[c].next();
            changed += given[c] != held[at[c]];
        }
    lines = ownLines;
    return changed;
}

std::size_t fillRecords(const std::int32_t* held, int records, const ValuePlaces& places,
                        std::array<FilledLine, valuesPerRecord>& lines, std::int32_t* given)
{
    switch (places.count) {
    case 1:
        return fillRecords<1>(held, records, places, lines, given);
    case 2:
        return fillRecords<2>(held, records, places, lines, given);
    case 3:
        return fillRecords<3>(held, records, places, lines, given);
    default:
        return fillRecords<4>(held, records, places, lines, given);
    }
}

// The four lines of every value column as the four lanes of one register, in the file's order,
// taking their steps together. A quotient always lies between the two 32-bit ends of its line,
// and a step of it, the rise over at least two records, within 32 bits too: sums of them are
// reckoned without sign, wrapping where the 64-bit ones would not be needed. Every remainder, and
// twice it, stays below 2^31 while the run is no longer than `longestRun`.
class FourLines
{
public:
    static constexpr std::int64_t longestRun = std::int64_t{1} << 29;

    explicit FourLines(const std::array<FilledLine, valuesPerRecord>& lines)
    {
        for (int k = 0; k < valuesPerRecord; ++k) {
            const auto& line = lines[static_cast<std::size_t>(k)];
            m_quotient[k] = static_cast<std::int32_t>(line.quotient);
            m_remainder[k] = static_cast<std::int32_t>(line.remainder);
            m_quotientStep[k] = static_cast<std::int32_t>(line.quotientStep);
            m_remainderStep[k] = static_cast<std::int32_t>(line.remainderStep);
            m_run[k] = static_cast<std::int32_t>(line.run);
        }
    }

    // As fillRecords, for all four values of each record.
    std::size_t fill(const std::int32_t* held, int records, std::int32_t* given)
    {
        FourLanes quotient = m_quotient;
        FourLanes remainder = m_remainder;
        FourLanes changed{};
        for (int record = 0; record < records;
             ++record, held += valuesPerRecord, given += valuesPerRecord) {
            remainder += m_remainderStep;
            const FourLanes carried = remainder >= m_run; // -1 where a unit is carried, else 0
            remainder -= carried & m_run;
            quotient = wrappingSum(quotient, wrappingSum(m_quotientStep, -carried));
            const FourLanes twice = remainder + remainder;
            const FourLanes roundedUp = (twice > m_run) | ((twice == m_run) & -(quotient & 1));
            const FourLanes value = wrappingSum(quotient, -roundedUp);
            storeFourLanes(given, value);
            changed -= value != fourLanesAt(held);
        }
        m_quotient = quotient;
        m_remainder = remainder;
        return static_cast<std::size_t>(changed[0]) + static_cast<std::size_t>(changed[1]) +
               static_cast<std::size_t>(changed[2]) + static_cast<std::size_t>(changed[3]);
    }

private:
    FourLanes m_quotient, m_remainder, m_quotientStep, m_remainderStep, m_run;
};

} // namespace

Shaped fillLinearly(std::span<const std::int32_t> values, const ValueCellRange& selection)
{
    clearUpperVectorHalves();
    const auto block = valueBlock(values, selection);
    const std::int64_t run = block.end - 1 - block.first;
    if (block.isEmpty() || run < 2)
        return ShapedCells{}; // no record lies between the ends
    const auto places = valuePlacesOfColumns(block.firstColumn, block.lastColumn);
    const auto width = static_cast<std::size_t>(places.count);
    ShapedCells shaped;
    shaped.cells = {block.first, block.end - 1, block.firstColumn, block.lastColumn};
    shaped.values.reserve(static_cast<std::size_t>(run + 1) * width);
    std::array<FilledLine, valuesPerRecord> lines{};
    std::array<std::int32_t, valuesPerRecord> lasts{};
    for (std::size_t c = 0; c < width; ++c) {
        const int column = valueColumnOfPlace[static_cast<std::size_t>(places.places[c])];
        const std::int32_t first = valueAt(values, block.first, column);
        lasts[c] = valueAt(values, block.end - 1, column);
        lines[c] = FilledLine::between(first, lasts[c], run);
        // The two ends keep their values.
        shaped.values.push_back(first);
    }
    // The line lies between its two 32-bit ends: no value can fall outside 32 bits. Some
    // thousand records at a time into a buffer the cache holds, and appended from there, so
    // that a million records' values are written once rather than cleared first.
    std::optional<FourLines> fourLines;
    if (width == valuesPerRecord && run <= FourLines::longestRun)
        fourLines.emplace(lines);
    constexpr int recordsAtATime = 1024;
    std::array<std::int32_t, recordsAtATime * valuesPerRecord> made;
    for (int record = block.first + 1; record < block.end - 1; record += recordsAtATime) {
        const int records = std::min(recordsAtATime, block.end - 1 - record);
        const auto* held = values.data() + static_cast<std::size_t>(record) * valuesPerRecord;
        shaped.changedCount += fourLines ? fourLines->fill(held, records, made.data())
                                         : fillRecords(held, records, places, lines, made.data());
        shaped.values.insert(shaped.values.end(), made.begin(),
                             made.begin() + static_cast<std::ptrdiff_t>(records * width));
    }
    shaped.values.insert(shaped.values.end(), lasts.begin(),
                         lasts.begin() + static_cast<std::ptrdiff_t>(width));
    if (shaped.changedCount > 0)
        shaped.firstChanged = firstChangedCell(values, shaped);
    return shaped;
}

Shaped addToValues(std::span<const std::int32_t> values, const ValueCellRange& selection,
                   std::int32_t fileUnits)
{
    return shapedCells(values, valueBlock(values, selection), [&](int record, int column) {
        return std::int64_t{valueAt(values, record, column)} + fileUnits;
    });
}

Shaped scaleValues(std::span<const std::int32_t> values, const ValueCellRange& selection,
                   const ScaleFactor& factor)
{
    return shapedCells(values, valueBlock(values, selection), [&](int record, int column) {
        return scaled(valueAt(values, record, column), factor);
    });
}

Shaped setValues(std::span<const std::int32_t> values, const ValueCellRange& selection,
                 std::int32_t fileUnits)
{
    return shapedCells(values, valueBlock(values, selection), [&](int, int) { return fileUnits; });
}

Shaped smoothValues(std::span<const std::int32_t> values, const ValueCellRange& selection,
                    int window)
{
    const auto block = valueBlock(values, selection);
    if (block.isEmpty())
        return ShapedCells{};
    clearUpperVectorHalves();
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

Shaped takeValues(std::span<const std::int32_t> values, const ValueCellRange& selection,
                  std::span<const std::int32_t> taken)
{
    return shapedCells(values, valueBlock(values, selection),
                       [&](int record, int column) { return valueAt(taken, record, column); });
}

namespace {

// A record's share of a lift: 1 for the grabbed record, falling on a raised cosine to 0 at the
// selection's ends.
double smoothShare(int record, int first, int last, int grabbed)
{
    const int end = record < grabbed ? first : last;
    if (end == grabbed)
        return 1;
    const double t = double(record - end) / double(grabbed - end);
    return (1 - std::cos(std::numbers::pi * t)) / 2;
}

// To the nearest unit, a half to the even one. The cosine misses a share that is exactly a half
// (at t = 1/2) in its last bit, which a lift of at most 2^33 units makes less than a millionth
// of a unit: a result that near a half is a half.
std::int64_t nearestUnit(double units)
{
    const double floor = std::floor(units);
    const double above = units - floor;
    const auto lower = static_cast<std::int64_t>(floor);
    if (std::abs(above - 0.5) < 1e-6)
        return lower % 2 == 0 ? lower : lower + 1;
    return above > 0.5 ? lower + 1 : lower;
}

} // namespace

std::vector<double> liftShares(int first, int last, int grabbed, Falloff falloff)
{
    std::vector<double> shares;
    shares.reserve(static_cast<std::size_t>(std::max(last - first + 1, 0)));
    for (int record = first; record <= last; ++record)
        shares.push_back(falloff == Falloff::none ? 1 : smoothShare(record, first, last, grabbed));
    return shares;
}

Outcome<std::vector<std::int32_t>> liftValues(std::span<const std::int32_t> held, ValueCell first,
                                              std::span<const double> shares,
                                              std::int64_t fileUnits)
{
    std::vector<std::int32_t> lifted;
    lifted.reserve(held.size());
    for (std::size_t k = 0; k < held.size(); ++k) {
        // A whole share is the lift itself, exactly.
        const std::int64_t share =
            shares[k] == 1 ? fileUnits : nearestUnit(double(fileUnits) * shares[k]);
        const std::int64_t value = held[k] + share;
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max())
            return beyondThirtyTwoBits({first.record + static_cast<int>(k), first.column});
        lifted.push_back(static_cast<std::int32_t>(value));
    }
    return lifted;
}

Shaped liftSelection(std::span<const std::int32_t> values, const ValueCellRange& selection,
                     int grabbed, Falloff falloff, std::int32_t fileUnits)
{
    const ValueBlock block = valueBlock(values, selection);
    if (block.isEmpty())
        return ShapedCells{};
    const int last = block.end - 1;
    const std::vector<double> shares =
        liftShares(block.first, last, std::clamp(grabbed, block.first, last), falloff);
    return shapedCells(values, block, [&](int record, int column) {
        const double share = shares[static_cast<std::size_t>(record - block.first)];
        return std::int64_t{valueAt(values, record, column)} +
               (share == 1 ? fileUnits : nearestUnit(double(fileUnits) * share));
    });
}

std::vector<std::int32_t> lineValues(std::int32_t first, std::int32_t last, int count)
{
    if (count == 1)
        return {last};
    std::vector<std::int32_t> line;
    line.reserve(static_cast<std::size_t>(count));
    line.push_back(first);
    auto filled = FilledLine::between(first, last, count - 1);
    for (int k = 1; k < count - 1; ++k)
        line.push_back(filled.next());
    line.push_back(last);
    return line;
}

} // namespace tarvel
