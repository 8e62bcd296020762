#pragma once

// How a command runs and how a button offers it. A button, a menu entry, a shortcut and a popup
// all trigger the same action; the action's enabled state is the command's, and a button bound
// to it follows it.

#include <functional>

class QAbstractButton;
class QAction;
class QWidget;

namespace tarvel {

class MessagePresenter;

// Runs a command. Memory that runs out on the way ends it with a message, not the program; a
// command takes what it needs before it changes anything.
void runCommand(QWidget& window, MessagePresenter& messages, const std::function<void()>& command);

// The button triggers the action and is enabled exactly when the action is.
void bindButton(QAbstractButton& button, QAction& action);

} // namespace tarvel
