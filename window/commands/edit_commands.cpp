#include "edit_commands.h"

#include "command_table.h"
#include "window/undo/undo_keys.h"
#include "window/grid_view/qv_document_model.h"
#include "window/grid_view/value_grid.h"
#include "window/undo/cell_edits.h"
#include "window/widgets/status_bar.h"

#include <QAction>
#include <QUndoStack>

namespace tarvel {
namespace {

// An entry named after the step it takes; the list of shortcuts names it by its row's text.
void nameAfterSteps(QAction& action, const QString& verb, QUndoStack& stack,
                    void (QUndoStack::*named)(const QString&))
{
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
    });
    nameAfterSteps(*table.action(command::undo), QStringLiteral("&Undo"), stack,
                   &QUndoStack::undoTextChanged);
    nameAfterSteps(*table.action(command::redo), QStringLiteral("&Redo"), stack,
                   &QUndoStack::redoTextChanged);
}

void EditCommands::undo()
{
    QUndoStack& stack = m_parts.edits.stack();
    const QString step = stack.undoText();
    stack.undo();
    m_parts.status.tell(QStringLiteral("Undid ") + step);
}

void EditCommands::redo()
{
    QUndoStack& stack = m_parts.edits.stack();
    const QString step = stack.redoText();
    stack.redo();
    m_parts.status.tell(QStringLiteral("Redid ") + step);
}

void EditCommands::selectAll()
{
    const int records = m_parts.document.document().recordCount();
    m_parts.grid.selectCells({0, records - 1, 0, valueColumnCount - 1});
}

} // namespace tarvel
