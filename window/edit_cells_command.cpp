/*
 * Holds one set of cell contents and trades it with the document's at each undo or redo; the first
 * redo, run by QUndoStack::push, puts the new texts in.
 */
#include "edit_cells_command.h"

#include "qv_document_model.h"

namespace tarvel {

EditCellsCommand::EditCellsCommand(QvDocumentModel& document, std::span<const CellText> texts)
    : m_document(document)
{
    const QvDocument& held = document.document();
    m_other.reserve(texts.size());
    for (const auto& [cell, text] : texts) {
        CellContent content = held.content(cell);
        if (content.text != text && (!m_firstChanged || cell < *m_firstChanged))
            m_firstChanged = cell;
        content.text = text;
        m_other.push_back(std::move(content));
    }
}

void EditCellsCommand::swap()
{
    // The contents are read before setContents replaces them, in the order of m_other, and become
    // the other side of the next swap.
    std::vector<CellContent> held;
    held.reserve(m_other.size());
    for (const auto& content : m_other)
        held.push_back(m_document.document().content(content.cell));
    m_document.setContents(m_other);
    m_other = std::move(held);
}

} // namespace tarvel
