/*
 * Runs a command with a guard against exhausted memory, and ties a button to an action. Other
 * exceptions pass through to the caller.
 */
#include "command_action.h"

#include "core/failures.h"
#include "window/dialogs/show_failure.h"

#include <QAbstractButton>
#include <QAction>
#include <new>

namespace tarvel {

void runCommand(QWidget& window, MessagePresenter& messages, const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::bad_alloc&) {
        showFailure(messages, &window, outOfMemory());
    }
}

void bindButton(QAbstractButton& button, QAction& action)
{
    // enabledChanged tells only of later changes, so the present state is copied first.
    button.setEnabled(action.isEnabled());
    QObject::connect(&action, &QAction::enabledChanged, &button, &QAbstractButton::setEnabled);
    QObject::connect(&button, &QAbstractButton::clicked, &action, &QAction::trigger);
}

} // namespace tarvel
