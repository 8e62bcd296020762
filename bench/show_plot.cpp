// tarvel_cell with the QV Plot in a window of its own beside it, following its grid: for looking
// at the plot as a user would, and for pictures of it. Takes the files tarvel_cell takes.

#include "cell/cell_window.h"
#include "window/control_names.h"
#include "window/grid_view/qv_document_model.h"
#include "window/grid_view/value_grid.h"
#include "window/plot/plot_link.h"
#include "window/plot/qv_plot.h"
#include "window/start/program.h"

#include <QScreen>
#include <QTimer>
#include <algorithm>

int main(int argc, char* argv[])
{
    return tarvel::runProgram(
        argc, argv, "tarvel_cell", "org.tarvel.Cell", [](auto& chooser, auto& messages) {
            auto window = std::make_unique<tarvel::CellWindow>(chooser, messages);
            auto* grid = window->template findChild<tarvel::ValueGrid*>(
                QLatin1String(tarvel::control::grid));
            auto* plot = new tarvel::QvPlot(*static_cast<tarvel::QvDocumentModel*>(grid->model()),
                                            window.get());
            plot->setWindowFlag(Qt::Window);
            tarvel::linkPlotToGrid(*plot, *grid);
            QTimer::singleShot(0, plot, [plot, main = window.get()] {
                // Beside the window where the screen has room, else below it.
                const QRect screen = main->screen()->availableGeometry();
                const QRect frame = main->frameGeometry();
                plot->move(
                    frame.right() + 8 + plot->width() <= screen.right()
                        ? frame.topRight() + QPoint(8, 0)
                        : QPoint(std::max(screen.left(), frame.left() - 200), frame.bottom() + 8));
                plot->show();
            });
            return window;
        });
}
