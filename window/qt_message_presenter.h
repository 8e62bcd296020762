#pragma once

// The message presenter of the programs: a warning box with an OK button, and a question box
// with a button for each answer.

#include "message_presenter.h"

namespace tarvel {

class QtMessagePresenter final : public MessagePresenter
{
public:
    void showMessage(QWidget* parent, const QString& title, const QString& text) override;
    Answer ask(QWidget* parent, const Question& question) override;
};

} // namespace tarvel
