#include "change_listing.h"

#include "core/file_units.h"
#include "core/qv_record.h"

#include <cstdio>
#include <string>

namespace tarvel {
namespace {

constexpr int firstValueColumn = 2;

std::string changeLine(const ValueChange& change)
{
    const std::string header(gridColumnHeaders[static_cast<std::size_t>(change.column)]);
    char line[128];
    std::snprintf(line, sizeof line, "%8d  %-9s %12.3f %12.3f %12d %12d\n", change.record,
                  header.c_str(), change.before / double(fileUnitsPerMetre),
                  change.after / double(fileUnitsPerMetre), change.before, change.after);
    return line;
}

} // namespace

std::vector<ValueChange> valueChanges(std::span<const std::int32_t> before,
                                      std::span<const std::int32_t> after)
{
    std::vector<ValueChange> changes;
    for (std::size_t first = 0; first + valuesPerRecord <= before.size();
         first += valuesPerRecord) {
        for (int column = firstValueColumn; column < gridColumnCount; ++column) {
            const auto i = first + static_cast<std::size_t>(*valueIndexOfColumn(column));
            if (before[i] != after[i])
                changes.push_back(
                    {static_cast<int>(first / valuesPerRecord) + 1, column, before[i], after[i]});
        }
    }
    return changes;
}

void writeChangeListing(std::span<const ValueChange> changes, std::ostream& out)
{
    if (changes.empty()) {
        out << "No value would change. Nothing was written.\n";
        return;
    }
    char heading[128];
    std::snprintf(heading, sizeof heading, "%8s  %-9s %12s %12s %12s %12s\n", "Record", "Column",
                  "Old metres", "New metres", "Old units", "New units");
    out << heading;
    int records = 0;
    int lastRecord = 0;
    for (const auto& change : changes) {
        out << changeLine(change);
        if (change.record != lastRecord)
            ++records;
        lastRecord = change.record;
    }
    out << changes.size() << (changes.size() == 1 ? " value" : " values") << " in " << records
        << (records == 1 ? " record" : " records") << " would change. Nothing was written.\n";
}

} // namespace tarvel
