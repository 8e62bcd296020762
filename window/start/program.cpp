#include "program.h"

#include "display_start.h"
#include "program_arguments.h"
#include "track_file_opening.h"
#include "window/dialogs/qt_file_chooser.h"
#include "window/dialogs/qt_message_presenter.h"
#include "window/main_window.h"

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

// The help and the version go to standard output, a usage error to standard error.
int printHelpVersionOrError(const ProgramArguments& arguments)
{
    const bool isError = arguments.action == ProgramArguments::Action::usageError;
    std::fputs(arguments.text.toLocal8Bit().constData(), isError ? stderr : stdout);
    return isError ? 2 : 0;
}

} // namespace

int runProgram(int argc, char* argv[], const char* programName, const char* desktopEntry,
               const WindowMaker& makeWindow)
{
    QCoreApplication::setApplicationName(QString::fromLatin1(programName));
    QCoreApplication::setApplicationVersion(QStringLiteral(TARVEL_VERSION));
    if (!hasDisplay()) {
        // The help and the version need no window.
        const QCoreApplication application(argc, argv);
        const auto arguments = readProgramArguments({argv, argv + argc});
        if (arguments.action != ProgramArguments::Action::openWindow)
            return printHelpVersionOrError(arguments);
        std::fprintf(stderr, "%s: no display to open its window on (DISPLAY is not set)\n",
                     programName);
        return 1;
    }
    // A write beyond the file size limit then fails with an error the command reports, instead
    // of ending the program with the file half written.
    std::signal(SIGXFSZ, SIG_IGN);
    DisplayStart start(programName);
    // QApplication takes Qt's own options (-platform, -style) off the command line first.
    QApplication application(argc, argv);
    start.finish();
    const auto arguments = readProgramArguments({argv, argv + argc});
    if (arguments.action != ProgramArguments::Action::openWindow)
        return printHelpVersionOrError(arguments);
    QGuiApplication::setDesktopFileName(QString::fromLatin1(desktopEntry));

    QtFileChooser chooser;
    QtMessagePresenter messages;
    const auto window = makeWindow(chooser, messages);
    window->show();
    openTrackFiles(*window, messages, arguments.files);
    return QApplication::exec();
}

} // namespace tarvel
