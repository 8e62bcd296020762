// A name that leads to a named pipe, socket, device or folder, chosen in any of the dialogs or
// made current for a write-back: the command says what the name leads to, at once, and changes
// nothing.

#include "../../support/non_regular_files.h"
#include "../track_file_command_fixture.h"
#include "window/control_names.h"

#include <functional>

namespace tarvel {
namespace {

using test::readFile;

template <class Window> class NonRegularFileCommandTest : public test::TrackFileCommandTest<Window>
{
protected:
    void SetUp() override
    {
        this->readTrackLength(100 * 19685);
        this->loadValues({5 * 19685, 0, 0, 0});
        this->edit(1, 3, "2");
    }

    QString refusal(const test::NonRegularFile& file) const
    {
        return QStringLiteral("File Error: \"") + this->pathText(file.path) +
               QStringLiteral("\" is ") + QString::fromStdString(file.kind) +
               QStringLiteral(", not a file.");
    }

    void expectNothingChanged(const test::NonRegularFile& file, std::filesystem::file_type type)
    {
        EXPECT_EQ(test::rowTexts(this->grid(), 1), (QStringList{"1", " 0", "5", "2", "0", "0"}))
            << file.kind;
        // The edit made after the load is still unwritten.
        EXPECT_EQ(this->caption(), QStringLiteral("Tarvel oval.trk oval.3do*")) << file.kind;
        EXPECT_EQ(this->label(control::lengthLabel).text(), QStringLiteral(" 100 Meters"))
            << file.kind;
        EXPECT_FALSE(this->done()) << file.kind;
        EXPECT_EQ(std::filesystem::symlink_status(file.path).type(), type) << file.kind;
        EXPECT_EQ(readFile(this->folder.path("oval.3do")), test::modelFile({5 * 19685, 0, 0, 0}))
            << file.kind;
    }

    const test::Watchdog watchdog{60};
};

TYPED_TEST_SUITE(NonRegularFileCommandTest, test::BothPrograms, test::ProgramName);

TYPED_TEST(NonRegularFileCommandTest, EachDialogAndTheWriteBackRefuseWhatIsNotAFile)
{
    const auto files = test::makeNonRegularFiles(this->folder.path());
    for (const auto& file : files) {
        const auto type = std::filesystem::symlink_status(file.path).type();
        const std::pair<const char*, std::function<void()>> commands[] = {
            {"track header", [&] { this->open(control::trackLengthButton, file.path); }},
            // The unwritten edit is given up before the load, which then refuses the file.
            {"load",
             [&] {
                 this->messages.answer(Answer::discard);
                 this->open(control::readButton, file.path);
             }},
            {"export", [&] { this->exportTo(file.path); }},
        };
        for (const auto& [command, run] : commands) {
            this->messages.clear();
            run();
            EXPECT_EQ(this->messageTexts(), QStringList{this->refusal(file)})
                << command << ", " << file.kind;
            this->expectNothingChanged(file, type);
        }
    }
}

TYPED_TEST(NonRegularFileCommandTest, TheWriteBackRefusesTheLoadedNameOnceItLeadsToWhatIsNotAFile)
{
    const auto oval = this->folder.path("oval.3do");
    const auto loaded = this->folder.path("loaded.3do");
    std::filesystem::rename(oval, loaded);
    const auto files = test::makeNonRegularFiles(this->folder.path());
    for (const auto& file : files) {
        const auto type = std::filesystem::symlink_status(file.path).type();
        // The name the values were read by now leads elsewhere.
        std::filesystem::create_symlink(file.path, oval);
        this->messages.clear();
        this->write();
        ASSERT_EQ(this->messageTexts().size(), 1) << file.kind;
        EXPECT_TRUE(this->messageTexts()[0].contains(QString::fromStdString(file.kind)))
            << this->messageTexts()[0].toStdString();
        EXPECT_FALSE(this->done()) << file.kind;
        EXPECT_EQ(std::filesystem::symlink_status(file.path).type(), type) << file.kind;
        std::filesystem::remove(oval);
    }
    EXPECT_EQ(readFile(loaded), test::modelFile({5 * 19685, 0, 0, 0}));
}

} // namespace
} // namespace tarvel
