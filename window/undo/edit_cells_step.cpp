#include "edit_cells_step.h"

#include "window/grid_view/qv_document_model.h"

namespace tarvel {

EditCellsStep::EditCellsStep(QvDocumentModel& document, std::vector<CellText> texts,
                                   const QString& name, ShowCell showCell)
    : QUndoCommand(name), m_document(document), m_showCell(std::move(showCell))
{
    // Only a cell before the first changed one found so far can be the first.
    for (const auto& [cell, text] : texts)
        if ((!m_firstChanged || cell < *m_firstChanged) && document.document().text(cell) != text)
            m_firstChanged = cell;
    if (!m_firstChanged)
        return;
    // Doing the step leaves the values as they are.
    m_other.reserve(texts.size());
    for (auto& [cell, text] : texts)
        m_other.push_back({cell, std::move(text), std::nullopt});
}

void EditCellsStep::undo()
{
    swap();
    m_showCell(*m_firstChanged);
}

void EditCellsStep::redo()
{
    swap();
    if (std::exchange(m_made, true))
        m_showCell(*m_firstChanged);
}

void EditCellsStep::swap()
{
    auto held = m_document.document().contents(m_other);
    m_document.setContents(m_other);
    m_other = std::move(held);
}

} // namespace tarvel
