#pragma once

// The View menu's commands, one row each: QV Plot shows the plot of the QV values as a window of
// its own, beside the main window and linked to its grid, and Save QV Plot as PNG saves a picture
// of it. The plot is made when it is first shown and follows the document from then on. Exact
// Values, off at start, has the value cells show their metres exactly instead of floored. Values
// as Loaded compares the cells with the values the file holds; Go to Next and Previous
// Difference make the next or previous value cell that differs from the reference current, in
// view in the grid and the plot, going round past either end.

#include "window/window_parts.h"

#include <QObject>

namespace tarvel {

class CommandTable;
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
    ViewCommands(const WindowParts& parts, CommandTable& table, QObject* parent);

    // Nothing until the plot is first shown.
    QvPlot* plot() const { return m_plot; }

private:
    QvPlot& madePlot();
    void showPlot();
    void saveImageOfPlot();
    void showExactValues();
    void showValuesAsLoaded();
    void goToDifference(bool forward);
    bool differencesShown() const;

    WindowParts m_parts;
    CommandTable& m_table;
    QvPlot* m_plot = nullptr;
    bool m_placed = false;
};

} // namespace tarvel
