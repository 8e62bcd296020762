/*
 * Writes a batch of cell texts to the document as one undoable step, and words the names of such
 * steps. The step is given a callback into the grid, through which it can bring a cell into view.
 */
#include "cell_edits.h"

#include "core/qv_record.h"
#include "edit_cells_command.h"
#include "value_grid.h"

#include <QUndoStack>
#include <memory>

namespace tarvel {

CellEdits::CellEdits(QvDocumentModel& document, ValueGrid& grid, QObject* parent)
    : QObject(parent), m_document(document), m_grid(grid), m_stack(new QUndoStack(this))
{}

bool CellEdits::apply(std::vector<CellText> texts, const QString& name)
{
    auto step = std::make_unique<EditCellsCommand>(m_document, std::move(texts), name,
                                                   [this](GridCell cell) { showCell(cell); });
    // A batch that changes no cell is dropped here, so the stack gets no step without effect.
    if (!step->firstChangedCell())
        return false;
    // push() takes ownership and calls the step's redo() at once.
    m_stack->push(step.release());
    return true;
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
    if (texts.size() == 1) {
        const GridCell cell = texts.front().cell;
        // A lone header cell has no record number and gets the counted name, such as "Paste of 1
        // Cell".
        if (cell.row > 0)
            return QStringLiteral("%1 of Record %2, %3")
                .arg(kind)
                .arg(cell.row)
                .arg(QString::fromUtf8(gridColumnHeaders[std::size_t(cell.column)]));
    }
    return texts.size() == 1 ? QStringLiteral("%1 of 1 Cell").arg(kind)
                             : QStringLiteral("%1 of %2 Cells").arg(kind).arg(texts.size());
}

} // namespace tarvel
