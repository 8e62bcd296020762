/*
 * Closes a window in different states and checks whether it asks about unwritten edits, what each
 * answer does to the file, and whether the window stays open. Answers are queued before the close,
 * and the questions and messages it raises are recorded for comparison. One window serves all
 * cases of a test, so it is shown again and the records are cleared between them. What matters for
 * the question is whether loaded values have edits that are not written, not which other files
 * were chosen or exported since.
 */
#include "../editing_fixture.h"
#include "../../support/metre.h"

#include <functional>

namespace tarvel {
namespace {

using test::metre;
// In file order: Forward1, Forward2, Back1, Back2. Forward1 is 5 m and 13780 units, about 5.7 m,
// so a file written with 8 is easily told from the untouched one.
const std::initializer_list<std::int32_t> loaded{5 * metre + 13780, 2 * metre, 3 * metre,
                                                 4 * metre};

// The base depends on the template parameter, so its members are found only through this->.
template <class Window> class CloseQuestionTest : public test::EditingTest<Window>
{
protected:
    void SetUp() override { this->readTrackLength(100 * metre); }

    // A window closed in one case is shown again for the next.
    void showAgain()
    {
        // A case answered with Cancel leaves the window open, and then nothing is to be done.
        if (this->window->isVisible())
            return;
        this->window->show();
        QApplication::setActiveWindow(this->window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(this->window.get()));
    }
};

// Each test below runs once for every window type in the list.
TYPED_TEST_SUITE(CloseQuestionTest, test::BothPrograms, test::ProgramName);

TYPED_TEST(CloseQuestionTest, ClosingWithUnwrittenEditsAsksWhetherToWriteThemFirst)
{
    const struct
    {
        const char* name;
        // "8" is taken as it is. "1,5" is no plain number, so writing it raises a second question;
        // answering Write there stores one metre.
        const char* text;                    // typed into Forward1 of record 1
        // Left empty where nothing happens between the edit and the close, and called only if set.
        std::function<void()> beforeClosing; // after the edit
        // Given in the order in which the questions appear. All must be used up, so a question
        // that is not asked fails the case.
        std::vector<Answer> answers;
        bool closes;
        std::vector<std::byte> file;
        QStringList messages;
    } cases[] = {
        {"Write",
         "8",
         {},
         {Answer::write},
         true,
         test::modelFile({8 * metre, 2 * metre, 3 * metre, 4 * metre}),
         {}},
        {"Discard", "8", {}, {Answer::discard}, true, test::modelFile(loaded), {}},
        {"Cancel", "8", {}, {Answer::cancel}, false, test::modelFile(loaded), {}},
        {"Write into the loaded file, though the track header file was chosen since",
         "8",
         [this] { this->readTrackLength(metre, "ring.trk"); },
         {Answer::write},
         true,
         test::modelFile({8 * metre, 2 * metre, 3 * metre, 4 * metre}),
         {}},
        {"Write into the loaded file, though an export was made since",
         "8",
         [this] { this->exportTo(this->folder.path("oval.qv")); },
         {Answer::write},
         true,
         test::modelFile({8 * metre, 2 * metre, 3 * metre, 4 * metre}),
         {}},
        {"Write refused: the model file rewritten since, its block elsewhere",
         "8",
         [this] { this->folder.write("oval.3do", test::modelFile(loaded, 16)); },
         {Answer::write},
         false,
         test::modelFile(loaded, 16),
         {QStringLiteral("Write Refused: The QV block of \"%1\" is no longer where it was read. "
                         "Read its QV values again before writing them.")
              .arg(this->pathText(this->oval()))}},
        {"Write, then Cancel at the question about a text that is no plain number",
         "1,5",
         {},
         {Answer::write, Answer::cancel},
         false,
         test::modelFile(loaded),
         {}},
        {"Write, and Write again at that question",
         "1,5",
         {},
         {Answer::write, Answer::write},
         true,
         test::modelFile({metre, 2 * metre, 3 * metre, 4 * metre}),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        this->showAgain();
        // The edits of a case whose window stayed open are given up before the next load.
        if (this->window->isWindowModified())
            this->messages.answer(Answer::discard);
        // The file is loaded afresh, so what an earlier case wrote does not carry over. If edits
        // are still pending, the load asks about them first and takes the Discard queued above.
        this->loadValues(loaded);
        // Row 0 is the header and the first two columns are the record and its start, so this cell
        // is Forward1 of record 1.
        this->type(1, 2, QString::fromLatin1(c.text));
        if (c.beforeClosing)
            c.beforeClosing();
        // Loading and the steps before closing may have raised messages of their own. Clearing
        // them here leaves those of the close alone to be compared.
        this->messages.clear();
        for (const Answer answer : c.answers)
            this->messages.answer(answer);

        // close() returns false when the window declines to close, which has to agree with its
        // staying visible.
        EXPECT_EQ(this->window->close(), c.closes);
        EXPECT_EQ(this->window->isVisible(), !c.closes);
        EXPECT_TRUE(this->messages.scriptDone());
        // Fatal, because taking the first element of an empty list below is not allowed. That
        // first question is the same in all cases; a second one shows only through the used-up
        // answers.
        ASSERT_FALSE(this->messages.questions().isEmpty());
        const Question& question = this->messages.questions().constFirst();
        EXPECT_EQ(question.title, QStringLiteral("Unwritten Edits"));
        EXPECT_EQ(question.text, QStringLiteral("The QV values read from oval.3do have edits that "
                                                "are not written.\n\nWrite them into oval.3do "
                                                "before closing?"));
        EXPECT_EQ(question.answers,
                  (QList<Answer>{Answer::write, Answer::discard, Answer::cancel}));
        EXPECT_EQ(question.preferred, Answer::write);
        EXPECT_EQ(this->messageTexts(), c.messages);
        EXPECT_EQ(test::readFile(this->oval()), c.file);
        // A window that stays open keeps its edits and its mark.
        if (!c.closes) {
            EXPECT_TRUE(this->caption().endsWith(QLatin1Char('*')));
        }
    }
}

TYPED_TEST(CloseQuestionTest, WithoutUnwrittenEditsTheWindowClosesAtOnce)
{
    // The order counts: the first two cases need a window into which nothing has been loaded, and
    // the later ones load values into that same window.
    const struct
    {
        const char* name;
        std::function<void()> steps;
    } cases[] = {
        {"nothing loaded", [] {}},
        {"an edit of the header row before any load",
         [this] {
             const CellText header{{0, 5}, "B2"};
             this->window->editCells({&header, 1});
         }},
        {"a load", [this] { this->loadValues(loaded); }},
        {"an edit undone",
         [this] {
             this->loadValues(loaded);
             this->type(1, 2, QStringLiteral("8"));
             this->undo();
         }},
        {"an edit written",
         [this] {
             this->loadValues(loaded);
             this->type(1, 2, QStringLiteral("8"));
             this->write();
         }},
        {"an edit, then a load",
         [this] {
             this->loadValues(loaded);
             this->type(1, 2, QStringLiteral("8"));
             // This answer is used up by the load that follows, which asks about the edit. The
             // close afterwards then has nothing left to ask.
             this->messages.answer(Answer::discard);
             this->loadValues(loaded);
         }},
    };
    for (const auto& [name, steps] : cases) {
        SCOPED_TRACE(name);
        this->showAgain();
        steps();
        // Drops the question that the last load raised, so the check below sees the close alone.
        this->messages.clear();
        EXPECT_TRUE(this->window->close());
        EXPECT_TRUE(this->messages.questions().isEmpty());
    }
}

} // namespace
} // namespace tarvel
