/*
 * Runs the main window through its buttons, with a scripted file chooser and recorded messages in
 * place of dialogs, and checks labels, caption, grid and state. The order is that of the user: a
 * track header file gives the length and enables reading, then a model file fills the grid and
 * enables writing. Refused, cancelled or failed commands must leave the last load as it was, which
 * most tests verify by comparing the grid, labels and caption afterwards. Files are built byte by
 * byte in a folder of the test, so each case controls just what is wrong with its file.
 */
#include "core/qv_document.h"
#include "support/address_space_limit.h"
#include "support/non_regular_files.h"
#include "support/window_fixture.h"
#include "window/control_names.h"
#include "window/dialogs/file_dialog.h"
#include "window/main_window.h"

#include <QAbstractItemModel>
#include <numeric>

namespace tarvel {
namespace {

using test::ByteImage;

// The shared window alone, as both programs build it.
class SharedWindow final : public MainWindow
{
public:
    // Passes the chooser and the presenter on to the window, which is how the tests answer its
    // dialogs and read its messages.
    SharedWindow(FileChooser& chooser, MessagePresenter& messages)
        : MainWindow({{6750, 3780, 1635, 555},
                      {6750, 4590, 1635, 285},
                      {6750, 4995, 1635, 555},
                      control::cellExportButton,
                      TrackFileCommands::ExportEnabled::onceLoaded,
                      ClipboardCommands::WithoutSelection::currentValueCell,
                      {}},
                     chooser, messages)
    {}
};

class MainWindowTest : public test::WindowFixture<SharedWindow>
{
protected:
    const TrackState& state() const { return window->trackState(); }

    // Joins title and text of each message, so that one comparison covers both, and the number and
    // order of the messages too.
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const auto& message : messages.messages())
            texts.append(message.title + QStringLiteral(": ") + message.text);
        return texts;
    }
};

TEST_F(MainWindowTest, AcceptedTrackHeaderShowsTheLengthAndEnablesReading)
{
    // The header file stores the length in file units, 19 685 to the metre, so 196 850 units show
    // as 10 metres.
    readTrackLength(10 * 19685);
    EXPECT_TRUE(messages.messages().isEmpty());
    EXPECT_EQ(state().trackLength, 10);
    EXPECT_EQ(label(control::lengthLabel).text(), QStringLiteral(" 10 Meters"));
    EXPECT_TRUE(button(control::readButton).isEnabled());
    EXPECT_EQ(caption(), QStringLiteral("Tarvel oval.trk"));
    EXPECT_EQ(chooser.requests().constFirst().filters.constFirst().pattern,
              QStringLiteral("*.trk"));
}

TEST_F(MainWindowTest, EachAcceptedTrackHeaderReplacesLengthAndCaption)
{
    readTrackLength(0);
    EXPECT_EQ(label(control::lengthLabel).text(), QStringLiteral(" 0 Meters"));
    loadValues({1, 2, 3, 4});
    // A new track header starts the caption again: the name of the model file loaded before is
    // dropped. A negative length is accepted, and its minus sign takes the place of the space that
    // stands before 0 and 10.
    readTrackLength(-2 * 19685, "ring.trk");
    EXPECT_EQ(label(control::lengthLabel).text(), QStringLiteral("-2 Meters"));
    EXPECT_EQ(state().trackLength, -2);
    EXPECT_EQ(caption(), QStringLiteral("Tarvel ring.trk"));
}

