#include "first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace tarvel::bench {
namespace {

class FirstPaintQuit final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Queued, so that the painted window reaches the screen before the loop ends.
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void quitAfterFirstPaint(QWidget& window)
{
    window.installEventFilter(new FirstPaintQuit(&window));
}

} // namespace tarvel::bench
