#pragma once

// The View menu's commands: QV Plot shows the plot of the QV values as a window of its own,
// beside the main window and linked to its grid, and Save QV Plot as PNG saves a picture of it.
// The plot is made when it is first shown and follows the document from then on. Exact Values,
// off at start, has the value cells show their metres exactly instead of floored.

#include "window/window_parts.h"

#include <QObject>

class QAction;

namespace tarvel {

class QvPlot;

class ViewCommands final : public QObject
{
    Q_OBJECT

public:
    ViewCommands(const WindowParts& parts, QObject* parent);

    QAction* qvPlot() const { return m_qvPlot; }
    QAction* savePlotImage() const { return m_savePlotImage; }
    QAction* exactValues() const { return m_exactValues; }

    // Nothing until the plot is first shown.
    QvPlot* plot() const { return m_plot; }

private:
    QvPlot& madePlot();
    void showPlot();
    void saveImageOfPlot();
    void showExactValues();

    WindowParts m_parts;
    QAction* m_qvPlot;
    QAction* m_savePlotImage;
    QAction* m_exactValues;
    QvPlot* m_plot = nullptr;
    bool m_placed = false;
};

} // namespace tarvel
