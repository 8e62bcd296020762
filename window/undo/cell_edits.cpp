/*
 * Turns edits of the cells into steps of one undo stack. Texts and shaped values become a step
 * that is pushed only if it changes a cell, and the push itself runs redo, which puts the new
 * values into the document. A gesture's step is pushed first and given its values afterwards, so
 * its first redo changes nothing.
 */
#include "cell_edits.h"

#include "core/qv_record.h"
#include "edit/shaping.h"
#include "edit_cells_step.h"
#include "gesture_step.h"
#include "shape_cells_step.h"
#include "window/grid_view/qv_document_model.h"
#include "window/grid_view/value_grid.h"

#include <QUndoStack>
#include <memory>

namespace tarvel {

CellEdits::CellEdits(QvDocumentModel& document, ValueGrid& grid, QObject* parent)
    : QObject(parent), m_document(document), m_grid(grid), m_stack(new QUndoStack(this))
{}

bool CellEdits::apply(std::vector<CellText> texts, const QString& name)
{
    // The constructor already compares the texts with the document, so the test below runs before
    // any cell changes.
    auto step = std::make_unique<EditCellsStep>(m_document, std::move(texts), name,
                                                [this](GridCell cell) { showCell(cell); });
    if (!step->firstChangedCell())
        return false;
    push(std::move(step));
    return true;
}

bool CellEdits::applyValues(ShapedCells shaped, const QString& name)
{
    if (shaped.changedCount == 0)
        return false;
    push(std::make_unique<ShapeCellsStep>(m_document, shaped.cells, std::move(shaped.values),
                                          shaped.firstChanged, name,
                                          [this](ValueCell cell) { showCell(gridCellOf(cell)); }));
    return true;
}

GestureStep& CellEdits::pushGesture(int column, const QString& name, ValueCell shown)
{
    auto step = std::make_unique<GestureStep>(
        m_document, column, name, shown, [this](ValueCell cell) { showCell(gridCellOf(cell)); });
    // Taken before the move empties the pointer; it is good only while the stack keeps the step.
    GestureStep& pushed = *step;
    push(std::move(step));
    return pushed;
}

void CellEdits::renameGesture(GestureStep& step, const QString& name)
{
    if (step.text() == name)
        return;
    step.setText(name);
    // The stack tells of its top step's name as its index moves only.
    emit m_stack->undoTextChanged(m_stack->undoText());
}

void CellEdits::dropGesture(GestureStep& step)
{
    // The mark must come before the undo, which reads it and makes the step obsolete; the stack
    // then deletes it, so `step` must not be used afterwards.
    step.dropOnUndo();
    m_stack->undo();
}

void CellEdits::push(std::unique_ptr<QUndoCommand> step)
{
    // The stack does the step before it takes it: a step whose doing ran out of memory, and so
    // changed no cell, is still ours to delete.
    m_stack->push(step.get());
    // The stack owns the step now; keeping it here would delete it twice.
    step.release();
}

void CellEdits::showCell(GridCell cell)
{
    m_grid.setCurrentCell(cell.row, cell.column);
    // The header row is always in view.
    if (cell.row > 0)
        m_grid.scrollToCell(cell.row, cell.column);
}

QString stepName(const QString& kind, std::span<const CellText> texts)
{
    // front() of an empty list is undefined, hence the default cell, which is not read for a count
    // of 0.
    return stepName(kind, texts.size(), texts.empty() ? GridCell{} : texts.front().cell);
}

QString stepName(const QString& kind, std::size_t cells, GridCell first)
{
    // One header cell falls through to the plain count, "Edit of 1 Cell".
    if (cells == 1) {
        const GridCell cell = first;
        if (cell.row > 0)
            return QStringLiteral("%1 of Record %2, %3")
                .arg(kind)
                .arg(recordNumber(recordOfGridRow(cell.row)))
                .arg(QString::fromUtf8(gridColumnHeaders[std::size_t(cell.column)]));
    }
    return cells == 1 ? QStringLiteral("%1 of 1 Cell").arg(kind)
                      : QStringLiteral("%1 of %2 Cells").arg(kind).arg(cells);
}

} // namespace tarvel
