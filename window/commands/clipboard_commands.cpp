#include "clipboard_commands.h"

#include "command_table.h"
#include "core/failures.h"
#include "core/qv_record.h"
#include "edit/block_text.h"
#include "edit/paste_plan.h"
#include "window/dialogs/show_failure.h"
#include "window/grid_view/qv_document_model.h"
#include "window/grid_view/value_grid.h"
#include "window/undo/cell_edits.h"
#include "window/widgets/status_bar.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>

namespace tarvel {

ClipboardCommands::ClipboardCommands(const WindowParts& parts, CommandTable& table,
                                     WithoutSelection withoutSelection, QObject* parent)
    : QObject(parent), m_parts(parts), m_withoutSelection(withoutSelection)
{
    // Always enabled: the popup's buttons are, and an empty Copy or a refused Paste says so.
    table.add({
        {.id = command::copy,
         .text = QStringLiteral("&Copy"),
         .keys = QKeySequence::keyBindings(QKeySequence::Copy),
         .menu = Menu::edit,
         .section = 1,
         .actsOnCells = true,
         .run = [this] { copySelection(); }},
        {.id = command::paste,
         .text = QStringLiteral("&Paste"),
         .keys = QKeySequence::keyBindings(QKeySequence::Paste),
         .menu = Menu::edit,
         .section = 1,
         .actsOnCells = true,
         .run = [this] { pasteAtCurrentCell(); }},
    });
}

void ClipboardCommands::copySelection()
{
    emit started();
    ValueGrid& grid = m_parts.grid;
    ValueCellRange block = grid.selectedRange();
    const auto current = valueCellOf(grid.currentCell());
    if (block.isEmpty() && m_withoutSelection == WithoutSelection::currentValueCell && current)
        block = {current->record, current->record, current->column, current->column};
    const int rows = std::max(0, block.lastRecord - block.firstRecord + 1);
    const int columns = std::max(0, block.lastColumn - block.firstColumn + 1);
    // What the cells show, exact values included, is what goes on the clipboard.
    const QvDocumentModel& shown = m_parts.document;
    const std::string text = blockText(rows, columns, [&](int row, int column) {
        return shown.shownValueText({block.firstRecord + row, block.firstColumn + column});
    });
    // A new clipboard text replaces whatever the clipboard held, in every format.
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    // The cell a Paste right after starts at is one the user sees.
    if (!block.isEmpty()) {
        const GridCell last = gridCellOf({block.lastRecord, block.lastColumn});
        grid.setCurrentCell(last.row, last.column);
        grid.scrollToCell(last.row, last.column);
    }
    m_parts.status.tell(QStringLiteral("Copied %1").arg(cellsText(std::size_t(rows * columns))));
}

void ClipboardCommands::pasteAtCurrentCell()
{
    emit started();
    ValueGrid& grid = m_parts.grid;
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    auto plan = planPaste(text, grid.currentCell(), {grid.rowCount(), grid.columnCount()});
    if (!plan) {
        showFailure(m_parts.messages, &m_parts.window, plan.failure());
        return;
    }
    PastePlan planned = std::move(plan).value();
    const std::size_t written = planned.writes.size();
    const QString name = stepName(QStringLiteral("Paste"), planned.writes);
    m_parts.edits.apply(std::move(planned.writes), name);
    grid.setCurrentCell(planned.current.row, planned.current.column);
    // The next key lands on the cell the paste left current: the user sees it.
    if (planned.current.row > 0)
        grid.scrollToCell(planned.current.row, planned.current.column);
    m_parts.status.tell(QStringLiteral("Pasted %1").arg(cellsText(written)));
}

} // namespace tarvel
