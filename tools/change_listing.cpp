/*
 * Prints value changes as a fixed-width table: a heading, a line for each change with both values
 * in metres and file units, and a closing count. The heading and the lines have separate format
 * strings with the same column widths, so a change to one needs the same change to the other.
 */
#include "change_listing.h"

#include "core/file_units.h"
#include "core/qv_record.h"

#include <cstdio>
#include <string>

namespace tarvel {

void writeValueHeading(std::string_view first, std::string_view second, std::ostream& out)
{
    const auto heading = [](std::string_view side, const char* unit) {
        return std::string(side) + " " + unit;
    };
    // A usual line takes 8 + 2 + 9 + 4 * 13 = 71 characters and the newline; snprintf cuts
    // anything beyond the buffer.
    char line[160];
    std::snprintf(line, sizeof line, "%8s  %-9s %12s %12s %12s %12s\n", "Record", "Column",
                  heading(first, "metres").c_str(), heading(second, "metres").c_str(),
                  heading(first, "units").c_str(), heading(second, "units").c_str());
    out << line;
}

void writeValueLine(const ValueChange& change, std::ostream& out)
{
    const std::string name(valueColumnName(change.cell.column));
    char line[160];
    // Changes too small for three decimals still show in the unit columns.
    std::snprintf(line, sizeof line, "%8d  %-9s %12.3f %12.3f %12d %12d\n",
                  recordNumber(change.cell.record), name.c_str(),
                  change.before / double(fileUnitsPerMetre),
                  change.after / double(fileUnitsPerMetre), change.before, change.after);
    out << line;
}

std::string valuesAndRecords(std::size_t values, std::size_t records)
{
    return std::to_string(values) + (values == 1 ? " value" : " values") + " in " +
           std::to_string(records) + (records == 1 ? " record" : " records");
}

void writeChangeListing(std::span<const ValueChange> changes, std::ostream& out)
{
    if (changes.empty()) {
        out << "No value would change. Nothing was written.\n";
        return;
    }
    writeValueHeading("Old", "New", out);
    for (const auto& change : changes)
        writeValueLine(change, out);
    // Counts each change of record from one entry to the next, so the changes must be grouped by
    // record: records 1, 1, 2 count as 2, but 1, 2, 1 as 3. Testing `i == 0` first keeps `i - 1`
    // in range.
    std::size_t records = 0;
    for (std::size_t i = 0; i < changes.size(); ++i)
        records += i == 0 || changes[i].cell.record != changes[i - 1].cell.record;
    out << valuesAndRecords(changes.size(), records) << " would change. Nothing was written.\n";
}

} // namespace tarvel
