#pragma once

// One step of undo that gives value cells exact values in file units, as shaping does: it holds
// the values and the few text edits the cells of its rectangle held on the other side of the
// step, not a text per cell, so that a step over a million records costs their values and no
// more. Undone or redone, it shows the rectangle's first cell.

#include "core/qv_document.h"

#include <QUndoCommand>
#include <functional>
#include <vector>

namespace tarvel {

class QvDocumentModel;

class ShapeCellsCommand final : public QUndoCommand
{
public:
    using ShowCell = std::function<void(GridCell)>;

    // `values` are the cells of `cells` that change, and their new values.
    ShapeCellsCommand(QvDocumentModel& document, const CellRange& cells,
                      std::vector<CellValue> values, const QString& name, ShowCell showCell);

    void undo() override;
    void redo() override;

private:
    QvDocumentModel& m_document;
    // Until the first redo: the values the step gives.
    std::vector<CellValue> m_values;
    // After it: what the rectangle holds on the other side of the step.
    HeldValueCells m_other;
    ShowCell m_showCell;
    bool m_made = false;
};

} // namespace tarvel
