#pragma once

// Runs one of the programs: the application, its window over the platform's file dialogs and
// message boxes, and the event loop until the window is closed.

#include <functional>
#include <memory>

namespace tarvel {

class FileChooser;
class MainWindow;
class MessagePresenter;

using WindowMaker =
    std::function<std::unique_ptr<MainWindow>(FileChooser& chooser, MessagePresenter& messages)>;

// `desktopEntry` names the installed desktop entry, so that desktops find the program's icon.
int runProgram(int argc, char* argv[], const char* programName, const char* desktopEntry,
               const WindowMaker& makeWindow);

} // namespace tarvel
