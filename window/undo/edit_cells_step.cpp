#include "edit_cells_step.h"

#include "window/grid_view/qv_document_model.h"

namespace tarvel {

EditCellsStep::EditCellsStep(QvDocumentModel& document, std::vector<CellText> texts,
                             const QString& name, ShowCell showCell)
    : QUndoCommand(name), m_document(document), m_showCell(std::move(showCell))
{
    // Only a cell before the first changed one found so far can be the first.
    for (const auto& [cell, text] : texts)
        if ((!m_firstChanged || cell < *m_firstChanged) && document.text(cell) != text)
            m_firstChanged = cell;
    if (!m_firstChanged)
        return;
    // Doing the step leaves the values as they are.
    m_otherValues.reserve(texts.size());
    for (auto& [cell, text] : texts) {
        if (const auto valueCell = valueCellOf(cell))
            m_otherValues.push_back({*valueCell, std::move(text), std::nullopt});
        else
            m_otherFixed.push_back({cell, std::move(text)});
    }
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
    auto heldValues = m_document.document().contents(m_otherValues);
    auto heldFixed = m_document.fixedTexts(m_otherFixed);
    m_document.setContents(m_otherValues, m_otherFixed);
    m_otherValues = std::move(heldValues);
    m_otherFixed = std::move(heldFixed);
}

} // namespace tarvel
