#include "clipboard_commands.h"

#include "command_action.h"
#include "core/failures.h"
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
    ValueCellRange block = grid.selectedRange();
    const auto current = valueCellOf(grid.currentCell());
    if (block.isEmpty() && m_withoutSelection == WithoutSelection::currentValueCell && current)
        block = {current->record, current->record, current->column, current->column};
    const int rows = std::max(0, block.lastRecord - block.firstRecord + 1);
    const int columns = std::max(0, block.lastColumn - block.firstColumn + 1);
    const QvDocument& document = m_parts.document.document();
    const std::string text = blockText(rows, columns, [&](int row, int column) {
        return document.text({block.firstRecord + row, block.firstColumn + column});
    });
    // A new clipboard text replaces whatever the clipboard held, in every format.
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    if (!block.isEmpty())
        grid.setCurrentCell(gridRowOf(block.lastRecord), gridColumnOf(block.lastColumn));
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
    m_parts.status.tell(QStringLiteral("Pasted %1").arg(cellsText(written)));
}

} // namespace tarvel
