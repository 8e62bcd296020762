#pragma once

// Shows the user a modal message with an OK button: QMessageBox in the programs, a recorder in
// the tests.

#include <QString>

class QWidget;

namespace tarvel {

class MessagePresenter
{
public:
    virtual ~MessagePresenter() = default;

    virtual void showMessage(QWidget* parent, const QString& title, const QString& text) = 0;
};

} // namespace tarvel
