#include "command_action.h"

#include "core/failures.h"
#include "window/dialogs/message_presenter.h"

#include <QAbstractButton>
#include <QAction>
#include <QWidget>
#include <new>

namespace tarvel {

void runCommand(QWidget& window, MessagePresenter& messages, const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::bad_alloc&) {
        const Failure failure = outOfMemory();
        messages.showMessage(&window, QString::fromStdString(failure.title),
                             QString::fromStdString(failure.message));
    }
}

QAction* makeCommand(QWidget& window, MessagePresenter& messages, const QString& text,
                     const QList<QKeySequence>& keys, std::function<void()> command)
{
    auto* action = new QAction(text, &window);
    action->setShortcuts(keys);
    QObject::connect(action, &QAction::triggered, &window,
                     [&window, &messages, command = std::move(command)] {
                         runCommand(window, messages, command);
                     });
    window.addAction(action);
    return action;
}

void bindButton(QAbstractButton& button, QAction& action)
{
    button.setEnabled(action.isEnabled());
    QObject::connect(&action, &QAction::enabledChanged, &button, &QAbstractButton::setEnabled);
    QObject::connect(&button, &QAbstractButton::clicked, &action, &QAction::trigger);
}

} // namespace tarvel
