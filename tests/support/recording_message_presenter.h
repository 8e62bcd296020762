#pragma once

// Keeps the messages a window shows instead of showing them.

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

    void showMessage(QWidget*, const QString& title, const QString& text) override
    {
        m_messages.append({title, text});
    }

    const QList<Message>& messages() const { return m_messages; }
    void clear() { m_messages.clear(); }

private:
    QList<Message> m_messages;
};

} // namespace tarvel::test
