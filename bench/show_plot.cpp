// tarvel_cell with the QV Plot docked from the start, following its grid: for looking at the plot
// as a user would, and for pictures of it. Takes the files tarvel_cell takes.

#include "cell/cell_window.h"
#include "window/commands/command_table.h"
#include "window/commands/view_commands.h"
#include "window/start/program.h"

#include <QAction>
#include <QTimer>

int main(int argc, char* argv[])
{
    return tarvel::runProgram(
        argc, argv, "tarvel_cell", "org.tarvel.Cell", [](auto& chooser, auto& messages) {
            auto window = std::make_unique<tarvel::CellWindow>(chooser, messages);
            // Once the window stands where it opens, as F9 would.
            QAction* showPlot = window->commands().action(tarvel::command::qvPlot);
            QTimer::singleShot(0, showPlot, &QAction::trigger);
            return window;
        });
}
