#pragma once

// The message presenter of the programs: a warning or an information box with an OK button, a
// question box with a button for each answer, a text dialog that stays open until its text is
// taken or cancelled, and a progress dialog with a Cancel button that stops the command.

#include "message_presenter.h"

#include <QPointer>

class QProgressDialog;

namespace tarvel {

class QtMessagePresenter final : public MessagePresenter
{
public:
    ~QtMessagePresenter() override;

    void showMessage(QWidget* parent, const QString& title, const QString& text) override;
    void showInformation(QWidget* parent, const QString& title, const QString& text) override;
    Answer ask(QWidget* parent, const Question& question) override;
    std::optional<QString> askText(QWidget* parent, const QString& title, const QString& label,
                                   const TextCheck& check) override;

    void beginProgress(QWidget* parent, const QString& title, const QString& label) override;
    bool showProgress(double done) override;
    void endProgress() override;

private:
    // Owned here; a parent window that goes first takes it along.
    QPointer<QProgressDialog> m_progress;
};

} // namespace tarvel
