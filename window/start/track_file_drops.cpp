#include "track_file_drops.h"

#include "track_file_opening.h"
#include "window/main_window.h"

#include <QDropEvent>
#include <QMimeData>

namespace tarvel {

TrackFileDrops::TrackFileDrops(MainWindow& window, MessagePresenter& messages)
    : QObject(&window), m_window(window), m_messages(messages)
{
    window.setAcceptDrops(true);
    window.installEventFilter(this);
}

bool TrackFileDrops::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Every drag of file names is taken, so that a drop of the wrong files is told.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!drag->mimeData()->hasUrls())
            return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasUrls())
            return false;
        drop->acceptProposedAction();
        // The files are opened once the drop has ended: a message box shown within it would
        // hold the program the files were dragged from until it is closed.
        QMetaObject::invokeMethod(
            this,
            [this, urls = drop->mimeData()->urls()] {
                openDroppedFiles(m_window, m_messages, urls);
            },
            Qt::QueuedConnection);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace tarvel
