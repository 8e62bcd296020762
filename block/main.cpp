/*
 * Starts the program: runProgram gets a factory that builds a BlockWindow from the chooser and
 * presenter it supplies.
 */
#include "block_window.h"
#include "window/start/program.h"

int main(int argc, char* argv[])
{
    return tarvel::runProgram(argc, argv, "tarvel_block", "org.tarvel.Block",
                              [](auto& chooser, auto& messages) {
                                  return std::make_unique<tarvel::BlockWindow>(chooser, messages);
                              });
}
