#include "unwritten_cells.h"

#include "qv_document.h"
#include "qv_record.h"

namespace tarvel {

std::size_t unwrittenCellCount(const QvDocument& document)
{
    std::size_t count = 0;
    for (const auto& [cell, text] : document.edits())
        if (document.isUnwritten(cell))
            ++count;
    // Values given to cells since the file was read or written; the values are the file's own
    // everywhere else, and then no value needs a look.
    const auto values = document.values();
    const auto inFile = document.valuesInFile();
    if (inFile.data() == values.data())
        return count;
    // Counted by position, then the few edited cells among them taken off: they were counted
    // above, by their texts.
    for (std::size_t position = 0; position < values.size(); ++position)
        count += values[position] != inFile[position];
    for (const auto& [cell, text] : document.edits())
        if (isValueCell(cell) &&
            document.value(cell) !=
                inFile[static_cast<std::size_t>(cell.row - 1) * valuesPerRecord +
                       static_cast<std::size_t>(*valueIndexOfColumn(cell.column))])
            --count;
    return count;
}

} // namespace tarvel
