#pragma once

// A refusal or a failure of a command, shown as a message with its own title.

class QWidget;

namespace tarvel {

class MessagePresenter;
struct Failure;

void showFailure(MessagePresenter& messages, QWidget* parent, const Failure& failure);

} // namespace tarvel
