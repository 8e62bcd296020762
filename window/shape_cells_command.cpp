#include "shape_cells_command.h"

#include "qv_document_model.h"

namespace tarvel {

ShapeCellsCommand::ShapeCellsCommand(QvDocumentModel& document, const CellRange& cells,
                                     std::vector<CellValue> values, const QString& name,
                                     ShowCell showCell)
    : QUndoCommand(name), m_document(document), m_values(std::move(values)),
      m_showCell(std::move(showCell))
{
    // What the cells hold now is taken before the step is pushed, so that memory running out
    // leaves every cell as it was.
    m_other = m_document.document().held(cells);
}

void ShapeCellsCommand::undo()
{
    m_document.exchange(m_other);
    m_showCell({m_other.cells.startRow, m_other.cells.startColumn});
}

void ShapeCellsCommand::redo()
{
    if (!std::exchange(m_made, true)) {
        // The first redo is the shaping itself, made where the user is. The cells held before
        // stay held; the values given are no longer needed.
        m_document.setValues(m_values);
        m_values = {};
        return;
    }
    m_document.exchange(m_other);
    m_showCell({m_other.cells.startRow, m_other.cells.startColumn});
}

} // namespace tarvel
