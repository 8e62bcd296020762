#pragma once

// A one-line text box as both programs use it: it takes a text of any length, and while it has
// the focus the keys of undo and redo edit its own text, not the cells.

#include <QLineEdit>

namespace tarvel {

class TextBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit TextBox(QWidget* parent);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace tarvel
