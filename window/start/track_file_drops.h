#pragma once

// Lets the window take track files dropped on it: it accepts every drag of file names and opens
// what is dropped as the window's commands open a chosen file.

#include <QObject>

namespace tarvel {

class MainWindow;
class MessagePresenter;

class TrackFileDrops final : public QObject
{
    Q_OBJECT

public:
    // Watches `window`'s drag and drop events from now on.
    TrackFileDrops(MainWindow& window, MessagePresenter& messages);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainWindow& m_window;
    MessagePresenter& m_messages;
};

} // namespace tarvel