TEST_F(MainWindowTest, RefusedTrackHeaderChangesNothing)
{
    readTrackLength(250 * 19685);
    // An accepted header is "KART", the number 3000 and the length, 12 bytes in all. The cases
    // break the tag's case, the number, the kind of file and the size; the last one has ten bytes
    // and ends in the middle of the length.
    const std::pair<const char*, std::vector<std::byte>> cases[] = {
        {"lower.trk", ByteImage().text("kart").int32(3000).int32(19685)},
        {"v3001.trk", ByteImage().text("KART").int32(3001).int32(19685)},
        {"model.trk", test::modelFile({1, 2, 3, 4})},
        {"empty.trk", {}},
        {"seven.trk", ByteImage().text("KART").text("abc")},
        {"short.trk", ByteImage().text("KART").int32(3000).text("ab")},
    };
    for (const auto& [name, bytes] : cases) {
        messages.clear();
        open(control::trackLengthButton, folder.write(name, bytes));
        EXPECT_EQ(messageTexts(),
                  QStringList{QStringLiteral("Invalid File Format: This is not a .trk file!")})
            << name;
        EXPECT_EQ(state().trackLength, 250);
        EXPECT_EQ(label(control::lengthLabel).text(), QStringLiteral(" 250 Meters"));
        EXPECT_EQ(caption(), QStringLiteral("Tarvel oval.trk"));
    }
}

TEST_F(MainWindowTest, AFileThatCannotBeReadIsNamedAndChangesNothing)
{
    // The chooser answers with a path where no file exists, so opening fails after the dialog was
    // accepted. The message has to give both the path and the system's reason.
    open(control::trackLengthButton, folder.path("gone.trk"));
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.messages()[0].title, QStringLiteral("File Error"));
    EXPECT_TRUE(messages.messages()[0].text.contains(
        QString::fromStdString(folder.path("gone.trk").string())));
    EXPECT_TRUE(messages.messages()[0].text.contains(QStringLiteral("No such file or directory")));
    EXPECT_FALSE(button(control::readButton).isEnabled());
    EXPECT_EQ(label(control::lengthLabel).text(), QStringLiteral("???? Meters"));
    EXPECT_EQ(caption(), QStringLiteral("Tarvel"));

    // Reading is enabled only by an accepted track header, so one is needed before the read button
    // can be given a folder.
    readTrackLength(19685);
    messages.clear();
    open(control::readButton, folder.path());
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_TRUE(messages.messages()[0].text.endsWith(QStringLiteral(" is a folder, not a file.")));
    EXPECT_FALSE(button(control::writeButton).isEnabled());
}

TEST_F(MainWindowTest, ADialogCancelledBeforeAnyFileWasChosenDoesNothing)
{
    chooser.cancel();
    click(control::trackLengthButton);
    EXPECT_TRUE(messages.messages().isEmpty());
    EXPECT_FALSE(button(control::readButton).isEnabled());
    EXPECT_EQ(caption(), QStringLiteral("Tarvel"));
}

TEST_F(MainWindowTest, ACancelledDialogGoesOnWithTheCurrentFile)
{
    readTrackLength(19685);
    chooser.cancel();
    // A cancelled dialog falls back on the file chosen last, whichever button it was chosen for.
    // Here that is a track header, which the read command refuses as a model.
    click(control::readButton); // the track header file is still current
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral("Invalid File Format: This is not a Track .3do file!")});

    loadValues({1, 2, 3, 4});
    chooser.cancel();
    click(control::readButton); // the model file is loaded again
    // The second oval.3do in the caption shows that the file was really loaded again, as each load
    // adds its name.
    EXPECT_EQ(caption(), QStringLiteral("Tarvel oval.trk oval.3do oval.3do"));
    EXPECT_EQ(chooser.requests().last().folder, QString::fromStdString(folder.path().string()));
}

