#include "program.h"

#include "main_window.h"
#include "qt_file_chooser.h"
#include "qt_message_presenter.h"

#include <QApplication>
#include <csignal>
#include <cstdio>

namespace tarvel {
namespace {

// Qt aborts with a long explanation when it finds no display; say it in one line instead.
bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int runProgram(int argc, char* argv[], const char* programName, const char* desktopEntry,
               const WindowMaker& makeWindow)
{
    if (!hasDisplay()) {
        std::fprintf(stderr, "%s: no display to open its window on (DISPLAY is not set)\n",
                     programName);
        return 1;
    }
    // A write beyond the file size limit then fails with an error the command reports, instead
    // of ending the program with the file half written.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(programName));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(desktopEntry));

    QtFileChooser chooser;
    QtMessagePresenter messages;
    const auto window = makeWindow(chooser, messages);
    window->show();
    return QApplication::exec();
}

} // namespace tarvel
