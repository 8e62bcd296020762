/*
 * Checks what becomes of unwritten edits when another file is about to be loaded. The fixture
 * loads oval.3do and types an edit over it, so each test starts with that edit pending and a
 * second file, ring.3do, ready to load. Tests script an answer, start a load through the button, a
 * file name or a drop, then compare the files on disk, the grid and the dialogs opened. The
 * question comes before the file dialog, and a failed write stops the load.
 */
#include "../../support/qt_printers.h"
#include "../editing_fixture.h"
#include "../../support/metre.h"

#include <QMimeData>

namespace tarvel {
namespace {

using test::metre;
// One record here against two in `second`, so the grid's row count tells which is loaded: 2 or 3,
// header row included.
const std::initializer_list<std::int32_t> first{metre, 2 * metre, 3 * metre, 4 * metre};
const std::initializer_list<std::int32_t> second{9 * metre, 9 * metre, 9 * metre, 9 * metre,
                                                 8 * metre, 8 * metre, 8 * metre, 8 * metre};

// A load over unwritten edits asks first, as closing does: Write, Discard or Cancel.
template <class Window> class LoadQuestionTest : public test::EditingTest<Window>
{
protected:
    void SetUp() override
    {
        // Loading needs a track header, and the edit comes last, or the load itself would bring up
        // the question. Clearing the messages lets each test count its own.
        this->readTrackLength(100 * metre);
        this->loadValues(first);
        this->folder.write("ring.3do", test::modelFile(second));
        this->type(1, 2, QStringLiteral("7"));
        this->messages.clear();
    }

    std::filesystem::path ring() const { return this->folder.path("ring.3do"); }
};

TYPED_TEST_SUITE(LoadQuestionTest, test::BothPrograms, test::ProgramName);

TYPED_TEST(LoadQuestionTest, TheQuestionComesBeforeTheDialogAndEachAnswerDoesWhatItSays)
{
    const struct
    {
        const char* name;
        Answer answer;
        bool loads;
        std::vector<std::byte> oval;
        QString firstCell;
    } cases[] = {
        {"Write", Answer::write, true,
         test::modelFile({7 * metre, 2 * metre, 3 * metre, 4 * metre}), QStringLiteral("9")},
        {"Discard", Answer::discard, true, test::modelFile(first), QStringLiteral("9")},
        {"Cancel", Answer::cancel, false, test::modelFile(first), QStringLiteral("7")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        this->messages.answer(c.answer);
        // A choice scripted for Cancel would stay unused, and the `scriptDone` check would fail.
        if (c.loads)
            this->chooser.choose(this->ring());
        // Requests add up over the cases, so the count is compared with the one taken just before
        // the click.
        const auto dialogsBefore = this->chooser.requests().size();

        this->click(control::readButton);
        ASSERT_EQ(this->messages.questions().size(), 1);
        const Question& question = this->messages.questions()[0];
        EXPECT_EQ(question.title, QStringLiteral("Unwritten Edits"));
        EXPECT_EQ(question.text, QStringLiteral("The QV values read from oval.3do have edits that "
                                                "are not written.\n\nWrite them into oval.3do "
                                                "before reading QV values?"));
        EXPECT_EQ(question.answers,
                  (QList<Answer>{Answer::write, Answer::discard, Answer::cancel}));
        // Cancel opens no dialog, so no file is read again behind the user's back.
        EXPECT_EQ(this->chooser.requests().size(), dialogsBefore + (c.loads ? 1 : 0));
        EXPECT_TRUE(this->chooser.scriptDone());
        EXPECT_TRUE(this->messages.messages().isEmpty());
        EXPECT_EQ(test::readFile(this->oval()), c.oval);
        EXPECT_EQ(test::readFile(this->ring()), test::modelFile(second));
        EXPECT_EQ(this->grid().text(1, 2), c.firstCell);
        EXPECT_EQ(this->grid().rowCount(), c.loads ? 3 : 2);
        EXPECT_EQ(this->caption().endsWith(QLatin1Char('*')), !c.loads);
        // Back to the first file with its edit for the next case.
        if (c.loads) {
            this->loadValues(first);
            this->type(1, 2, QStringLiteral("7"));
        }
        // Whatever the case wrote, oval.3do holds `first` again, the bytes that the Discard and
        // Cancel cases expect to find untouched.
        this->folder.write("oval.3do", test::modelFile(first));
        this->messages.clear();
    }
}

TYPED_TEST(LoadQuestionTest, AWriteThatFailsLoadsNothing)
{
    // Another program changed a value of the loaded file: the write-back refuses it.
    const auto changed = test::modelFile({metre, 2 * metre, 3 * metre, 5 * metre});
    // On disk the last value goes from 4 m to 5 m while the pending edit is in the first, so the
    // refusal does not need both to touch the same value.
    this->folder.write("oval.3do", changed);
    const auto dialogs = this->chooser.requests().size();
    this->messages.answer(Answer::write);
    this->click(control::readButton);
    EXPECT_EQ(this->messages.messages().size(), 1);
    // The dialog stays closed, the edit stays in the grid and the file stays as the other program
    // left it.
    EXPECT_EQ(this->chooser.requests().size(), dialogs);
    EXPECT_EQ(this->grid().text(1, 2), QStringLiteral("7"));
    EXPECT_EQ(test::readFile(this->oval()), changed);
}

TYPED_TEST(LoadQuestionTest, WriteWritesTheLoadedFileAfterANewTrackHeaderToo)
{
    // The track header dialog made another file current; the edits still go where they came from.
    this->readTrackLength(metre, "ring.trk");
    this->messages.answer(Answer::write);
    this->chooser.choose(this->ring());
    this->click(control::readButton);
    EXPECT_TRUE(this->messages.messages().isEmpty());
    EXPECT_EQ(test::readFile(this->oval()),
              test::modelFile({7 * metre, 2 * metre, 3 * metre, 4 * metre}));
    EXPECT_EQ(this->grid().text(1, 2), QStringLiteral("9"));
}

TYPED_TEST(LoadQuestionTest, AFileNamedOrDroppedAsksTheSame)
{
    const auto ringName = this->pathText(this->ring());
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"named, as on the command line",
         [&] { this->window->trackFiles().openModelFile(ringName); }},
        {"dropped",
         [&] {
             // Onto the grid, as the user drops it, which hands it to the window.
             QMimeData data;
             data.setUrls({QUrl::fromLocalFile(ringName)});
             QWidget* cells = this->grid().viewport();
             // The events keep a pointer to `data`, not a copy, so it has to live until both are
             // handled.
             QDragEnterEvent enter({10, 10}, Qt::CopyAction, &data, Qt::LeftButton, {});
             QApplication::sendEvent(cells, &enter);
             ASSERT_TRUE(enter.isAccepted());
             QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
             QApplication::sendEvent(cells, &drop);
             // Runs whatever the drop may have queued, so that the question has been asked before
             // the loop counts it.
             QCoreApplication::processEvents();
         }},
    };
    for (const auto& [way, open] : ways) {
        SCOPED_TRACE(way);
        this->messages.clear();
        this->messages.answer(Answer::cancel);
        open();
        EXPECT_EQ(this->messages.questions().size(), 1);
        EXPECT_EQ(this->grid().text(1, 2), QStringLiteral("7"));
        EXPECT_EQ(this->grid().rowCount(), 2);
    }
    // The last Cancel left the edit pending, so this load has to ask again; Discard drops the 7,
    // and the 9 from ring.3do takes its place.
    this->messages.answer(Answer::discard);
    this->window->trackFiles().openModelFile(ringName);
    EXPECT_EQ(this->grid().text(1, 2), QStringLiteral("9"));
    EXPECT_FALSE(this->window->isWindowModified());
}

} // namespace
} // namespace tarvel
