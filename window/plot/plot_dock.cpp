/*
 * Keeps the main window's height in step with the plot as it opens, docks, floats and closes.
 * open() has place() settle a hidden, docked plot before it takes the focus. Qt's signals for
 * floating and visibility both lead to followPlace(), which acts only when the answer differs from
 * m_holdsRoom.
 */
#include "plot_dock.h"

#include "plot_placement.h"
#include "qv_plot.h"
#include "window/control_names.h"

#include <QLayout>
#include <QMainWindow>
#include <QScreen>

namespace tarvel {

PlotDock::PlotDock(QvPlot* plot, QMainWindow& window)
    : QDockWidget(QStringLiteral("QV Plot"), &window), m_plot(plot), m_window(window)
{
    setObjectName(QLatin1String(control::qvPlotDock));
    setAccessibleName(QStringLiteral("QV Plot"));
    // Below the client area only: beside it the window would widen, above it the controls would
    // move down.
    setAllowedAreas(Qt::BottomDockWidgetArea);
    setFeatures(DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable);
    setWidget(plot);
    hide();
    window.addDockWidget(Qt::BottomDockWidgetArea, this);
    // Connected last, so that hiding and adding the dock above do not resize the window.
    connect(this, &QDockWidget::topLevelChanged, this, &PlotDock::followPlace);
    connect(this, &QDockWidget::visibilityChanged, this, &PlotDock::followPlace);
}

void PlotDock::open()
{
    if (isHidden() && !isFloating())
        place();
    show();
    raise();
    if (isFloating())
        activateWindow();
    m_plot->setFocus();
}

void PlotDock::place()
{
    const QRect frame = m_window.frameGeometry();
    const QRect inside = m_window.geometry();
    // The frame's width on each side: a frame starting at 100 round an inside starting at 104
    // gives a left margin of 4.
    const QMargins margins(inside.left() - frame.left(), inside.top() - frame.top(),
                           frame.right() - inside.right(), frame.bottom() - inside.bottom());
    const PlotPlacement placement = plotPlacement(m_window.screen()->availableGeometry(), frame,
                                                  sizeHint(), minimumSizeHint(), margins);
    m_window.move(placement.windowFrameAt);
    if (placement.docked) {
        // Read before show(), which may itself grow the window; read after it, the dock's height
        // could count twice.
        const int height = m_window.height() + placement.dockHeight;
        setFloating(false);
        show();
        m_window.resize(m_window.width(), height);
        m_window.resizeDocks({this}, {placement.dockHeight}, Qt::Vertical);
    } else {
        setFloating(true);
        setGeometry(placement.floatingFrame.marginsRemoved(margins));
    }
}

void PlotDock::followPlace()
{
    // isHidden() stays false while the window is merely minimised, so the plot then keeps its
    // room.
    const bool docked = !isHidden() && !isFloating();
    if (docked == m_holdsRoom)
        return;
    m_holdsRoom = docked;
    QWidget& area = *m_window.centralWidget();
    area.setMaximumHeight(docked ? area.minimumHeight() : QWIDGETSIZE_MAX);
    if (!docked) {
        // The layout, told of the plot gone, holds the window's least height without it.
        m_window.layout()->invalidate();
        m_window.layout()->activate();
        m_window.resize(m_window.width(), m_window.minimumSizeHint().height());
    }
}

} // namespace tarvel
