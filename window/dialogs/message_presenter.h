#pragma once

// Shows the user what a command has to say, modally: a message with an OK button (a warning, or
// information the user asked for), a question
// with a button for each answer, a line of text the user types for a command, and the progress of a
// long command with a Cancel button. QMessageBox, QInputDialog and QProgressDialog in the programs,
// a recorder that answers from a script in the tests.

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace tarvel {

enum class Answer {
    write,
    discard,
    cancel,
    putBack,
    keep,
};

struct Question
{
    QString title;
    QString text;
    // One button each, in this order; closing the box without a button answers cancel.
    QList<Answer> answers;
    // The button that Enter presses.
    Answer preferred;
};

// Why a typed text is not taken, as a message box says it.
struct TextRefusal
{
    QString title;
    QString text;
};

// Reads a typed text: nothing when it is taken, else why not.
using TextCheck = std::function<std::optional<TextRefusal>(const QString&)>;

class MessagePresenter
{
public:
    virtual ~MessagePresenter() = default;

    virtual void showMessage(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void showInformation(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual Answer ask(QWidget* parent, const Question& question) = 0;
    // What the user typed after `label`, once `check` takes it, or nothing when they cancel. A
    // text it refuses shows the refusal, and the dialog stays open with the text selected.
    virtual std::optional<QString> askText(QWidget* parent, const QString& title,
                                           const QString& label, const TextCheck& check) = 0;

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
