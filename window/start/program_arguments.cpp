/*
 * Turns the argument bytes into a request for help or the version, a usage error, or the files to
 * open. The parser works on decoded text, so each file name it returns is matched back to the
 * bytes it came from. Nothing is printed here; the text goes back to the caller.
 */
#include "program_arguments.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace tarvel {

ProgramArguments readProgramArguments(const std::vector<std::string>& argumentBytes)
{
    // A name that is not valid UTF-8 reads here with replacement characters; the file is opened
    // by its bytes.
    QStringList arguments;
    // One text for each argument, in the same order: the matching below relies on an index meaning
    // the same argument in both lists.
    for (const auto& argument : argumentBytes)
        arguments.append(QFile::decodeName(QByteArray::fromStdString(argument)));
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

    const QString program =
        arguments.isEmpty() ? QString() : QFileInfo(arguments.constFirst()).fileName();
    // A usage error goes before help, and help before the version, when the command line holds
    // more than one of them.
    if (!parser.parse(arguments))
        return {ProgramArguments::Action::usageError,
                program + QStringLiteral(": ") + parser.errorText() + QStringLiteral("\nTry '") +
                    program + QStringLiteral(" --help'.\n"),
                {}};
    if (parser.isSet(help))
        return {ProgramArguments::Action::printHelp, parser.helpText(), {}};
    if (parser.isSet(version))
        return {ProgramArguments::Action::printVersion,
                QCoreApplication::applicationName() + QLatin1Char(' ') +
                    QCoreApplication::applicationVersion() + QLatin1Char('\n'),
                {}};

    ProgramArguments given;
    // The files stand in the arguments in the order the parser gives them.
    std::size_t next = 1;
    for (const auto& file : parser.positionalArguments()) {
        // Skips the arguments that are not files. With "prog -- a.trk b.3do", index 1 is passed
        // over and 2 and 3 match. The index only moves forward, so a file given twice, or two
        // names that decode alike, each take their own bytes.
        while (next < argumentBytes.size() && arguments[static_cast<qsizetype>(next)] != file)
            ++next;
        if (next == argumentBytes.size())
            break;
        // A relative name is resolved against the current directory at this moment.
        given.files.push_back(std::filesystem::absolute(argumentBytes[next++]));
    }
    return given;
}

} // namespace tarvel
