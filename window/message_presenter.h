#pragma once

// Shows the user a modal message with an OK button, or asks a question with a button for each
// answer: QMessageBox in the programs, a recorder that answers from a script in the tests.

#include <QList>
#include <QString>

class QWidget;

namespace tarvel {

enum class Answer {
    write,
    discard,
    cancel,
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

class MessagePresenter
{
public:
    virtual ~MessagePresenter() = default;

    virtual void showMessage(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual Answer ask(QWidget* parent, const Question& question) = 0;
};

} // namespace tarvel
