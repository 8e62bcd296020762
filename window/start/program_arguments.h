#pragma once

// A program's command line, `[--help] [--version] [FILE...]`: the help or the version, printed
// without opening the window, or the files to open in the order given.

#include <QString>
#include <filesystem>
#include <string>
#include <vector>

namespace tarvel {

struct ProgramArguments
{
    enum class Action { openWindow, printHelp, printVersion, usageError };

    Action action = Action::openWindow;
    // The help, the version or the usage error, as printed.
    QString text;
    // Absolute, as a dialog gives them, and by the bytes given, whatever they are.
    std::vector<std::filesystem::path> files;
};

// `arguments` with the program's name first, as the system gave them. The version is the
// application's.
ProgramArguments readProgramArguments(const std::vector<std::string>& arguments);

} // namespace tarvel
