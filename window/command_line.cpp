/*
 * Reads the arguments into a result that says what to do: print a text, report a usage error or
 * open files. Nothing is printed and the program is not ended here; that is left to the caller. A
 * parse error comes before help, and help before version, so an unknown option next to --help is
 * still an error.
 */
#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

namespace tarvel {

CommandLine readCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Edits the QV values of a kart track. Each FILE is opened in the order "
                       "given: a track header file (.trk) reads the track length, a track model "
                       "file (.3do) then reads its QV values."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Prints this help and ends."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Prints the version and ends."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A .trk or .3do file to open."),
                                 QStringLiteral("[FILE...]"));

    // The first argument is the program's path; messages show only its file name.
    const QString program =
        arguments.isEmpty() ? QString() : QFileInfo(arguments.constFirst()).fileName();
    // parse() only reports failure, whereas process() would show the message and end the program
    // itself.
    if (!parser.parse(arguments))
        return {CommandLine::Action::usageError,
                program + QStringLiteral(": ") + parser.errorText() + QStringLiteral("\nTry '") +
                    program + QStringLiteral(" --help'.\n"),
                {}};
    if (parser.isSet(help))
        return {CommandLine::Action::printHelp, parser.helpText(), {}};
    if (parser.isSet(version))
        return {CommandLine::Action::printVersion,
                QCoreApplication::applicationName() + QLatin1Char(' ') +
                    QCoreApplication::applicationVersion() + QLatin1Char('\n'),
                {}};

    CommandLine commandLine;
    // Relative names are resolved against the current directory now, so a later change of
    // directory does not affect them. Whether a file exists is not checked here.
    for (const auto& file : parser.positionalArguments())
        commandLine.files.append(QFileInfo(file).absoluteFilePath());
    return commandLine;
}

} // namespace tarvel
