#include "plot_link.h"

#include "qv_plot.h"
#include "window/grid_view/value_grid.h"

#include <QItemSelectionModel>

namespace tarvel {

void linkPlotToGrid(QvPlot& plot, ValueGrid& grid)
{
    QObject::connect(&plot, &QvPlot::cellChosen, &grid, [&grid](GridCell cell) {
        grid.setCurrentCell(cell.row, cell.column);
        grid.scrollToCell(cell.row, cell.column);
    });
    QObject::connect(&plot, &QvPlot::recordsChosen, &grid,
                     [&grid](const CellRange& rows) { grid.selectCells(rows); });
    auto* selection = grid.selectionModel();
    QObject::connect(selection, &QItemSelectionModel::currentChanged, &plot,
                     [&plot, &grid] { plot.setCurrentCell(grid.currentCell()); });
    QObject::connect(selection, &QItemSelectionModel::selectionChanged, &plot,
                     [&plot, &grid] { plot.setSelection(grid.selectedRange()); });
    plot.setCurrentCell(grid.currentCell());
    plot.setSelection(grid.selectedRange());
}

} // namespace tarvel
