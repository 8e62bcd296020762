// The programs as installed: what they print for --help, --version and a wrong option, with
// no display to open a window on.

#include "../../support/qt_printers.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace tarvel {
namespace {

struct Printed
{
    // Stays apart from the statuses expected below, 0, 1 and 2, so a crashed program cannot pass
    // for one that exited.
    int status = -1;
    QString out;
    QString err;
};

Printed runWithoutDisplay(const QString& program, const QStringList& arguments)
{
    QProcess process;
    auto environment = QProcessEnvironment::systemEnvironment();
    // With a platform set in the test run's own environment, such as offscreen, Qt could start
    // without a display, so that variable goes too.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // False after 10 seconds or if the program never started. ASSERT cannot be used here, as it
    // returns no value from a function that must give one.
    EXPECT_TRUE(process.waitForFinished(10000)) << program.toStdString();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

class ProgramCommandLineTest : public testing::TestWithParam<const char*>
{
protected:
    QString program() const { return QString::fromLocal8Bit(GetParam()); }
    // Section -1 is what follows the last slash: "/usr/bin/tarvel_cell" gives "tarvel_cell".
    QString name() const { return program().section(QLatin1Char('/'), -1); }
};

TEST_P(ProgramCommandLineTest, PrintsItsHelpAndVersionWithoutAWindow)
{
    const auto help = runWithoutDisplay(program(), {QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("[options] [FILE...]"))) << help.out.toStdString();
    EXPECT_EQ(help.err, QString());

    const auto version =
        runWithoutDisplay(program(), {QStringLiteral("oval.trk"), QStringLiteral("-v")});
    EXPECT_EQ(version.status, 0);
    // TARVEL_VERSION has to be a string literal, since it is joined to its neighbours at compile
    // time.
    EXPECT_EQ(version.out, name() + QStringLiteral(" " TARVEL_VERSION "\n"));
}

TEST_P(ProgramCommandLineTest, AWrongOptionIsAUsageErrorAndFilesNeedADisplay)
{
    const auto wrong = runWithoutDisplay(program(), {QStringLiteral("--bogus")});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.out, QString());
    EXPECT_EQ(wrong.err, name() + QStringLiteral(": Unknown option 'bogus'.\nTry '") + name() +
                             QStringLiteral(" --help'.\n"));

    const auto files = runWithoutDisplay(program(), {QStringLiteral("oval.trk")});
    // A file is proper usage, so the missing display gives 1, apart from the 2 of a wrong option.
    EXPECT_EQ(files.status, 1);
    EXPECT_TRUE(files.err.contains(QStringLiteral("no display"))) << files.err.toStdString();
}

// Runs both tests above once for each program path.
INSTANTIATE_TEST_SUITE_P(BothPrograms, ProgramCommandLineTest,
                         testing::Values(TARVEL_CELL_PROGRAM, TARVEL_BLOCK_PROGRAM),
                         [](const auto& info) {
                             // The index follows the order of the values above: swapping the
                             // programs there without swapping the names here would label each
                             // test with the other program.
                             return std::string(info.index == 0 ? "tarvel_cell" : "tarvel_block");
                         });

} // namespace
} // namespace tarvel
