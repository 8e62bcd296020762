/*
 * Checks when Write asks before it turns cell texts into numbers, and what reaches the file after
 * each answer. A table of cases drives one test: each case loads the same two records, puts its
 * texts into cells, lines up an answer if a question is due, runs Write, and compares the
 * question, the model file and the window's state. A second test shows that a value out of range
 * stops the Write before any question. Both run for both programs.
 */
#include "../editing_fixture.h"
#include "../../support/metre.h"

#include <optional>

namespace tarvel {
namespace {

using test::metre;

// Sets only the track length; the tests load their own values, since each case has to start from
// an unedited track.
template <class Window> class WriteBackQuestionTest : public test::EditingTest<Window>
{
protected:
    void SetUp() override { this->readTrackLength(100 * metre); }
};

TYPED_TEST_SUITE(WriteBackQuestionTest, test::BothPrograms, test::ProgramName);

TYPED_TEST(WriteBackQuestionTest, TextsThatAreNoPlainNumbersAreWrittenOnlyAfterAQuestion)
{
    // Raw file units, not metres, so a value that was never edited is easily told from a written
    // one. The cases that expect these values share this list's array, which therefore has to
    // outlive them.
    const std::initializer_list<std::int32_t> loaded{1, 2, 3, 4, 5, 6, 7, 8};
    const QString preamble = QStringLiteral("Some edited cells do not hold a plain number. Each is "
                                            "written as the number it begins with:\n\n");
    const QString ending = QStringLiteral("\n\nWrite the QV values all the same?");
    const struct
    {
        const char* name;
        std::vector<CellText> edits;
        std::optional<Answer> answer; // none: no question
        // Left empty where a question comes but its text is not compared.
        QString question;
        // The file keeps both Forward values before both Back values, while the grid's columns 2
        // to 5 alternate them. So in the first case "-3" in column 3 becomes the record's third
        // value and " 7 " in column 4 its second; 12.5 m, 246062.5 units, is stored as 246062.
        std::initializer_list<std::int32_t> file; // in file order
    } cases[] = {
        {"plain numbers",
         {{{1, 2}, "12.5"}, {{1, 3}, "-3"}, {{1, 4}, " 7 "}, {{2, 5}, ".5"}},
         std::nullopt,
         {},
         {246062, 7 * metre, -3 * metre, 4, 5, 6, 7, 9842}},
        {"a comma, written",
         {{{1, 2}, "1,5"}},
         Answer::write,
         preamble + QStringLiteral("Record 1, Forward1: \"1,5\" is written as 1 m") + ending,
         {metre, 2, 3, 4, 5, 6, 7, 8}},
        {"a comma, cancelled", {{{1, 2}, "1,5"}}, Answer::cancel, {}, loaded},
        {"what spreadsheets copy, written",
         {{{1, 2}, "1,500"},
          {{1, 3}, "$12.50"},
          {{1, 4}, "50.00%"},
          {{1, 5}, "=A1*2"},
          {{2, 2}, "12,5"},
          {{2, 3}, "-0,5"},
          {{2, 4}, "3"}},
         Answer::write,
         preamble +
             QStringLiteral("Record 1, Forward1: \"1,500\" is written as 1 m\n"
                            "Record 1, Back1: \"$12.50\" is written as 0\n"
                            "Record 1, Forward2: \"50.00%\" is written as 50 m\n"
                            "Record 1, Back2: \"=A1*2\" is written as 0\n"
                            "Record 2, Forward1: \"12,5\" is written as 12 m\n"
                            "and 1 more cell.") +
             ending,
         {metre, 50 * metre, 0, 0, 12 * metre, 3 * metre, 0, 8}},
        {"an emptied cell and letters, cancelled",
         {{{1, 5}, ""}, {{2, 2}, "abc"}, {{2, 3}, "x"}},
         Answer::cancel,
         {},
         loaded},
        {"texts in the header row and the fixed columns are never written",
         {{{0, 2}, "x,y"}, {{1, 0}, "a"}, {{2, 1}, "b"}},
         std::nullopt,
         {},
         loaded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The edits of a case cancelled before are given up.
        if (this->window->isWindowModified())
            this->messages.answer(Answer::discard);
        // With edits pending the load asks about them first, which uses up the discard lined up
        // above.
        this->loadValues(loaded);
        this->window->editCells(c.edits);
        // Drops the question the load may have asked, so that the count below is of Write's
        // questions alone.
        this->messages.clear();
        if (c.answer)
            this->messages.answer(*c.answer);
        const bool doneBefore = this->done();

        this->write();
        EXPECT_TRUE(this->messages.messages().isEmpty());
        EXPECT_TRUE(this->messages.scriptDone());
        EXPECT_EQ(this->messages.questions().size(), c.answer ? 1 : 0);
        if (c.answer) {
            const Question& question = this->messages.questions().constFirst();
            EXPECT_EQ(question.title, QStringLiteral("Write QV Values to 3DO"));
            if (!c.question.isEmpty()) {
                // At most five cells are listed and the rest counted. The spreadsheet case has six
                // such texts, as its "3" is a plain number, so "-0,5" is the "1 more cell".
                EXPECT_EQ(question.text, c.question);
            }
            EXPECT_EQ(question.answers, (QList<Answer>{Answer::write, Answer::cancel}));
            // Enter on the question must not write.
            EXPECT_EQ(question.preferred, Answer::cancel);
        }
        EXPECT_EQ(test::readFile(this->oval()), test::modelFile(c.file));
        // Cancel writes nothing and leaves everything as it was.
        const bool written = c.answer != Answer::cancel;
        EXPECT_EQ(this->done(), doneBefore || written);
        EXPECT_EQ(this->caption().endsWith(QLatin1Char('*')), !written);
    }
}

TYPED_TEST(WriteBackQuestionTest, ACellThatCannotBeWrittenIsRefusedWithoutAQuestion)
{
    this->loadValues({1, 2, 3, 4});
    // "1,5" alone would bring up the question. 200000 m is 3937000000 units, more than the
    // 2147483647 a 32-bit value can hold, and that is found first.
    const std::vector<CellText> edits{{{1, 2}, "1,5"}, {{1, 3}, "200000"}};
    this->window->editCells(edits);
    this->write();
    EXPECT_TRUE(this->messages.questions().isEmpty());
    EXPECT_EQ(this->messageTexts(),
              QStringList{QStringLiteral("Value Out of Range: Record 1, Back1: \"200000\" is out "
                                         "of the range of a QV value. Nothing was written.")});
    // The cell that could have been written was held back too.
    EXPECT_EQ(test::readFile(this->oval()), test::modelFile({1, 2, 3, 4}));
}

} // namespace
} // namespace tarvel
