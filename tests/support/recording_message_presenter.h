#pragma once

// Keeps the messages a window shows instead of showing them, and the progress it reports; a
// test may have the user cancel a progress at one of its reports.

#include "window/message_presenter.h"

#include <QList>

namespace tarvel::test {

class RecordingMessagePresenter final : public MessagePresenter
{
public:
    struct Message
    {
        QString title;
        QString text;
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
    const QList<Progress>& progress() const { return m_progress; }
    void clear() { m_messages.clear(); }

    // The user cancels at the `report`th report of every progress from now on (from 1); 0 for
    // never.
    void cancelProgressAt(int report) { m_cancelAt = report; }

private:
    QList<Message> m_messages;
    QList<Progress> m_progress;
    qsizetype m_cancelAt = 0;
};

} // namespace tarvel::test
