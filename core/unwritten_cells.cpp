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
    if (document.valuesUnlikeFile() == 0)
        return count;
    // Counted by the document, then the few edited cells among them taken off: they were
    // counted above, by their texts.
    count += document.valuesUnlikeFile();
    const auto inFile = document.valuesInFile();
    for (const auto& [cell, text] : document.edits())
        if (document.value(cell) != inFile[valuePosition(cell)])
            --count;
    return count;
}

} // namespace tarvel
