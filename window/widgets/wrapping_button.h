#pragma once

// A push button whose caption wraps onto further lines when one line is too narrow for it.

#include <QPushButton>

namespace tarvel {

class WrappingButton final : public QPushButton
{
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tarvel
