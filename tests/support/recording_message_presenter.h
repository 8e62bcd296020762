#pragma once

// Keeps the messages a window shows instead of showing them, answers its questions from a script
// the test wrote beforehand, keeping each question, and keeps the progress it reports; a test
// may have the user cancel a progress at one of its reports.

#include "window/dialogs/message_presenter.h"

#include <QList>
#include <deque>
#include <gtest/gtest.h>

namespace tarvel::test {

class RecordingMessagePresenter final : public MessagePresenter
{
public:
    struct Message
    {
        QString title;
        QString text;
        // Information the user asked for, not a warning.
        bool information = false;
    };

    struct Progress
    {
        QString title;
        QString label;
        QList<double> reports;
        bool ended = false;
    };

    void showMessage(QWidget*, const QString& title, const QString& text) override
    {
        m_messages.append({title, text});
    }

    void showInformation(QWidget*, const QString& title, const QString& text) override
    {
        m_messages.append({title, text, true});
    }

    Answer ask(QWidget*, const Question& question) override
    {
        m_questions.append(question);
        if (m_answers.empty()) {
            ADD_FAILURE() << "an unexpected question: " << question.text.toStdString();
            return Answer::cancel;
        }
        const Answer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

    // The next question gets this answer.
    void answer(Answer answer) { m_answers.push_back(answer); }

    // As the programs' dialog does, a refused text shows its refusal and the dialog takes the
    // next text typed.
    std::optional<QString> askText(QWidget*, const QString& title, const QString& label,
                                   const TextCheck& check) override
    {
        m_textsAskedFor.append(title);
        m_labels.append(label);
        while (true) {
            if (m_typed.empty()) {
                ADD_FAILURE() << "an unexpected dialog: " << title.toStdString();
                return std::nullopt;
            }
            const QString typed = m_typed.front();
            m_typed.pop_front();
            if (typed.isNull())
                return std::nullopt;
            const auto refusal = check(typed);
            if (!refusal)
                return typed;
            m_messages.append({refusal->title, refusal->text});
        }
    }

    // The next dialog that asks for a text gets this one typed, or is cancelled.
    void type(const QString& text) { m_typed.push_back(text.isNull() ? QStringLiteral("") : text); }
    void cancelTyping() { m_typed.push_back(QString()); }
    // The titles of the dialogs that asked for a text.
    const QList<QString>& textsAskedFor() const { return m_textsAskedFor; }
    // What those dialogs said they ask for.
    const QList<QString>& labels() const { return m_labels; }

    void beginProgress(QWidget*, const QString& title, const QString& label) override
    {
        m_progress.append({title, label, {}, false});
    }
    bool showProgress(double done) override
    {
        m_progress.last().reports.append(done);
        return m_progress.last().reports.size() != m_cancelAt;
    }
    void endProgress() override { m_progress.last().ended = true; }

    const QList<Message>& messages() const { return m_messages; }
    const QList<Question>& questions() const { return m_questions; }
    const QList<Progress>& progress() const { return m_progress; }
    bool scriptDone() const { return m_answers.empty() && m_typed.empty(); }
    void clear()
    {
        m_messages.clear();
        m_questions.clear();
    }

    // The user cancels at the `report`th report of every progress from now on (from 1); 0 for
    // never.
    void cancelProgressAt(int report) { m_cancelAt = report; }

private:
    QList<Message> m_messages;
    QList<Question> m_questions;
    std::deque<Answer> m_answers;
    std::deque<QString> m_typed; // a null text for a cancel
    QList<QString> m_textsAskedFor;
    QList<QString> m_labels;
    QList<Progress> m_progress;
    qsizetype m_cancelAt = 0;
};

} // namespace tarvel::test
