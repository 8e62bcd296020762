/*
 * Puts messages and questions to the user in modal message boxes. A question's answers go through
 * one mapping to a standard button and another to a caption; once the box closes, the button
 * clicked is traced back to its answer through the same button mapping.
 */
#include "qt_message_presenter.h"

#include <QMessageBox>
#include <QPushButton>

namespace tarvel {
namespace {

// Standard buttons with the words of the answers: the platform places them in its own order.
QMessageBox::StandardButton buttonOf(Answer answer)
{
    switch (answer) {
    case Answer::write:
        return QMessageBox::Save;
    case Answer::discard:
        return QMessageBox::Discard;
    case Answer::cancel:
        break;
    }
    // Answer::cancel leaves the switch to get here, and so would a value outside the three cases.
    return QMessageBox::Cancel;
}

QString captionOf(Answer answer)
{
    switch (answer) {
    case Answer::write:
        return QStringLiteral("Write");
    case Answer::discard:
        return QStringLiteral("Discard");
    case Answer::cancel:
        break;
    }
    return QStringLiteral("Cancel");
}

} // namespace

void QtMessagePresenter::showMessage(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.exec();
}

Answer QtMessagePresenter::ask(QWidget* parent, const Question& question)
{
    QMessageBox box(QMessageBox::Question, question.title, question.text, QMessageBox::NoButton,
                    parent);
    for (const Answer answer : question.answers)
        box.addButton(buttonOf(answer))->setText(captionOf(answer));
    box.setDefaultButton(buttonOf(question.preferred));
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    // Each answer has a standard button of its own, so at most one of those offered matches the
    // click.
    for (const Answer answer : question.answers)
        if (box.clickedButton() == box.button(buttonOf(answer)))
            return answer;
    // A box closed without a click on an offered button counts as cancelled.
    return Answer::cancel;
}

} // namespace tarvel
