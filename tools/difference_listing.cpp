/*
 * Prints differences as they arrive, as a table or as one JSON object, and keeps only running
 * counts. The constructor opens the JSON object, add() writes one entry, and finish() closes it,
 * so finish() has to come last and once. In text form nothing is printed before the first
 * difference, which lets finish() say that no value differs without naming the files.
 */
#include "difference_listing.h"

#include "core/file_units.h"
#include "core/qv_record.h"
#include "info_output.h"
#include "utf8_text.h"

#include <cstdio>

namespace tarvel {
namespace {

std::string records(int count)
{
    return std::to_string(count) + (count == 1 ? " record" : " records");
}

} // namespace

DifferenceListing::DifferenceListing(const std::filesystem::path& first,
                                     const std::filesystem::path& second, bool json,
                                     std::ostream& out)
    : m_first(first), m_second(second), m_json(json), m_out(out)
{
    if (m_json)
        m_out << "{\"a\":" << jsonString(shownName(first))
              << ",\"b\":" << jsonString(shownName(second)) << ",\"differences\":[";
}

void DifferenceListing::add(const ValueChange& difference)
{
    if (m_json) {
        char metres[64];
        std::snprintf(metres, sizeof metres, ",\"aMetres\":%.3f,\"bMetres\":%.3f",
                      difference.before / double(fileUnitsPerMetre),
                      difference.after / double(fileUnitsPerMetre));
        // m_values still holds the number of entries before this one, so the first goes without a
        // comma.
        m_out << (m_values == 0 ? "" : ",")
              << "{\"record\":" << recordNumber(difference.cell.record) << ",\"column\":\""
              << valueColumnName(difference.cell.column) << "\",\"a\":" << difference.before
              << ",\"b\":" << difference.after << metres << '}';
    } else {
        if (m_values == 0) {
            writeNames();
            writeValueHeading("A", "B", m_out);
        }
        writeValueLine(difference, m_out);
    }
    ++m_values;
    // A record counts when its number differs from that of the previous call, so the differences
    // of one record must come one after another: records 0, 0, 3 count as 2. Starting from -1 lets
    // record 0 count.
    if (difference.cell.record != m_lastRecord)
        ++m_records;
    m_lastRecord = difference.cell.record;
}

void DifferenceListing::writeNames()
{
    m_out << "A: " << shownName(m_first) << "\nB: " << shownName(m_second) << '\n';
}

bool DifferenceListing::finish(int firstRecords, int secondRecords)
{
    // Unequal record counts alone make the two sides differ; the names are then written here, as
    // add() never ran to write them.
    const bool counted = firstRecords != secondRecords;
    const bool same = m_values == 0 && !counted;
    if (m_json) {
        m_out << "],\"recordsA\":" << firstRecords << ",\"recordsB\":" << secondRecords
              << ",\"same\":" << (same ? "true" : "false") << "}\n";
        return same;
    }
    if (same)
        m_out << "No value differs.\n";
    else if (m_values == 0)
        writeNames();
    if (m_values > 0)
        m_out << valuesAndRecords(m_values, m_records)
              << (m_values == 1 ? " differs.\n" : " differ.\n");
    if (counted)
        m_out << "A holds " << records(firstRecords) << ", B holds " << records(secondRecords)
              << ".\n";
    return same;
}

} // namespace tarvel
