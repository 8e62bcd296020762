/*
 * Joins the plot and the grid by signals in both directions, then copies the grid's state once so
 * that the plot starts in step. A click in the plot moves the grid's current cell, and the change
 * comes back to the plot through the selection model.
 */
#include "plot_link.h"

#include "qv_plot.h"
#include "window/grid_view/qv_document_model.h"
#include "window/grid_view/value_grid.h"

#include <QItemSelectionModel>

namespace tarvel {
namespace {

void showCurrentCell(QvPlot& plot, const ValueGrid& grid)
{
    const GridCell current = grid.currentCell();
    const auto valueCell = valueCellOf(current);
    // A row above the first record's leaves the plot without a current record.
    plot.setCurrent(current.row >= gridRowOf(0) ? std::optional(recordOfGridRow(current.row))
                                                : std::nullopt,
                    valueCell ? std::optional(valueCell->column) : std::nullopt);
}

} // namespace

void linkPlotToGrid(QvPlot& plot, ValueGrid& grid)
{
    QObject::connect(&plot, &QvPlot::cellChosen, &grid, [&grid](ValueCell cell) {
        const GridCell shown = gridCellOf(cell);
        grid.setCurrentCell(shown.row, shown.column);
        grid.scrollToCell(shown.row, shown.column);
    });
    QObject::connect(&plot, &QvPlot::recordsChosen, &grid,
                     [&grid](const ValueCellRange& records) { grid.selectCells(records); });
    // The connections hold for this selection model, so the grid needs its model before it is
    // linked.
    auto* selection = grid.selectionModel();
    QObject::connect(selection, &QItemSelectionModel::currentChanged, &plot,
                     [&plot, &grid] { showCurrentCell(plot, grid); });
    QObject::connect(selection, &QItemSelectionModel::selectionChanged, &plot,
                     [&plot, &grid] { plot.setSelection(grid.selectedRange()); });
    showCurrentCell(plot, grid);
    plot.setSelection(grid.selectedRange());
}

} // namespace tarvel
