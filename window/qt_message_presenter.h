#pragma once

// The message presenter of the programs: a warning box with an OK button.

#include "message_presenter.h"

namespace tarvel {

class QtMessagePresenter final : public MessagePresenter
{
public:
    void showMessage(QWidget* parent, const QString& title, const QString& text) override;
};

} // namespace tarvel
