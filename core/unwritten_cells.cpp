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
    for (std::size_t position = 0; position < values.size(); ++position) {
        const GridCell cell{static_cast<int>(position / valuesPerRecord) + 1,
                            gridColumnOfValue[position % valuesPerRecord]};
        if (values[position] != inFile[position] && !document.edit(cell))
            ++count;
    }
    return count;
}

} // namespace tarvel
