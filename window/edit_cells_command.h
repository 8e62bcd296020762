#pragma once

// One step of undo: the cell texts that one commit of the cell editor, one Enter of the entry
// panel or one Paste gave. It holds what the cells hold on the other side of the step, values in
// file units included, so that undo and redo give every cell back exactly what it held, even
// after a write-back has replaced the values it was read with.

#include "core/qv_document.h"

#include <QUndoCommand>
#include <optional>
#include <span>
#include <vector>

namespace tarvel {

class QvDocumentModel;

class EditCellsCommand final : public QUndoCommand
{
public:
    EditCellsCommand(QvDocumentModel& document, std::span<const CellText> texts);

    // The first cell, row by row, whose text the step changes; nothing when it changes none.
    std::optional<GridCell> firstChangedCell() const { return m_firstChanged; }

    void undo() override { swap(); }
    void redo() override { swap(); }

private:
    void swap();

    QvDocumentModel& m_document;
    std::vector<CellContent> m_other;
    std::optional<GridCell> m_firstChanged;
};

} // namespace tarvel
