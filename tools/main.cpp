#include "tool.h"

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    // A write beyond the file size limit then fails with an error the import reports, instead of
    // ending the tool with the model file half written.
    std::signal(SIGXFSZ, SIG_IGN);
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return tarvel::runQvTool(arguments, std::cout, std::cerr);
}
