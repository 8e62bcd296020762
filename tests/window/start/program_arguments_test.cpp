/*
 * Checks how readProgramArguments turns an argument list, program name first, into an action with
 * either the files to open or the text to print. No window is opened; the results are compared as
 * plain values. The help and version test also sets the application's name and version, which the
 * printed version is made from.
 */
#include "../../support/qt_printers.h"
#include "window/start/program_arguments.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace tarvel {
namespace {

namespace fs = std::filesystem;
using Files = std::vector<fs::path>;

TEST(ProgramArguments, GivesTheFilesInTheOrderGivenAsADialogWould)
{
    // After "--" a leading dash no longer marks an option, so "-v.trk" comes out as a file.
    // Relative names are joined to the current folder, the absolute one stays as given.
    const auto arguments =
        readProgramArguments({"tarvel_cell", "oval.trk", "/tracks/oval.3do", "--", "-v.trk"});
    EXPECT_EQ(arguments.action, ProgramArguments::Action::openWindow);
    EXPECT_EQ(arguments.files, (Files{fs::current_path() / "oval.trk", "/tracks/oval.3do",
                                      fs::current_path() / "-v.trk"}));
    EXPECT_EQ(readProgramArguments({"tarvel_cell"}).files, Files{});
}

TEST(ProgramArguments, GivesEachFileByTheBytesOfItsNameWhateverTheyAre)
{
    // Latin-1 names, no UTF-8: each decodes to the same text, with replacement characters.
    const std::string first = "/tracks/\xe9t\xe9.trk";
    // A \x escape takes in every hex digit that follows it; here the t and the dot end it, where a
    // letter from a to f would not.
    const std::string second = "/tracks/\xe8t\xe8.trk";
    EXPECT_EQ(readProgramArguments({"tarvel_cell", first, "--", second}).files,
              (Files{first, second}));
}

TEST(ProgramArguments, HelpAndVersionArePrintedInsteadOfOpeningTheWindow)
{
    // Name and version are global to the process, so they are put back at the end. EXPECT goes on
    // after a failure, so the restoring is still reached.
    const auto name = QCoreApplication::applicationName();
    const auto version = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationName(QStringLiteral("tarvel_block"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3"));
    for (const char* option : {"--help", "-h"}) {
        const auto help = readProgramArguments({"tarvel_block", option, "oval.trk"});
        EXPECT_EQ(help.action, ProgramArguments::Action::printHelp);
        EXPECT_TRUE(help.text.contains(QStringLiteral("[options] [FILE...]")))
            << help.text.toStdString();
        EXPECT_TRUE(help.text.contains(QStringLiteral("-v, --version"))) << help.text.toStdString();
        EXPECT_EQ(help.files, Files{});
    }
    for (const char* option : {"--version", "-v"}) {
        const auto printed = readProgramArguments({"tarvel_block", option});
        EXPECT_EQ(printed.action, ProgramArguments::Action::printVersion);
        EXPECT_EQ(printed.text, QStringLiteral("tarvel_block 1.2.3\n"));
    }
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setApplicationVersion(version);
}

TEST(ProgramArguments, AnUnknownOptionIsAUsageError)
{
    const auto arguments = readProgramArguments({"/usr/bin/tarvel_cell", "--read", "oval.3do"});
    // The expected text names the program without its folder and the option without its dashes.
    EXPECT_EQ(arguments.action, ProgramArguments::Action::usageError);
    EXPECT_EQ(arguments.text, QStringLiteral("tarvel_cell: Unknown option 'read'.\n"
                                             "Try 'tarvel_cell --help'.\n"));
    EXPECT_EQ(arguments.files, Files{});
}

} // namespace
} // namespace tarvel
