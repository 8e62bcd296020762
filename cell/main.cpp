/*
 * Starts tarvel_cell: runProgram gets the program's names and a factory that builds the CellWindow
 * once it has a chooser and messages.
 */
#include "cell_window.h"
#include "window/start/program.h"

int main(int argc, char* argv[])
{
    return tarvel::runProgram(argc, argv, "tarvel_cell", "org.tarvel.Cell",
                              [](auto& chooser, auto& messages) {
                                  return std::make_unique<tarvel::CellWindow>(chooser, messages);
                              });
}
