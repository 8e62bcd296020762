#include "display_start.h"

#include <QList>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace tarvel {
namespace {

struct HeldMessage
{
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

const char* startingProgram = nullptr;
QtMessageHandler passOnTo = nullptr;
// Qt may speak from a thread of its own while the application starts.
std::mutex holding;
QList<HeldMessage> held;

// The display Qt was told to open: the X display, else the Wayland one, else the platform.
QByteArray displayName()
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!qEnvironmentVariableIsEmpty(variable))
            return qgetenv(variable);
    return {};
}

void holdWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: cannot open the display \"%s\" to show its window\n",
                     startingProgram, displayName().constData());
        // Nothing of the half-made application may run on the way out.
        std::_Exit(1);
    }
    const std::lock_guard lock(holding);
    held.append({type, context.file, context.line, context.function, context.category, text});
}

} // namespace

DisplayStart::DisplayStart(const char* programName)
{
    startingProgram = programName;
    passOnTo = qInstallMessageHandler(holdWhileStarting);
}

DisplayStart::~DisplayStart()
{
    finish();
}

void DisplayStart::finish()
{
    if (!startingProgram)
        return;
    // Qt hands back its own handler when no other was installed.
    qInstallMessageHandler(passOnTo);
    const std::lock_guard lock(holding);
    for (const auto& message : std::exchange(held, {})) {
        const QMessageLogContext context(message.file, message.line, message.function,
                                         message.category);
        passOnTo(message.type, context, message.text);
    }
    startingProgram = nullptr;
}

} // namespace tarvel
