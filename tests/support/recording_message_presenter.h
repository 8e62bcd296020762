#pragma once

// Keeps the messages a window shows instead of showing them, and answers its questions from a
// script the test wrote beforehand, keeping each question.

#include "window/message_presenter.h"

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
    };

    void showMessage(QWidget*, const QString& title, const QString& text) override
    {
        m_messages.append({title, text});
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

    const QList<Message>& messages() const { return m_messages; }
    const QList<Question>& questions() const { return m_questions; }
    bool scriptDone() const { return m_answers.empty(); }
    void clear()
    {
        m_messages.clear();
        m_questions.clear();
    }

private:
    QList<Message> m_messages;
    QList<Question> m_questions;
    std::deque<Answer> m_answers;
};

} // namespace tarvel::test
