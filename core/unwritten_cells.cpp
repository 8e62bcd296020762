#include "unwritten_cells.h"

#include "qv_document.h"

namespace tarvel {

std::size_t unwrittenCellCount(const QvDocument& document)
{
    // The values unlike the file's, but of the edited cells among them, which count by what
    // their edits stand for: all counted by the document as cells change.
    return document.valuesUnlikeFile() - document.editsOverValuesUnlikeFile() +
           document.unwrittenEdits();
}

} // namespace tarvel
