#include "edit_cells_step.h"

#include "window/grid_view/qv_document_model.h"

namespace tarvel {

EditCellsStep::EditCellsStep(QvDocumentModel& document, std::vector<CellText> texts,
                             const QString& name, ShowCell showCell)
    : QUndoCommand(name), m_document(document), m_showCell(std::move(showCell))
{
    // Only a cell before the first changed one found so far can be the first.
    for (const auto& [cell, text] : texts)
        if ((!m_firstChanged || cell < *m_firstChanged) && !document.shows(cell, text))
            m_firstChanged = cell;
    if (!m_firstChanged)
        return;
    // What the cells are to hold is made before the step is pushed, so that memory running out
    // leaves every cell as it was; the first exchange takes what they held.
    std::vector<ValueText> valueTexts;
    valueTexts.reserve(texts.size());
    for (auto& [cell, text] : texts) {
        if (const auto valueCell = valueCellOf(cell))
            valueTexts.push_back({*valueCell, std::move(text)});
        else
            m_otherFixed.push_back({cell, std::move(text)});
    }
    m_otherValues = document.document().withTexts(std::move(valueTexts));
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
    auto heldFixed = m_document.fixedTexts(m_otherFixed);
    m_document.exchange(m_otherValues, m_otherFixed);
    m_otherFixed = std::move(heldFixed);
}

} // namespace tarvel
