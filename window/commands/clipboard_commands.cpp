#include "clipboard_commands.h"

#include "command_action.h"
#include "core/failures.h"
#include "core/qv_record.h"
#include "edit/block_text.h"
#include "edit/paste_plan.h"
#include "window/dialogs/message_presenter.h"
#include "window/grid_view/qv_document_model.h"
#include "window/grid_view/value_grid.h"
#include "window/undo/cell_edits.h"
#include "window/widgets/status_bar.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>

namespace tarvel {

ClipboardCommands::ClipboardCommands(const WindowParts& parts, WithoutSelection withoutSelection,
                                     QObject* parent)
    : QObject(parent), m_parts(parts), m_withoutSelection(withoutSelection)
{
    m_copy =
        makeCommand(parts.window, parts.messages, QStringLiteral("&Copy"),
                    QKeySequence::keyBindings(QKeySequence::Copy), [this] { copySelection(); });
    m_paste = makeCommand(parts.window, parts.messages, QStringLiteral("&Paste"),
                          QKeySequence::keyBindings(QKeySequence::Paste),
                          [this] { pasteAtCurrentCell(); });
}

void ClipboardCommands::copySelection()
{
    emit started();
    ValueGrid& grid = m_parts.grid;
    CellRange block = grid.selectedRange();
    const GridCell current = grid.currentCell();
    if (block.isEmpty() && m_withoutSelection == WithoutSelection::currentValueCell &&
        current.row > 0 && valueIndexOfColumn(current.column))
        block = {current.row, current.row, current.column, current.column};
    const int rows = std::max(0, block.endRow - block.startRow + 1);
    const int columns = std::max(0, block.endColumn - block.startColumn + 1);
    // What the cells show, exact values included, is what goes on the clipboard.
    const QvDocumentModel& shown = m_parts.document;
    const std::string text = blockText(rows, columns, [&](int row, int column) {
        return shown.shownText({block.startRow + row, block.startColumn + column});
    });
    // A new clipboard text replaces whatever the clipboard held, in every format.
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    // The cell a Paste right after starts at is one the user sees.
    if (!block.isEmpty()) {
        grid.setCurrentCell(block.endRow, block.endColumn);
        grid.scrollToCell(block.endRow, block.endColumn);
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
        m_parts.messages.showMessage(&m_parts.window, QString::fromStdString(plan.failure().title),
                                     QString::fromStdString(plan.failure().message));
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