TEST_F(MainWindowTest, LoadingFillsOneRowPerRecord)
{
    readTrackLength(100 * 19685);
    // Three records on 100 m start at 0, 33 and 66, with the fractions dropped. The 16 in the last
    // record could pass for the tag that begins a block, but the 78 740 values its count would
    // then claim run past the end of the file, so it is not taken for one.
    loadValues({5 * 19685, 5 * 19685 + 1, -1, 19685 - 1, //
                0, 19685, 2 * 19685, 3 * 19685,          //
                -19685, -19686, 16, 4 * 19685});
    ASSERT_TRUE(messages.messages().isEmpty());
    auto& grid = this->grid();
    ASSERT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(test::rowTexts(grid, 0),
              (QStringList{"Rec#", "Start", "Forward1", "Back1", "Forward2", "Back2"}));
    EXPECT_EQ(test::rowTexts(grid, 1), (QStringList{"1", " 0", "5", "-1", "5", "0"}));
    EXPECT_EQ(test::rowTexts(grid, 2), (QStringList{"2", " 33", "0", "2", "1", "3"}));
    EXPECT_EQ(test::rowTexts(grid, 3), (QStringList{"3", " 66", "-1", "0", "-2", "4"}));
    EXPECT_EQ(label(control::recordsLabel).text(), QStringLiteral(" 3 QV Records"));
    EXPECT_EQ(caption(), QStringLiteral("Tarvel oval.trk oval.3do"));
    EXPECT_TRUE(button(control::writeButton).isEnabled());
    // The user starts at the first record's Forward1, selected.
    EXPECT_EQ(grid.currentCell(), (GridCell{1, 2}));
    EXPECT_EQ(grid.selectedRange(), (test::gridRange(1, 1, 2, 2)));
    // The values start at byte 28 counted from 0, which is position 29 counted from 1.
    EXPECT_EQ(window->document().place().valuesOffset() + 1, 29);
    EXPECT_EQ(window->document().place().valueCount, 12);
    EXPECT_EQ(state().loadedFile, test::identityOf(folder.path("oval.3do")));
    EXPECT_EQ(chooser.requests().last().filters.constFirst().pattern, QStringLiteral("*.3do"));
}

TEST_F(MainWindowTest, ASecondLoadShrinksOrGrowsTheGrid)
{
    // A negative length gives negative starts: the second of two records starts at -50.
    readTrackLength(-100 * 19685);
    std::vector<std::int32_t> many(40);
    std::iota(many.begin(), many.end(), 0);
    loadValues(many, "big.3do");
    // Forty values are ten records, and the header row makes eleven rows.
    ASSERT_EQ(grid().rowCount(), 11);
    loadValues({7 * 19685, 0, 0, 0, 0, 0, 0, 0}, "small.3do");
    ASSERT_EQ(grid().rowCount(), 3);
    EXPECT_EQ(test::rowTexts(grid(), 1), (QStringList{"1", " 0", "7", "0", "0", "0"}));
    EXPECT_EQ(test::rowTexts(grid(), 2), (QStringList{"2", "-50", "0", "0", "0", "0"}));
    loadValues(many, "big.3do");
    ASSERT_EQ(grid().rowCount(), 11);
    EXPECT_EQ(test::rowTexts(grid(), 10)[0], QStringLiteral("10"));
    EXPECT_EQ(caption(), QStringLiteral("Tarvel oval.trk big.3do small.3do big.3do"));
}

TEST_F(MainWindowTest, ABlockWithoutRecordsLeavesTheHeaderRowAlone)
{
    readTrackLength(100 * 19685);
    loadValues({1, 2, 3, 4});
    loadValues({}, "empty.3do");
    EXPECT_TRUE(messages.messages().isEmpty());
    EXPECT_EQ(grid().rowCount(), 1);
    // With no record there is no value cell to start at, so the header row stays current. The
    // block itself is valid, and writing is enabled even so.
    EXPECT_EQ(grid().currentRow(), 0);
    EXPECT_EQ(label(control::recordsLabel).text(), QStringLiteral(" 0 QV Records"));
    EXPECT_TRUE(button(control::writeButton).isEnabled());
    EXPECT_EQ(caption(), QStringLiteral("Tarvel oval.trk oval.3do empty.3do"));
    EXPECT_EQ(window->document().place().valueCount, 0);
}

