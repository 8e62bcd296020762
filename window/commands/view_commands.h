#pragma once

// The View menu's commands, one row each: QV Plot shows the plot of the QV values as a dock below
// the client area, linked to its grid, or hides it again, and Save QV Plot as PNG saves a picture
// of it under the model file's name. The plot is made when it is first shown or saved and
// follows the document from then on; its context menu holds the rows listed in
// view_commands.cpp. Exact Values, off at start, has the value cells show their metres exactly
// instead of floored. Values
// as Loaded compares the cells with the values the file holds; Go to Next and Previous
// Difference make the next or previous value cell that differs from the reference current, in
// view in the grid and the plot, going round past either end.

#include "window/window_parts.h"

#include <QObject>

class QMainWindow;

namespace tarvel {

class CommandTable;
class PlotDock;
class QvPlot;

namespace command {
inline constexpr char qvPlot[] = "qvPlot";
inline constexpr char savePlotImage[] = "saveQvPlotAsPng";
inline constexpr char exactValues[] = "exactValues";
inline constexpr char valuesAsLoaded[] = "valuesAsLoaded";
inline constexpr char nextDifference[] = "nextDifference";
inline constexpr char previousDifference[] = "previousDifference";
} // namespace command

class ViewCommands final : public QObject
{
    Q_OBJECT

public:
    ViewCommands(const WindowParts& parts, QMainWindow& window, CommandTable& table,
                 QObject* parent);

    // Nothing until the plot is first shown or saved.
    QvPlot* plot() const;

private:
    PlotDock& madePlot();
    void showOrHidePlot();
    void saveImageOfPlot();
    void showExactValues();
    void showValuesAsLoaded();
    void goToDifference(bool forward);
    bool differencesShown() const;

    WindowParts m_parts;
    QMainWindow& m_window;
    CommandTable& m_table;
    PlotDock* m_dock = nullptr;
};

} // namespace tarvel
