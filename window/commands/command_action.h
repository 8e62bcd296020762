#pragma once

// A command as the window offers it: one QAction, whose text carries its mnemonic, with its
// shortcuts, added to the window so that they work wherever the focus is in it. A button, a menu
// entry, a shortcut and a popup all trigger the same action; the action's enabled state is the
// command's, and a button bound to it follows it.

#include <QKeySequence>
#include <QList>
#include <functional>

class QAbstractButton;
class QAction;
class QWidget;

namespace tarvel {

class MessagePresenter;

// Runs a command. Memory that runs out on the way ends it with a message, not the program; a
// command takes what it needs before it changes anything.
void runCommand(QWidget& window, MessagePresenter& messages, const std::function<void()>& command);

// An action of `window` that runs `command` as runCommand does.
QAction* makeCommand(QWidget& window, MessagePresenter& messages, const QString& text,
                     const QList<QKeySequence>& keys, std::function<void()> command);

// The button triggers the action and is enabled exactly when the action is.
void bindButton(QAbstractButton& button, QAction& action);

} // namespace tarvel
