#include "edit_commands.h"

#include "command_action.h"
#include "undo_keys.h"
#include "window/grid_view/qv_document_model.h"
#include "window/grid_view/value_grid.h"
#include "window/undo/cell_edits.h"
#include "window/widgets/status_bar.h"

#include <QAction>
#include <QUndoStack>

namespace tarvel {
namespace {

// An entry named after the step it takes, and enabled while there is one.
void followSteps(QAction& action, const QString& verb, QUndoStack& stack,
                 void (QUndoStack::*available)(bool), void (QUndoStack::*named)(const QString&))
{
    action.setEnabled(false);
    action.setIconText(QString(verb).remove(QLatin1Char('&')));
    QObject::connect(&stack, available, &action, &QAction::setEnabled);
    QObject::connect(&stack, named, &action, [&action, verb](const QString& step) {
        action.setText(step.isEmpty() ? verb : verb + QLatin1Char(' ') + step);
    });
}

} // namespace

EditCommands::EditCommands(const WindowParts& parts, QObject* parent)
    : QObject(parent), m_parts(parts)
{
    QUndoStack& stack = parts.edits.stack();
    m_undo = makeCommand(parts.window, parts.messages, QStringLiteral("&Undo"), undoKeys(),
                         [this, &stack] {
                             const QString step = stack.undoText();
                             stack.undo();
                             m_parts.status.tell(QStringLiteral("Undid ") + step);
                         });
    m_redo = makeCommand(parts.window, parts.messages, QStringLiteral("&Redo"), redoKeys(),
                         [this, &stack] {
                             const QString step = stack.redoText();
                             stack.redo();
                             m_parts.status.tell(QStringLiteral("Redid ") + step);
                         });
    followSteps(*m_undo, QStringLiteral("&Undo"), stack, &QUndoStack::canUndoChanged,
                &QUndoStack::undoTextChanged);
    followSteps(*m_redo, QStringLiteral("&Redo"), stack, &QUndoStack::canRedoChanged,
                &QUndoStack::redoTextChanged);
    m_selectAll =
        makeCommand(parts.window, parts.messages, QStringLiteral("Select &All"),
                    QKeySequence::keyBindings(QKeySequence::SelectAll), [this] {
                        const int records = m_parts.document.document().recordCount();
                        m_parts.grid.selectCells({0, records - 1, 0, valueColumnCount - 1});
                    });
}

} // namespace tarvel
