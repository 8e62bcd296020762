#pragma once

// One step of undo that gives value cells exact values in file units, as shaping does: it holds
// the values and the few text edits the cells of its rectangle hold on the other side of the
// step, not a text per cell, so that a step over a million records costs their values and no
// more. Undone or redone, it makes the first cell it changes current, as every edit's step does.

#include "core/qv_document.h"

#include <QUndoCommand>
#include <cstdint>
#include <functional>
#include <vector>

namespace tarvel {

class QvDocumentModel;

class ShapeCellsStep final : public QUndoCommand
{
public:
    using ShowCell = std::function<void(ValueCell)>;

    // `values` are the new values of the value cells of `cells`, record by record, and
    // `firstChanged` the first cell whose value they change.
    ShapeCellsStep(QvDocumentModel& document, const ValueCellRange& cells,
                   std::vector<std::int32_t> values, ValueCell firstChanged, const QString& name,
                   ShowCell showCell);

    void undo() override;
    void redo() override;

private:
    QvDocumentModel& m_document;
    // What the rectangle holds on the other side of the step: before the first redo, the values
    // the step gives.
    HeldValueCells m_other;
    ValueCell m_firstChanged;
    ShowCell m_showCell;
    bool m_made = false;
};

} // namespace tarvel
