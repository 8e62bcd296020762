#include "unwritten_cells.h"

#include "qv_document.h"
#include "qv_record.h"
#include "store_rule.h"

#include <set>

namespace tarvel {
namespace {

std::size_t valuePosition(GridCell cell, int valueIndex)
{
    return static_cast<std::size_t>(cell.row - 1) * valuesPerRecord +
           static_cast<std::size_t>(valueIndex);
}

} // namespace

std::size_t unwrittenCellCount(const QvDocument& document)
{
    std::vector<std::int32_t> room;
    const auto inFile = document.valuesInFile(room);
    const auto values = document.values();
    std::size_t count = 0;
    std::set<std::size_t> edited;
    for (const auto& [cell, text] : document.edits()) {
        const auto valueIndex = valueIndexOfColumn(cell.column);
        if (cell.row == 0 || !valueIndex)
            continue;
        const std::size_t position = valuePosition(cell, *valueIndex);
        const auto stored = storedFileUnits(text);
        if (!stored || *stored != inFile[position])
            ++count;
        if (!room.empty())
            edited.insert(position);
    }
    // Only where an undo gave cells back values that a write-back had replaced do the values
    // themselves differ from the file's.
    if (!room.empty())
        for (std::size_t position = 0; position < values.size(); ++position)
            if (values[position] != inFile[position] && !edited.contains(position))
                ++count;
    return count;
}

} // namespace tarvel
