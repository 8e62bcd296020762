#pragma once

// Shows the user what a command has to say, modally: a message with an OK button, and the
// progress of a long command with a Cancel button. QMessageBox and QProgressDialog in the
// programs, a recorder in the tests.

#include <QString>

class QWidget;

namespace tarvel {

class MessagePresenter
{
public:
    virtual ~MessagePresenter() = default;

    virtual void showMessage(QWidget* parent, const QString& title, const QString& text) = 0;

    // A long command begins, reports how much of it is done (from 0 to 1), and ends. Its
    // progress shows once it has run for half a second; showProgress returns false once the
    // user has cancelled. A presenter that shows no progress is never cancelled.
    virtual void beginProgress(QWidget* /*parent*/, const QString& /*title*/,
                               const QString& /*label*/)
    {}
    virtual bool showProgress(double /*done*/) { return true; }
    virtual void endProgress() {}
};

} // namespace tarvel