TEST_F(MainWindowTest, AFileThatReadsTwoWaysLoadsTheBlockThatEndsItAndSaysSo)
{
    readTrackLength(100 * 19685);
    // Model data that holds 16 and 12 makes a block of three records from byte 8 to the end;
    // inside it stands a block of two records from byte 20, with model data after it.
    const auto bytes = ByteImage()
                           .text("4OD3")
                           .int32(0)
                           .int32s({16, 12})
                           .fill(4)
                           .qvBlock({1 * 19685, 2 * 19685, 3 * 19685, 4 * 19685, 0, 0, 0, 0})
                           .fill(4)
                           .bytes();
    const auto path = folder.write("twice.3do", bytes);
    open(control::readButton, path);
    EXPECT_EQ(window->document().place(), (QvBlockPlace{8, 12}));
    EXPECT_EQ(label(control::recordsLabel).text(), QStringLiteral(" 3 QV Records"));
    EXPECT_EQ(caption(), QStringLiteral("Tarvel oval.trk twice.3do"));
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral("Two QV Blocks: \"%1\" can be read two ways: as 3 QV "
                                         "records from byte 8 to the end of the file, or as 2 QV "
                                         "records from byte 20, inside them. The 3 QV records "
                                         "from byte 8 were read; check them before writing back.")
                              .arg(QString::fromStdString(path.string()))});

    // A block of four records whose first value is 0: its count 16 reads as a tag, but no real
    // block stands there.
    messages.clear();
    // Sixteen values make both the tag and the count of this block 16, and the 0 after them would
    // be the count of a second block with no values. It must not raise the question of two
    // readings.
    std::vector<std::int32_t> fourRecords(16, 0);
    loadValues(fourRecords, "four.3do");
    EXPECT_TRUE(messages.messages().isEmpty());
    EXPECT_EQ(label(control::recordsLabel).text(), QStringLiteral(" 4 QV Records"));
}

TEST_F(MainWindowTest, RefusedModelFilesLeaveTheLastLoadAsItWas)
{
    readTrackLength(100 * 19685);
    loadValues({5 * 19685, 0, 0, 0});
    // The cases break one thing each: the tag's case, no block in the file, a count of 400 with
    // only two values behind it, a file that ends too early, and a track header instead of a
    // model.
    const std::pair<const char*, std::vector<std::byte>> cases[] = {
        {"lower.3do", ByteImage().text("4od3").int32(0).fill(12).qvBlock({1, 2, 3, 4})},
        {"noblock.3do", ByteImage().text("4OD3").int32(0).fill(40)},
        {"beyond.3do", ByteImage().text("4OD3").int32(0).int32(16).int32(400).int32s({1, 2})},
        {"tiny.3do", ByteImage().text("4OD3").text("ab")},
        {"header.trk", test::trackHeaderFile(19685)},
    };
    for (const auto& [name, bytes] : cases) {
        messages.clear();
        open(control::readButton, folder.write(name, bytes));
        EXPECT_EQ(messageTexts(), QStringList{QStringLiteral(
                                      "Invalid File Format: This is not a Track .3do file!")})
            << name;
        EXPECT_EQ(grid().rowCount(), 2);
        EXPECT_EQ(test::rowTexts(grid(), 1), (QStringList{"1", " 0", "5", "0", "0", "0"}));
        EXPECT_EQ(label(control::recordsLabel).text(), QStringLiteral(" 1 QV Records"));
        EXPECT_EQ(caption(), QStringLiteral("Tarvel oval.trk oval.3do"));
        EXPECT_EQ(state().loadedFile, test::identityOf(folder.path("oval.3do")));
        // The dialog does move on to the refused file, while loadedFile still names the one shown
        // in the grid. The two must not be taken for each other.
        EXPECT_EQ(window->fileDialog().fileTitle(), QString::fromLatin1(name));
    }
}

