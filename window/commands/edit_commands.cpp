/*
 * Puts undo, redo, select-all and take-from-reference into the command table as rows whose
 * functions call back into this object. Undo and redo step the stack held by the shared window
 * parts, and that stack's text signals rename their two entries. Taking from the reference makes a
 * shaped result and hands it to applyShaped, which records the step and tells the status bar.
 */
#include "edit_commands.h"

#include "command_table.h"
#include "edit/shaping.h"
#include "plot_data/value_stood_for.h"
#include "shape_cells.h"
#include "window/dialogs/message_presenter.h"
#include "window/grid_view/qv_document_model.h"
#include "window/grid_view/value_grid.h"
#include "window/reference/shown_reference.h"
#include "window/undo/cell_edits.h"
#include "window/undo/undo_keys.h"
#include "window/widgets/status_bar.h"

#include <QAction>
#include <QUndoStack>

namespace tarvel {
namespace {

// An entry named after the step it takes; the list of shortcuts names it by its row's text.
void nameAfterSteps(QAction& action, const QString& verb, QUndoStack& stack,
                    void (QUndoStack::*named)(const QString&))
{
    // The action is the connection's context object, so the connection ends with it and the
    // captured reference is not used afterwards. An empty step leaves the bare verb; "Paste of 8
    // Cells" gives "&Undo Paste of 8 Cells".
    QObject::connect(&stack, named, &action, [&action, verb](const QString& step) {
        action.setText(step.isEmpty() ? verb : verb + QLatin1Char(' ') + step);
    });
}

} // namespace

EditCommands::EditCommands(const WindowParts& parts, CommandTable& table, QObject* parent)
    : QObject(parent), m_parts(parts)
{
    QUndoStack& stack = parts.edits.stack();
    table.add({
        {.id = command::undo,
         .text = QStringLiteral("&Undo"),
         .keys = undoKeys(),
         .menu = Menu::edit,
         .enabled = [&stack] { return stack.canUndo(); },
         .run = [this] { undo(); }},
        {.id = command::redo,
         .text = QStringLiteral("&Redo"),
         .keys = redoKeys(),
         .menu = Menu::edit,
         .enabled = [&stack] { return stack.canRedo(); },
         .run = [this] { redo(); }},
        {.id = command::selectAll,
         .text = QStringLiteral("Select &All"),
         .keys = QKeySequence::keyBindings(QKeySequence::SelectAll),
         .menu = Menu::edit,
         .section = 2,
         .run = [this] { selectAll(); }},
        {.id = command::takeFromReference,
         .text = QStringLiteral("Take from Re&ference"),
         .keys = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)},
         .menu = Menu::edit,
         .section = 4,
         .actsOnCells = true,
         .enabled =
             [this] {
                 return m_parts.reference.differences() && !m_parts.grid.selectedRange().isEmpty();
             },
         .run = [this] { takeFromReference(); }},
    });
    // The pointers are dereferenced unchecked, so the rows above have to be in the table before
    // this runs.
    nameAfterSteps(*table.action(command::undo), QStringLiteral("&Undo"), stack,
                   &QUndoStack::undoTextChanged);
    nameAfterSteps(*table.action(command::redo), QStringLiteral("&Redo"), stack,
                   &QUndoStack::redoTextChanged);
}

void EditCommands::undo()
{
    QUndoStack& stack = m_parts.edits.stack();
    // Read before the step: undo() moves the stack back, and undoText() would then name the step
    // before this one.
    const QString step = stack.undoText();
    stack.undo();
    m_parts.status.tell(QStringLiteral("Undid ") + step);
}

void EditCommands::redo()
{
    QUndoStack& stack = m_parts.edits.stack();
    // Read first for the same reason as in undo(): afterwards it would name the following step, or
    // none.
    const QString step = stack.redoText();
    stack.redo();
    m_parts.status.tell(QStringLiteral("Redid ") + step);
}

void EditCommands::selectAll()
{
    // Both ends of a cell range are inclusive, so 10 records are selected as 0 to 9.
    const int records = m_parts.document.document().recordCount();
    m_parts.grid.selectCells({0, records - 1, 0, valueColumnCount - 1});
}

void EditCommands::takeFromReference()
{
    const auto* reference = m_parts.reference.differences();
    if (!reference)
        return;
    ValueGrid& grid = m_parts.grid;
    // An open editor closes, writing nothing, before the cells under it change.
    grid.setFocus();
    const QString kind = QStringLiteral("Take from Reference");
    const ValueCellRange selection = grid.selectedRange();
    // Records count from zero: a reference of 10 records holds 0 to 9, and a selection ending at
    // 10 is refused whole.
    if (selection.lastRecord >= reference->recordCount()) {
        m_parts.messages.showMessage(
            &m_parts.window, kind,
            QStringLiteral("The reference holds %1; the selection reaches record %2. Nothing was "
                           "taken.")
                .arg(recordsText(reference->recordCount()))
                .arg(recordNumber(selection.lastRecord)));
        return;
    }
    // The values the cells stand for, as the marks compare them; without edits, the document's
    // own, not copied.
    const QvDocument& document = m_parts.document.document();
    // The span below may point into this vector, so it has to live until the values are taken.
    std::vector<std::int32_t> overEdits;
    if (document.editCount() > 0)
        overEdits = valuesOverEdits(document);
    const std::span<const std::int32_t> values =
        overEdits.empty() ? document.values() : std::span<const std::int32_t>(overEdits);
    // Goes to applyShaped rather than shapeCells, which would fetch the values through
    // storedValues() and refuse if that fails.
    applyShaped(m_parts, kind, takeValues(values, selection, reference->values()));
}

} // namespace tarvel
