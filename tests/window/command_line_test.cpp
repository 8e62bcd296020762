/*
 * Turns argument lists into an action, a text to print and a list of files, and checks the three
 * together. The first argument is the program's name and is never taken as a file. Files are given
 * only when the window is to open; help, version and a usage error leave the list empty even if
 * files were named.
 */
#include "support/qt_printers.h"
#include "window/command_line.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace tarvel {
namespace {

TEST(CommandLine, GivesTheFilesInTheOrderGivenAsADialogWould)
{
    const auto absolute = QDir::root().absoluteFilePath(QStringLiteral("tracks/oval.3do"));
    // After "--" nothing is read as an option, so "-v.trk" is a file and not a request for the
    // version. Relative names are resolved against the current folder, while the absolute path
    // stays as it is.
    const auto commandLine =
        readCommandLine({QStringLiteral("tarvel_cell"), QStringLiteral("oval.trk"), absolute,
                         QStringLiteral("--"), QStringLiteral("-v.trk")});
    EXPECT_EQ(commandLine.action, CommandLine::Action::openWindow);
    EXPECT_EQ(commandLine.files,
              (QStringList{QDir::current().absoluteFilePath("oval.trk"), absolute,
                           QDir::current().absoluteFilePath("-v.trk")}));
    EXPECT_EQ(readCommandLine({QStringLiteral("tarvel_cell")}).files, QStringList{});
}

TEST(CommandLine, HelpAndVersionArePrintedInsteadOfOpeningTheWindow)
{
    // Name and version are global to the application, so the old ones are kept here and put back
    // at the end for the tests that follow.
    const auto name = QCoreApplication::applicationName();
    const auto version = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationName(QStringLiteral("tarvel_block"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3"));
    for (const char* option : {"--help", "-h"}) {
        const auto help = readCommandLine(
            {QStringLiteral("tarvel_block"), QLatin1String(option), QStringLiteral("oval.trk")});
        EXPECT_EQ(help.action, CommandLine::Action::printHelp);
        EXPECT_TRUE(help.text.contains(QStringLiteral("[options] [FILE...]"))) << help.text.toStdString();
        EXPECT_TRUE(help.text.contains(QStringLiteral("-v, --version"))) << help.text.toStdString();
        EXPECT_EQ(help.files, QStringList{});
    }
    for (const char* option : {"--version", "-v"}) {
        const auto printed =
            readCommandLine({QStringLiteral("tarvel_block"), QLatin1String(option)});
        EXPECT_EQ(printed.action, CommandLine::Action::printVersion);
        EXPECT_EQ(printed.text, QStringLiteral("tarvel_block 1.2.3\n"));
    }
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setApplicationVersion(version);
}

TEST(CommandLine, AnUnknownOptionIsAUsageError)
{
    const auto commandLine =
        readCommandLine({QStringLiteral("/usr/bin/tarvel_cell"), QStringLiteral("--read"),
                         QStringLiteral("oval.3do")});
    EXPECT_EQ(commandLine.action, CommandLine::Action::usageError);
    // The program is named without its folder and the option without its dashes.
    EXPECT_EQ(commandLine.text, QStringLiteral("tarvel_cell: Unknown option 'read'.\n"
                                               "Try 'tarvel_cell --help'.\n"));
    EXPECT_EQ(commandLine.files, QStringList{});
}

} // namespace
} // namespace tarvel