TEST_F(MainWindowTest, LoadsAHundredThousandRecords)
{
    readTrackLength(100000 * 19685);
    std::vector<std::int32_t> values(400000);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<std::int32_t>(i % 100000) * 19685;
    loadValues(values);
    ASSERT_EQ(grid().rowCount(), 100001);
    // The last record holds 99996 to 99999 in file order; the grid swaps the middle two. With 100
    // 000 m for as many records, each starts one metre after the one before.
    EXPECT_EQ(test::rowTexts(grid(), 100000),
              (QStringList{"100000", " 99999", "99996", "99998", "99997", "99999"}));
    EXPECT_EQ(label(control::recordsLabel).text(), QStringLiteral(" 100000 QV Records"));
}

// What a refused or cancelled command must leave as it was.
class MainWindowLoadedTest : public MainWindowTest
{
protected:
    // Loads one record on a track of 100 m and clears the messages, so that a message found later
    // comes from the command under test.
    void SetUp() override
    {
        readTrackLength(100 * 19685);
        loadValues({5 * 19685, 0, 0, 0});
        messages.clear();
    }

    // Compares everything a load would change, down to the identity of the loaded file. The name
    // is printed when a check fails.
    void expectTheFirstLoadShown(const std::string& name)
    {
        EXPECT_EQ(grid().rowCount(), 2) << name;
        EXPECT_EQ(test::rowTexts(grid(), 1), (QStringList{"1", " 0", "5", "0", "0", "0"})) << name;
        EXPECT_EQ(label(control::recordsLabel).text(), QStringLiteral(" 1 QV Records")) << name;
        EXPECT_EQ(caption(), QStringLiteral("Tarvel oval.trk oval.3do")) << name;
        EXPECT_EQ(state().loadedFile, test::identityOf(folder.path("oval.3do"))) << name;
    }
};

TEST_F(MainWindowLoadedTest, ALongScanShowsItsProgressAndACancelChangesNothing)
{
    // The block does not end the file, so the scan reads it all, from the end to the start.
    const auto slow = folder.write(
        "slow.3do", ByteImage().text("4OD3").int32(0).qvBlock({1, 2, 3, 4}).fill(6 << 20));
    // Cancels at the second report, so exactly two reports must have arrived and the progress
    // display must still be ended.
    messages.cancelProgressAt(2);
    open(control::readButton, slow);
    EXPECT_TRUE(messages.messages().isEmpty());
    ASSERT_EQ(messages.progress().size(), 2);
    const auto& cancelled = messages.progress().last();
    EXPECT_EQ(cancelled.title, QStringLiteral("Read QV Values from 3DO"));
    EXPECT_EQ(cancelled.label, QStringLiteral("Looking for the QV block of slow.3do\u2026"));
    EXPECT_EQ(cancelled.reports.size(), 2);
    EXPECT_TRUE(cancelled.ended);
    expectTheFirstLoadShown("cancelled");

    // Not cancelled, the scan reports its way from the end of the file to its start.
    messages.cancelProgressAt(0);
    open(control::readButton, slow);
    EXPECT_TRUE(messages.messages().isEmpty());
    const auto& finished = messages.progress().last();
    EXPECT_TRUE(finished.ended);
    ASSERT_GE(finished.reports.size(), 3);
    // The reports must not go backwards and lie strictly between 0 and 1, even though the scan
    // itself runs toward the start of the file.
    EXPECT_TRUE(std::is_sorted(finished.reports.begin(), finished.reports.end()));
    EXPECT_GT(finished.reports.first(), 0.0);
    EXPECT_LT(finished.reports.last(), 1.0);
    EXPECT_EQ(test::rowTexts(grid(), 1), (QStringList{"1", " 0", "0", "0", "0", "0"}));
}

