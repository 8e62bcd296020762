#pragma once

// A reference beside the QV document, and where the document's value cells differ from it. The
// reference is another block's values, held as they were read, four 32-bit values a record in
// file order and nothing more, or the values the file holds, which the document keeps itself.
// A cell is compared by the value it stands for (value_stood_for.h) with the reference's value at
// its record and place, over the records both hold. Told which records changed, it follows the
// document at the cost of those records; its counts are kept as it goes, so that asking them,
// or the next difference, costs next to nothing at a million records.

#include "core/marked_records.h"
#include "core/qv_document.h"
#include "core/qv_record.h"
#include "core/qv_values.h"
#include "core/value_differences.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace tarvel {

class ReferenceDifferences
{
public:
    // A reference of values of its own, compared at once.
    ReferenceDifferences(const QvDocument& document, QvValues values);
    // The values the file holds (QvDocument::valuesInFile), as the last load or write-back left
    // them, compared at once.
    explicit ReferenceDifferences(const QvDocument& document);

    bool isValuesInFile() const { return !m_values.has_value(); }
    // In file order, four a record.
    std::span<const std::int32_t> values() const;
    int recordCount() const { return static_cast<int>(values().size() / valuesPerRecord); }
    // The reference's value of the cell's record and place; none beyond its records.
    std::optional<std::int32_t> value(ValueCell cell) const;

    // After a load or a write-back, when every value and the count of records may have changed.
    void compareAll();
    // After the cells of records `first` to `end` (not included) changed.
    void compareRecords(int first, int end);

    // The records both the document and the reference hold, from the first on.
    int comparedRecords() const { return m_comparedRecords; }
    bool differs(ValueCell cell) const;
    std::size_t differingValues() const;
    std::size_t differingRecords() const
    {
        return static_cast<std::size_t>(m_differingRecords.markedCount());
    }

    // The first differing cell after `after`, record by record, value column by value column,
    // going round to the first of all past the last (wrapped); none while no cell differs. `after`
    // may lie before the first value column ({record, -1}) or before the first record ({-1, 3}).
    std::optional<FoundDifference> nextDifference(ValueCell after) const;
    // The same backwards; `before` may lie past the last value column ({record, 4}) or the last
    // record.
    std::optional<FoundDifference> previousDifference(ValueCell before) const;

private:
    // The first differing value column of a differing record from `column` on, or the last up to
    // `column`; none when no column there differs.
    std::optional<int> firstDifferingColumn(int record, int column) const;
    std::optional<int> lastDifferingColumn(int record, int column) const;

    const QvDocument& m_document;
    std::optional<QvValues> m_values;
    int m_comparedRecords = 0;
    // By place in a record's file order: the compared records whose value there differs.
    std::array<MarkedRecords, valuesPerRecord> m_differing;
    // The compared records of which any value differs.
    MarkedRecords m_differingRecords;
};

} // namespace tarvel
