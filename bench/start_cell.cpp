// tarvel_cell as its users start it, ending at its window's first paint.

#include "cell/cell_window.h"
#include "first_paint.h"
#include "window/start/program.h"

int main(int argc, char* argv[])
{
    return tarvel::runProgram(
        argc, argv, "tarvel_cell", "org.tarvel.Cell", [](auto& chooser, auto& messages) {
            auto window = std::make_unique<tarvel::CellWindow>(chooser, messages);
            tarvel::bench::quitAfterFirstPaint(*window);
            return window;
        });
}