TEST_F(MainWindowLoadedTest, ASparseFileIsScannedWithoutReadingItsHoles)
{
    // A terabyte, nearly all of it one hole: read in full it would take minutes.
    const test::Watchdog watchdog(60);
    const std::int64_t length = std::int64_t{1} << 40;
    // The last 4096 bytes are real data without a block, so the scan starts there, has to cross
    // the hole and finds the block at byte 8.
    const auto sparse =
        folder.writeSparse("sparse.3do", length,
                           {{0, ByteImage().text("4OD3").int32(0).qvBlock({3 * 19685, 0, 0, 0})},
                            {length - 4096, ByteImage().fill(4096)}});
    open(control::readButton, sparse);
    EXPECT_TRUE(messages.messages().isEmpty());
    EXPECT_EQ(test::rowTexts(grid(), 1), (QStringList{"1", " 0", "3", "0", "0", "0"}));
}

TEST_F(MainWindowLoadedTest, MemoryThatRunsOutGivesAMessageAndChangesNothing)
{
    if (!test::failedAllocationsThrow)
        GTEST_SKIP() << "under AddressSanitizer an allocation that fails ends the process";
    // 100 million values claimed, in a sparse file: 400 MB to hold them.
    const std::int32_t count = 100'000'000;
    // The size matches the claim: 16 bytes before the values and 4 for each of them. The count is
    // thus believable, and the load gets as far as asking for the memory.
    const auto huge =
        folder.writeSparse("huge.3do", 16 + std::int64_t{4} * count,
                           {{0, ByteImage().text("4OD3").int32(0).int32(16).int32(count)}});
    // The text of 256 MiB is made before the limit is set. Under the limit of 128 MiB a further
    // copy of it cannot be made, while the short edit of one cell still fits.
    const std::vector<CellText> edits{{{1, 2}, "9"}, {{1, 4}, std::string(256 << 20, '7')}};
    {
        const test::AddressSpaceLimit limit(128 << 20);
        open(control::readButton, huge);
        edit(1, 3, QString::fromLatin1("1"));
        window->editCells(edits);
    }
    ASSERT_GE(messages.messages().size(), 2);
    for (const auto& message : messages.messages())
        EXPECT_EQ(message.title, QStringLiteral("Not Enough Memory"));
    EXPECT_EQ(messages.messages().last().text,
              QStringLiteral("There is not enough memory to finish this. Nothing was changed."));
    // The edit of one cell went through; the one that ran out of memory changed no cell.
    EXPECT_EQ(test::rowTexts(grid(), 1), (QStringList{"1", " 0", "5", "1", "0", "0"}));
    EXPECT_EQ(label(control::recordsLabel).text(), QStringLiteral(" 1 QV Records"));
    EXPECT_EQ(state().loadedFile, test::identityOf(folder.path("oval.3do")));
}

TEST_F(MainWindowLoadedTest, ACellDrawsNoMoreThanAScreenfulOfALongTextButKeepsItAll)
{
    const QString tenMegabytes = QStringLiteral("12") + QString(10 << 20, QLatin1Char('5'));
    edit(1, 3, tenMegabytes);
    edit(0, 4, tenMegabytes);
    const auto* model = grid().model();
    const auto shown = model->data(model->index(0, 3), Qt::DisplayRole).toString();
    // The display text is cut after 4096 characters and ends in an ellipsis. The header cell
    // follows the same rule, while text() returns all 10 485 762 characters for both.
    EXPECT_EQ(shown, tenMegabytes.left(4096) + QChar(0x2026));
    EXPECT_EQ(model->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), shown);
    EXPECT_EQ(grid().text(1, 3), tenMegabytes);
    EXPECT_EQ(grid().text(0, 4).size(), (10 << 20) + 2);
    // A text of a few thousand characters is drawn whole.
    const QString fourThousand(4096, QLatin1Char('8'));
    edit(1, 4, fourThousand);
    EXPECT_EQ(model->data(model->index(0, 4), Qt::DisplayRole).toString(), fourThousand);
}

} // namespace
} // namespace tarvel
