#include "shape_cells_step.h"

#include "window/grid_view/qv_document_model.h"

namespace tarvel {

ShapeCellsStep::ShapeCellsStep(QvDocumentModel& document, const ValueCellRange& cells,
                               std::vector<std::int32_t> values, ValueCell firstChanged,
                               const QString& name, ShowCell showCell)
    : QUndoCommand(name), m_document(document), m_firstChanged(firstChanged),
      m_showCell(std::move(showCell))
{
    // What the cells are to hold is made before the step is pushed, so that memory running out
    // leaves every cell as it was; the first exchange takes what they held.
    m_other = m_document.document().withValues(cells, std::move(values));
}

void ShapeCellsStep::undo()
{
    m_document.exchange(m_other);
    m_showCell(m_firstChanged);
}

void ShapeCellsStep::redo()
{
    m_document.exchange(m_other);
    // The first redo is the shaping itself, made where the user is.
    if (std::exchange(m_made, true))
        m_showCell(m_firstChanged);
}

} // namespace tarvel
