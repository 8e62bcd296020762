#include "qt_message_presenter.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace tarvel {
namespace {

// Standard buttons with the words of the answers, each with its mnemonic: the platform places
// them in its own order, and gives Cancel its own words and keys.
QMessageBox::StandardButton buttonOf(Answer answer)
{
    switch (answer) {
    case Answer::write:
        return QMessageBox::Save;
    case Answer::discard:
        return QMessageBox::Discard;
    case Answer::putBack:
        return QMessageBox::Yes;
    case Answer::keep:
        return QMessageBox::No;
    case Answer::cancel:
        break;
    }
    return QMessageBox::Cancel;
}

QString captionOf(Answer answer)
{
    switch (answer) {
    case Answer::write:
        return QStringLiteral("&Write");
    case Answer::discard:
        return QStringLiteral("&Discard");
    case Answer::putBack:
        return QStringLiteral("&Put Back");
    case Answer::keep:
        return QStringLiteral("&Keep As It Is");
    case Answer::cancel:
        break;
    }
    return {};
}

// A text dialog whose OK closes it only on a text its check takes; on any other the refusal
// shows over it, and the text stays, selected, for the user to type again.
class CheckedTextDialog final : public QInputDialog
{
public:
    CheckedTextDialog(QWidget* parent, const TextCheck& check)
        : QInputDialog(parent), m_check(check)
    {}

    void done(int result) override
    {
        if (result == Accepted) {
            if (const auto refusal = m_check(textValue())) {
                QMessageBox box(QMessageBox::Warning, refusal->title, refusal->text,
                                QMessageBox::Ok, this);
                box.exec();
                if (auto* typed = findChild<QLineEdit*>()) {
                    typed->selectAll();
                    typed->setFocus(Qt::OtherFocusReason);
                }
                return;
            }
        }
        QInputDialog::done(result);
    }

private:
    const TextCheck& m_check;
};

// Steps of the progress bar: finer than any bar is wide.
constexpr int progressSteps = 1000;
// A command that ends sooner shows no dialog.
constexpr int progressShownAfterMs = 500;

} // namespace

QtMessagePresenter::~QtMessagePresenter()
{
    endProgress();
}

void QtMessagePresenter::showMessage(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.exec();
}

void QtMessagePresenter::showInformation(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    box.exec();
}

Answer QtMessagePresenter::ask(QWidget* parent, const Question& question)
{
    QMessageBox box(QMessageBox::Question, question.title, question.text, QMessageBox::NoButton,
                    parent);
    for (const Answer answer : question.answers) {
        QPushButton* button = box.addButton(buttonOf(answer));
        if (const QString caption = captionOf(answer); !caption.isEmpty())
            button->setText(caption);
    }
    box.setDefaultButton(buttonOf(question.preferred));
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    for (const Answer answer : question.answers)
        if (box.clickedButton() == box.button(buttonOf(answer)))
            return answer;
    return Answer::cancel;
}

std::optional<QString> QtMessagePresenter::askText(QWidget* parent, const QString& title,
                                                   const QString& label, const TextCheck& check)
{
    CheckedTextDialog dialog(parent, check);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

void QtMessagePresenter::beginProgress(QWidget* parent, const QString& title, const QString& label)
{
    endProgress();
    m_progress = new QProgressDialog(label, QStringLiteral("Cancel"), 0, progressSteps, parent);
    m_progress->setWindowTitle(title);
    // The window stays as it is until the command ends; only Cancel can be pressed.
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->setMinimumDuration(progressShownAfterMs);
    m_progress->setAutoReset(false);
    m_progress->setAutoClose(false);
    m_progress->setValue(0);
}

bool QtMessagePresenter::showProgress(double done)
{
    if (!m_progress)
        return true;
    // While it shows, setting the value also handles the window's events, a press of Cancel too.
    m_progress->setValue(static_cast<int>(std::lround(std::clamp(done, 0.0, 1.0) * progressSteps)));
    return !m_progress->wasCanceled();
}

void QtMessagePresenter::endProgress()
{
    delete m_progress.data();
}

} // namespace tarvel
