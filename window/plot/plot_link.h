#pragma once

// The plot beside the grid: a value the user clicks in the plot becomes the grid's current cell
// and comes into view, records chosen in the plot become the grid's selection, and the plot shows
// the grid's current cell and selection as they change.

namespace tarvel {

class QvPlot;
class ValueGrid;

void linkPlotToGrid(QvPlot& plot, ValueGrid& grid);

} // namespace tarvel
