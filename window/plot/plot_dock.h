#pragma once

// The QV Plot as a dock of the main window, below the client area: "QV Plot" by title and
// accessible name. Opened, it docks with the window grown to hold it, or floats where the screen
// has no room for that (plot_placement.h); it can float and dock again. While it is docked the
// client area keeps its height, so that resizing the window gives the room to the plot; when it
// floats or closes, the window gives back the room it had.

#include <QDockWidget>

class QMainWindow;

namespace tarvel {

class QvPlot;

class PlotDock final : public QDockWidget
{
    Q_OBJECT

public:
    PlotDock(QvPlot* plot, QMainWindow& window);

    QvPlot& plot() const { return *m_plot; }

    // Shows the plot, docked or floating as placed, with the keyboard's focus; a plot the user
    // left floating opens where it was.
    void open();

private:
    void place();
    // Holds the client area's height while the plot is docked and shown.
    void followPlace();

    QvPlot* m_plot;
    QMainWindow& m_window;
    bool m_holdsRoom = false;
};

} // namespace tarvel
