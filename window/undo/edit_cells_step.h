#pragma once

// One step of undo: the cell texts that one commit of the cell editor, one Enter of the entry
// panel or one Paste gave, under the name the menu shows ("Paste of 8 Cells"). It holds what the
// cells hold on the other side of the step, values in file units included, so that undo and redo
// give every cell back exactly what it held, even after a write-back has replaced the values it
// was read with. A Paste's value cells are held as the block they are: the rectangle's values
// and its edits, a string only for a text that is no plain whole metres. Undone or redone, it
// shows its first changed cell.

#include "core/qv_document.h"
#include "edit/grid_cell.h"

#include <QUndoCommand>
#include <functional>
#include <optional>
#include <vector>

namespace tarvel {

class QvDocumentModel;

class EditCellsStep final : public QUndoCommand
{
public:
    using ShowCell = std::function<void(GridCell)>;

    // Takes the texts over: a long text is not copied.
    EditCellsStep(QvDocumentModel& document, std::vector<CellText> texts, const QString& name,
                  ShowCell showCell);

    // The first cell, row by row, whose text the step changes; nothing when it changes none.
    std::optional<GridCell> firstChangedCell() const { return m_firstChanged; }

    void undo() override;
    void redo() override;

private:
    void swap();

    QvDocumentModel& m_document;
    // Value cells and fixed cells apart: the document holds the one, the grid's model the other.
    HeldValueCells m_otherValues;
    std::vector<CellText> m_otherFixed;
    std::optional<GridCell> m_firstChanged;
    ShowCell m_showCell;
    // The first redo is the edit itself, made where the user is.
    bool m_made = false;
};

} // namespace tarvel
