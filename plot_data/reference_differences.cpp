/*
 * Marks where the document's cells differ from the reference, once for each place in a record's
 * file order and once for each record, and answers the counts and searches from those marks alone.
 * compareAll sizes the marks and compareRecords fills them, first in bulk from the values behind
 * the cells, then again for the edited ones. The marks do not follow the document by themselves,
 * so one of the two must run after a change before anything is asked.
 */
#include "reference_differences.h"

#include "core/upper_vector_halves.h"
#include "core/value_differences.h"
#include "value_stood_for.h"

#include <algorithm>

namespace tarvel {

ReferenceDifferences::ReferenceDifferences(const QvDocument& document, QvValues values)
    : m_document(document), m_values(std::move(values))
{
    compareAll();
}

ReferenceDifferences::ReferenceDifferences(const QvDocument& document) : m_document(document)
{
    compareAll();
}

std::span<const std::int32_t> ReferenceDifferences::values() const
{
    return m_values ? m_values->span() : m_document.valuesInFile();
}

std::optional<std::int32_t> ReferenceDifferences::value(ValueCell cell) const
{
    if (cell.record < 0 || cell.record >= recordCount())
        return std::nullopt;
    return values()[valuePosition(cell)];
}

void ReferenceDifferences::compareAll()
{
    // With 10 records in the document and 8 in the reference, 8 are compared, and the two left
    // over never count as differing.
    m_comparedRecords = std::min(m_document.recordCount(), recordCount());
    for (auto& marks : m_differing)
        marks.reset(m_comparedRecords);
    m_differingRecords.reset(m_comparedRecords);
    compareRecords(0, m_comparedRecords);
}

void ReferenceDifferences::compareRecords(int first, int end)
{
    first = std::max(first, 0);
    end = std::min(end, m_comparedRecords);
    const auto ours = m_document.values();
    const auto theirs = values();
    auto& records = m_differingRecords;
    clearUpperVectorHalves();
    // The values behind the cells first, by the one comparison of two runs, a word of marks at
    // a time; then the few edits among the records, each by the value it stands for.
    for (int record = first; record < end;) {
        // Each run ends at a multiple of 64, so it stays within one word of marks: 70 to 200 goes
        // as 70 to 127, 128 to 191 and 192 to 199.
        const int wordEnd = std::min(end, (record / 64 + 1) * 64);
        const int count = wordEnd - record;
        const auto differences = runDifferences(ours, theirs, static_cast<std::size_t>(record),
                                                static_cast<std::size_t>(count));
        for (std::size_t k = 0; k < valuesPerRecord; ++k)
            m_differing[k].markRun(record, count, differences.byPlace[k]);
        records.markRun(record, count, differences.records());
        record = wordEnd;
    }
    m_document.forEachEdit(first, end, [&](ValueCell cell, const EditText&) {
        const auto place = placeOfValueColumn(cell.column);
        // Set either way, since an edit may make a difference or take one away.
        m_differing[static_cast<std::size_t>(place)].set(
            cell.record, valueStoodForOrBehind(m_document, cell) != theirs[valuePosition(cell)]);
        // Taken from all the places again, because the record still differs while any other value
        // does. With two edits in a record, the later one settles its mark.
        records.set(cell.record, std::ranges::any_of(m_differing, [&](const auto& marks) {
                        return marks.isMarked(cell.record);
                    }));
    });
}

bool ReferenceDifferences::differs(ValueCell cell) const
{
    // Only the record is checked; the column must be a value column.
    if (cell.record < 0 || cell.record >= m_comparedRecords)
        return false;
    return m_differing[static_cast<std::size_t>(placeOfValueColumn(cell.column))].isMarked(
        cell.record);
}

std::size_t ReferenceDifferences::differingValues() const
{
    std::size_t count = 0;
    // A record with two differing values counts twice here but once in differingRecords.
    for (const auto& marks : m_differing)
        count += static_cast<std::size_t>(marks.markedCount());
    return count;
}

std::optional<int> ReferenceDifferences::firstDifferingColumn(int record, int column) const
{
    for (column = std::max(column, 0); column < valueColumnCount; ++column)
        if (differs({record, column}))
            return column;
    return std::nullopt;
}

std::optional<int> ReferenceDifferences::lastDifferingColumn(int record, int column) const
{
    for (column = std::min(column, valueColumnCount - 1); column >= 0; --column)
        if (differs({record, column}))
            return column;
    return std::nullopt;
}

auto ReferenceDifferences::nextDifference(ValueCell after) const -> std::optional<FoundDifference>
{
    // Past this point some record is marked, so the search that goes round must find one.
    if (differingRecords() == 0)
        return std::nullopt;
    const auto& records = m_differingRecords;
    const int end = m_comparedRecords;
    // The rest of the start's own record comes first: after {5, 1} these are columns 2 and 3 of
    // record 5.
    if (after.record >= 0 && after.record < end)
        if (const auto column = firstDifferingColumn(after.record, after.column + 1))
            return FoundDifference{{after.record, *column}};
    // A record is marked only when one of its places is, so the column looked up here exists.
    if (const int record = records.nextMarked(after.record + 1, end); record < end)
        return FoundDifference{{record, *firstDifferingColumn(record, 0)}};
    // May come back to `after` itself when it is the only cell that differs.
    const int first = records.nextMarked(0, end);
    return FoundDifference{{first, *firstDifferingColumn(first, 0)}, true};
}

auto ReferenceDifferences::previousDifference(ValueCell before) const
    -> std::optional<FoundDifference>
{
    if (differingRecords() == 0)
        return std::nullopt;
    const auto& records = m_differingRecords;
    const int end = m_comparedRecords;
    if (before.record >= 0 && before.record < end)
        if (const auto column = lastDifferingColumn(before.record, before.column - 1))
            return FoundDifference{{before.record, *column}};
    // The upper bound is not included: before record 5 the search begins at record 4, and a start
    // past the end begins at the last compared record.
    if (const int record = records.previousMarked(std::min(before.record, end), 0); record >= 0)
        return FoundDifference{{record, *lastDifferingColumn(record, valueColumnCount - 1)}};
    const int last = records.previousMarked(end, 0);
    return FoundDifference{{last, *lastDifferingColumn(last, valueColumnCount - 1)}, true};
}

} // namespace tarvel
