/*
 * Runs the write-back, which stores the grid's values in the model file they were loaded from, and
 * compares the file with the exact bytes expected. Unedited cells must keep their stored value to
 * the file unit, while edited ones are converted from their text. Other tests change the file, its
 * name or the current file between the load and the write, and check whether the write is refused
 * or still reaches the loaded file. The order is thus load, edit or disturb, write, and then a
 * look at the messages, the "Done!" mark and the folder.
 */
#include "../../support/file_size_limit.h"
#include "../track_file_command_fixture.h"
#include "window/control_names.h"

#include <functional>

namespace tarvel {
namespace {

using test::ByteImage;
using test::readFile;

template <class Window> class WriteBackCommandTest : public test::TrackFileCommandTest<Window>
{
protected:
    // With the track header read here, a test has to add just its own values; loadValues stores
    // them in oval.3do and reads them from there.
    void SetUp() override { this->readTrackLength(100 * 19685); }

    std::filesystem::path oval() const { return this->folder.path("oval.3do"); }
};

TYPED_TEST_SUITE(WriteBackCommandTest, test::BothPrograms, test::ProgramName);

TYPED_TEST(WriteBackCommandTest, WritingWithoutAnEditChangesNoByte)
{
    // Most of these are no whole number of metres, so writing back the texts shown would change
    // them: 5 * 19685 + 1 shows as 5, which would return as 98425 instead of 98426. The last is
    // the largest value 32 bits can hold.
    this->loadValues({5 * 19685 + 1, 5 * 19685, -1, 0, //
                      19685 - 1, -19686, 17, 2147483647});
    const auto before = readFile(this->oval());
    // Checked before the write, so that the "Done!" found afterwards is known to come from it.
    EXPECT_FALSE(this->done());
    this->grid().setCurrentCell(2, 4);
    this->grid().selectCells(test::gridRange(1, 2, 3, 4));
    this->write();
    EXPECT_TRUE(this->messages.messages().isEmpty());
    EXPECT_TRUE(this->done());
    EXPECT_EQ(readFile(this->oval()), before);
    // The user's place is theirs: the current cell and the selection stay.
    EXPECT_EQ(this->grid().currentCell(), (GridCell{2, 4}));
    EXPECT_EQ(this->grid().selectedRange(), (test::gridRange(1, 2, 3, 4)));
}

TYPED_TEST(WriteBackCommandTest, EditedCellsAreStoredByTheStoreRule)
{
    // What the texts turn into: "12.5" is 246062.5 file units and is stored as 246062, "0.5"
    // likewise as 9842; "abc" and an empty text give 0; the space in " 1 2" is skipped, giving 12;
    // "&H10" is read as hexadecimal 16; "1,5" stops at the comma and gives 1.
    this->loadValues({0, 0, 0, 0, 0, 0, 0, 0});
    const std::tuple<int, int, const char*> edits[] = {
        {1, 2, "12.5"}, {1, 3, "abc"},  {1, 4, ""},    {1, 5, " 1 2"},
        {2, 2, "-1"},   {2, 3, "&H10"}, {2, 4, "1,5"}, {2, 5, "0.5"},
    };
    for (const auto& [row, column, text] : edits)
        this->edit(row, column, text);
    // Five of them are no plain numbers: the write-back asks once, and goes on by the store rule.
    this->messages.answer(Answer::write);
    this->write();
    EXPECT_EQ(this->messages.questions().size(), 1);
    EXPECT_TRUE(this->messages.messages().isEmpty());
    // In file order: Forward1, Forward2, Back1, Back2.
    EXPECT_EQ(readFile(this->oval()), test::modelFile({246062, 0, 0, 12 * 19685, //
                                                       -19685, 19685, 16 * 19685, 9842}));
}

TYPED_TEST(WriteBackCommandTest, ASecondWriteLeavesTheFileAsIfOnlyItHadRun)
{
    // Forward1 and its 7 odd file units are never edited and must come through both writes.
    // Forward2 goes from 4 * 19685 + 3 to 88582, the stored form of 4.5 metres, and must not drift
    // when it is written a second time.
    this->loadValues({3 * 19685 + 7, 4 * 19685 + 3, 5 * 19685 + 1, 6 * 19685});
    this->edit(1, 3, "9");
    this->edit(1, 4, "4.5");
    this->write();
    // The second write finds Forward2 still showing "4.5" and writes it alike.
    this->edit(1, 3, "2");
    this->edit(1, 5, "-3");
    this->write();
    EXPECT_TRUE(this->messages.messages().isEmpty());
    EXPECT_EQ(readFile(this->oval()),
              test::modelFile({3 * 19685 + 7, 88582, 2 * 19685, -3 * 19685}));
    // The written cell still shows "4.5" as typed; it has not been turned into the whole metres a
    // freshly loaded value shows.
    EXPECT_EQ(test::rowTexts(this->grid(), 1), (QStringList{"1", " 0", "3", "2", "4.5", "-3"}));
}

TYPED_TEST(WriteBackCommandTest, ACellEditedBackToTheTextItShowedKeepsItsValue)
{
    // The value is 250000 file units, about 12.7 metres, and shows as 12. Typing 13 and then 12
    // again brings back the shown text, so the stored 250000 must stay and not become 12 * 19685 =
    // 236220.
    this->loadValues({12 * 19685 + 13780, 0, 0, 0});
    const auto before = readFile(this->oval());
    this->edit(1, 2, "13");
    this->edit(1, 2, "12");
    this->write();
    EXPECT_EQ(readFile(this->oval()), before);
}

TYPED_TEST(WriteBackCommandTest, ABlockWithoutValuesShowsDoneAndWritesNothing)
{
    // A load of no records is still a load: the write succeeds and says so, and the current row
    // stays 0, since there is no record row to go to.
    this->loadValues({});
    this->write();
    EXPECT_TRUE(this->messages.messages().isEmpty());
    EXPECT_TRUE(this->done());
    EXPECT_EQ(readFile(this->oval()), test::modelFile({}));
    EXPECT_EQ(this->grid().currentRow(), 0);
}

TYPED_TEST(WriteBackCommandTest, EveryRefusalLeavesTheFilesAndDoneAsTheyWere)
{
    // Ends the three messages that begin with "Write Refused", where loading again is the way out.
    // The out-of-range value and the missing file have messages of their own.
    const auto loadAgain = QStringLiteral(" Read its QV values again before writing them.");
    struct Case
    {
        const char* name;
        std::function<void()> makeCurrent; // after the load, before the write
        QString message;
    };
    // Each case breaks one condition of the write. 200000 metres would be 3937000000 file units,
    // beyond the 2147483647 a value can hold. In the first case the values change along with the
    // place of the block, and the message is about the place, so that check comes first.
    const Case cases[] = {
        {"the loaded file rewritten with its block elsewhere",
         [this] {
             this->folder.write("oval.3do", test::modelFile({1, 2, 3, 4}, 16));
         },
         QStringLiteral("Write Refused: The QV block of \"") + this->pathText(this->oval()) +
             QStringLiteral("\" is no longer where it was read.") + loadAgain},
        {"a cell beyond the range of a QV value", [this] { this->edit(1, 3, "200000"); },
         QStringLiteral("Value Out of Range: Record 1, Back1: \"200000\" is out of the range of a "
                        "QV value. Nothing was written.")},
        {"the loaded file removed", [this] { std::filesystem::remove(this->oval()); },
         QStringLiteral("File Error: Cannot write \"") + this->pathText(this->oval()) +
             QStringLiteral("\": No such file or directory.")},
        {"another file renamed over the loaded one, as an editor saves",
         [this] {
             // The new file holds the same values in the same layout, so comparing contents would
             // find nothing; the refusal has to come from recognising that the name now leads to
             // another file.
             this->folder.write("saved.3do",
                                test::modelFile({5 * 19685, 6 * 19685, 7 * 19685, 8 * 19685}));
             std::filesystem::rename(this->folder.path("saved.3do"), this->oval());
         },
         QStringLiteral("Write Refused: \"") + this->pathText(this->oval()) +
             QStringLiteral("\" is not the file whose QV values were read.") + loadAgain},
        {"a value of the loaded file changed by another program",
         [this] {
             // The file is rewritten under its own name with the block where it was, and one value
             // differs, 9 metres for 8. That leaves the comparison of values as the check that can
             // catch it.
             this->folder.write("oval.3do",
                                test::modelFile({5 * 19685, 6 * 19685, 7 * 19685, 9 * 19685}));
         },
         QStringLiteral("Write Refused: \"") + this->pathText(this->oval()) +
             QStringLiteral("\" was changed by another program since its QV values were read.") +
             loadAgain},
    };

    // "Done!" keeps its state, whether no write has shown it yet or one has.
    for (const bool doneBefore : {false, true}) {
        // Five cases in two passes. In the first pass no write succeeds, so "Done!" has not been
        // shown yet; in the second an unedited write puts it there before the file is disturbed.
        for (const auto& c : cases) {
            // The edit of the case before, refused, is given up.
            if (this->window->isWindowModified())
                this->messages.answer(Answer::discard);
            this->loadValues({5 * 19685, 6 * 19685, 7 * 19685, 8 * 19685});
            if (doneBefore)
                this->write();
            // Stops the test here if the starting state is wrong, because the later check that
            // "Done!" kept its state would then prove nothing.
            ASSERT_EQ(this->done(), doneBefore);
            c.makeCurrent();
            // Taken after the case has made its change, so the comparison below shows what the
            // refused write did and would also find a file it left behind.
            const auto before = this->folderContents();
            this->grid().setCurrentCell(1, 2);
            this->messages.clear();

            this->write();
            EXPECT_EQ(this->messageTexts(), QStringList{c.message}) << c.name;
            EXPECT_EQ(this->done(), doneBefore) << c.name;
            EXPECT_EQ(this->folderContents(), before) << c.name;
            EXPECT_EQ(this->grid().currentRow(), 1) << c.name;
            EXPECT_EQ(this->grid().currentColumn(), 2) << c.name;
        }
    }
}

TYPED_TEST(WriteBackCommandTest, WritesTheLoadedFileWhateverFileADialogMadeCurrentSince)
{
    const auto other = this->folder.path("other.3do");
    const auto qv = this->folder.path("oval.qv");
    struct Case
    {
        const char* name;
        std::function<void()> makeCurrent; // after the edit, before the write
        // Its bytes are read after makeCurrent has run, since that step is what creates the file.
        std::filesystem::path untouched;   // the file made current, as it was
    };
    const Case cases[] = {
        {"an export", [&] { this->exportTo(qv); }, qv},
        {"a new track header file", [this] { this->readTrackLength(19685, "ring.trk"); },
         this->folder.path("ring.trk")},
        {"a file of three bytes chosen in the track header dialog",
         [this] {
             this->open(control::trackLengthButton,
                        this->folder.write("tiny.3do", ByteImage().text("4OD")));
         },
         this->folder.path("tiny.3do")},
        {"another model file chosen in the track header dialog",
         [&] {
             // This one is a complete model file with a block of one record, like the loaded one.
             // A write that followed the current file could go through here without an error, and
             // the wrong file would be changed.
             this->open(control::trackLengthButton,
                        this->folder.write("other.3do", test::modelFile({1, 2, 3, 4})));
         },
         other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        this->loadValues({5 * 19685 + 1, 0, 0, 0});
        this->edit(1, 3, "2");
        c.makeCurrent();
        const auto untouched = readFile(c.untouched);
        // Drops whatever the case's own step reported, so that the check below speaks of the write
        // alone.
        this->messages.clear();
        this->write();
        EXPECT_TRUE(this->messages.messages().isEmpty());
        EXPECT_TRUE(this->done());
        EXPECT_FALSE(this->window->isWindowModified());
        EXPECT_EQ(readFile(this->oval()), test::modelFile({5 * 19685 + 1, 0, 2 * 19685, 0}));
        EXPECT_EQ(readFile(c.untouched), untouched);
    }
}

TYPED_TEST(WriteBackCommandTest, WritesAHundredThousandRecordsInPlace)
{
    std::vector<std::int32_t> values(400000);
    // The added file unit makes a value that was converted from its shown text stand out. The
    // largest is 99999 * 19685 + 1 = 1968480316, within 32 bits.
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<std::int32_t>(i % 100000) * 19685 + 1;
    this->loadValues(values);
    // Grid row 100000, column 5 is Back2 of the last record and so the last value in the file,
    // which shows that the write reaches the end of the block.
    this->edit(100000, 5, "-7");
    this->write();
    EXPECT_TRUE(this->messages.messages().isEmpty());
    values.back() = -7 * 19685;
    EXPECT_EQ(readFile(this->oval()), test::modelFile(values));
}

TYPED_TEST(WriteBackCommandTest, ALinkTurnedToAnotherFileSinceTheLoadIsNotWrittenThrough)
{
    // Both files have the same bytes, so after the link is turned the two can be told apart by the
    // file itself, not by its values.
    const auto a = this->folder.write("a.3do", test::modelFile({1, 2, 3, 4}));
    const auto b = this->folder.write("b.3do", test::modelFile({1, 2, 3, 4}));
    const auto current = this->folder.path("cur.3do");
    std::filesystem::create_symlink(a, current);
    this->open(control::readButton, current);
    this->edit(1, 2, "7");
    std::filesystem::remove(current);
    std::filesystem::create_symlink(b, current);
    this->write();
    EXPECT_EQ(this->messageTexts(),
              QStringList{QStringLiteral("Write Refused: \"") + this->pathText(current) +
                          QStringLiteral("\" is not the file whose QV values were read. Read its "
                                         "QV values again before writing them.")});
    EXPECT_EQ(readFile(b), test::modelFile({1, 2, 3, 4}));
    EXPECT_EQ(readFile(a), test::modelFile({1, 2, 3, 4}));
    EXPECT_FALSE(this->done());
}

TYPED_TEST(WriteBackCommandTest, OfTwoWindowsOnOneFileTheOneThatReadItBeforeTheOthersWriteIsRefused)
{
    this->loadValues({5 * 19685, 6 * 19685, 7 * 19685, 8 * 19685});
    // The second window has its own chooser and presenter, so its dialogs and messages do not mix
    // with those the fixture records for the first.
    test::ScriptedFileChooser chooser;
    test::RecordingMessagePresenter messages;
    TypeParam second(chooser, messages);
    second.trackFiles().openTrackHeader(this->pathText(this->folder.path("oval.trk")));
    second.trackFiles().openModelFile(this->pathText(this->oval()));
    const CellText secondEdit{{1, 3}, "2"};
    second.editCells({&secondEdit, 1});
    QTest::mouseClick(test::control<QPushButton>(second, control::writeButton), Qt::LeftButton);
    ASSERT_TRUE(messages.messages().isEmpty());
    const auto written = readFile(this->oval());
    // The other window's write changes the values in place and keeps the file the same. The first
    // window's refusal therefore speaks of a changed file, not of another one.
    EXPECT_EQ(written, test::modelFile({5 * 19685, 6 * 19685, 2 * 19685, 8 * 19685}));

    // The first window would write back 7 over the other's 2, without a word.
    this->edit(1, 5, "1");
    this->write();
    EXPECT_EQ(this->messageTexts(),
              QStringList{QStringLiteral("Write Refused: \"") + this->pathText(this->oval()) +
                          QStringLiteral("\" was changed by another program since its QV values "
                                         "were read. Read its QV values again before writing "
                                         "them.")});
    EXPECT_EQ(readFile(this->oval()), written);
    EXPECT_FALSE(this->done());
}

TYPED_TEST(WriteBackCommandTest, AWriteStoppedPartWayPutsTheValuesBackAndSaysSo)
{
    // Model data enough for the journal to stay below the limit that stops the values.
    this->open(control::readButton,
               this->folder.write(
                   "oval.3do",
                   test::modelFile({5 * 19685, 6 * 19685, 7 * 19685, 8 * 19685, 1, 2, 3, 4}, 200)));
    // One edit at the very start of the block and one at its end: the first can be stored before
    // the limit is met, so there is something to put back when the second fails.
    this->edit(1, 2, "1");
    this->edit(2, 5, "1");
    const auto before = readFile(this->oval());
    {
        // Below the end of the block: the second record cannot be written.
        const test::FileSizeLimit limit(before.size() - 8);
        this->write();
    }
    // The message gives the system's reason and also says that the restore worked, which the byte
    // comparison below confirms.
    EXPECT_EQ(this->messageTexts(),
              QStringList{QStringLiteral("File Error: Cannot write \"") +
                          this->pathText(this->oval()) +
                          QStringLiteral("\": File too large. The values it held before were "
                                         "put back: the file is as it was.")});
    EXPECT_EQ(readFile(this->oval()), before);
    EXPECT_FALSE(this->done());

    // The edits are still there, and go out once the file may grow.
    this->messages.clear();
    // The limit ended with the scope above. This write must find the edits still pending and its
    // record of the file still matching, or it would be refused as a change from outside.
    this->write();
    EXPECT_TRUE(this->messages.messages().isEmpty());
    EXPECT_EQ(readFile(this->oval()), test::modelFile({19685, 6 * 19685, 7 * 19685, 8 * 19685, //
                                                       1, 2, 3, 19685},
                                                      200));
}

} // namespace
} // namespace tarvel
