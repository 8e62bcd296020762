// The programs as they start: a write-back under a file size limit below the end of the QV
// block gives a message and leaves the file as it was, rather than ending the program half way
// through the write. Each run is a child process, which starts its own application.

#include "../../support/byte_image.h"
#include "../../support/recording_message_presenter.h"
#include "../../support/temp_folder.h"
#include "cell/cell_window.h"
#include "window/control_names.h"
#include "window/start/program.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvel {
namespace {

namespace fs = std::filesystem;

// What the child reports by its exit code.
constexpr int messageShown = 0;
constexpr int noMessage = 3; // or another one

// The one message is the write-back's, which put the file's values back.
bool putBack(const test::RecordingMessagePresenter& messages)
{
    return messages.messages().size() == 1 &&
           messages.messages()[0].text.endsWith(QStringLiteral("the file is as it was."));
}

// Runs tarvel_cell, which reads the track and writes an edit back under the limit, then ends.
[[noreturn]] void runWriteBackUnderLimit(const fs::path& trackHeader, const fs::path& model,
                                         rlim_t limit)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    char name[] = "tarvel_cell";
    char* argv[] = {name, nullptr};
    int argc = 1;
    test::RecordingMessagePresenter messages;
    const int code = runProgram(
        argc, argv, "tarvel_cell", "org.tarvel.Cell", [&](FileChooser& chooser, MessagePresenter&) {
            auto window = std::make_unique<CellWindow>(chooser, messages);
            QTimer::singleShot(0, window.get(), [&, w = window.get()] {
                w->trackFiles().openTrackHeader(QString::fromStdString(trackHeader));
                w->trackFiles().openModelFile(QString::fromStdString(model));
                w->editCurrentCell(QStringLiteral("3"));
                const rlimit lowered{limit, RLIM_INFINITY};
                ::setrlimit(RLIMIT_FSIZE, &lowered);
                w->findChild<QPushButton*>(control::writeButton)->click();
                QApplication::exit(putBack(messages) ? messageShown : noMessage);
            });
            return window;
        });
    std::_Exit(code);
}

TEST(Program, AWriteBeyondTheFileSizeLimitIsReportedAndTheProgramGoesOn)
{
    const test::TempFolder folder;
    const auto trackHeader = folder.write("oval.trk", test::trackHeaderFile(100 * 19685));
    std::vector<std::int32_t> values(4 * 1000, 19685);
    const auto model = folder.write("oval.3do", test::modelFile(values));
    const auto before = test::readFile(model);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        runWriteBackUnderLimit(trackHeader, model, before.size() / 2);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), messageShown);
    EXPECT_EQ(test::readFile(model), before);
}

} // namespace
} // namespace tarvel
