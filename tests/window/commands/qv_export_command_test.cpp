/*
 * Runs the export command in real windows and compares the bytes it writes, the dialog request it
 * makes, the messages it shows and the state it must leave alone. The typed tests run once for
 * each of the two programs' windows; the two fixtures at the end pin down what differs between
 * them before any values are loaded. Data goes from a model file in file order (Forward1,
 * Forward2, Back1, Back2) into the grid, and from there as text into the .qv file in column order.
 * A test therefore has to load values before it edits cells or exports.
 */
#include "../track_file_command_fixture.h"
#include "window/control_names.h"

namespace tarvel {
namespace {

using test::readFile;

// The base class depends on the template parameter, so its members are found only through
// "this->"; without it the names would not compile in the typed tests.
template <class Window> class ExportCommandTest : public test::TrackFileCommandTest<Window>
{
protected:
    // A track header has been read before each test, but no QV values: a test that needs records
    // calls loadValues itself.
    void SetUp() override { this->readTrackLength(100 * 19685); }

    // The same name the export dialog proposes after oval.3do is loaded, so tests can look here
    // for a file that must not exist.
    std::filesystem::path qv() const { return this->folder.path("oval.qv"); }
};

TYPED_TEST_SUITE(ExportCommandTest, test::BothPrograms, test::ProgramName);

TYPED_TEST(ExportCommandTest, WritesOneLinePerRecordInGridColumnOrder)
{
    // An unedited cell is exported in whole metres, 19685 file units each, rounded down and not
    // towards zero: record 2's first value, -1 file unit, comes out as "-1". In record 1 the
    // file's 12, 7, -5, 0 becomes "12 -5 7 0", because Back1 stands before Forward2 in the grid.
    this->loadValues({12 * 19685, 7 * 19685, -5 * 19685, 0, //
                      -1, 19685, 2 * 19685, 3 * 19685,      //
                      100 * 19685, 0, 0, -19685});
    // The cell and the selection are set away from where a load leaves them, so that an export
    // that walks the grid by moving either one is noticed.
    this->grid().setCurrentCell(2, 4);
    this->grid().selectCells(test::gridRange(1, 3, 3, 3));
    this->exportTo(this->qv());
    EXPECT_TRUE(this->messages.messages().isEmpty());
    // Forward1, Back1, Forward2, Back2: the grid's order, not the file's.
    EXPECT_EQ(readFile(this->qv()), this->bytesOf("12 -5 7 0 \r\n"
                                                  "-1 2 1 3 \r\n"
                                                  "100 0 0 -1 \r\n"));
    const auto& request = this->chooser.requests().last();
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.filters, (QList<FileFilter>{{QStringLiteral("QV"), QStringLiteral("*.qv")}}));
    EXPECT_EQ(request.folder, this->pathText(this->folder.path()));
    EXPECT_EQ(request.proposedName, QStringLiteral("oval.qv"));
    // The user's place is theirs: the current cell and the selection stay.
    EXPECT_EQ(this->grid().currentCell(), (GridCell{2, 4}));
    EXPECT_EQ(this->grid().selectedRange(), (test::gridRange(1, 3, 3, 3)));
}

TYPED_TEST(ExportCommandTest, EditedCellsAreRoundedToOneDecimal)
{
    // Two records of zeros, so that each exported number comes from an edit. Halves go away from
    // zero (12.25 gives 12.3, -12.25 gives -12.3), the zero before the point is dropped (".5"),
    // and a value that rounds to nothing loses its sign (-0.04 gives "0").
    this->loadValues({0, 0, 0, 0, 0, 0, 0, 0});
    const std::tuple<int, int, const char*> edits[] = {
        {1, 2, "12.25"}, {1, 3, "-12.25"}, {1, 4, "0.5"},   {1, 5, "-0.5"},
        {2, 2, "007"},   {2, 3, "234.56"}, {2, 4, "-0.04"}, {2, 5, " 7.04 "},
    };
    for (const auto& [row, column, text] : edits)
        this->edit(row, column, text);
    this->exportTo(this->qv());
    EXPECT_TRUE(this->messages.messages().isEmpty());
    EXPECT_EQ(readFile(this->qv()), this->bytesOf("12.3 -12.3 .5 -.5 \r\n"
                                                  "7 234.6 0 7 \r\n"));
}

TYPED_TEST(ExportCommandTest, AGridWithoutRecordsGivesAnEmptyFile)
{
    this->loadValues({});
    this->exportTo(this->qv());
    EXPECT_TRUE(this->messages.messages().isEmpty());
    // Existence is checked on its own, since the result wanted is a file of no bytes and not a
    // missing file.
    EXPECT_TRUE(std::filesystem::exists(this->qv()));
    EXPECT_EQ(readFile(this->qv()), std::vector<std::byte>{});
}

TYPED_TEST(ExportCommandTest, ASecondExportToTheSameNameLeavesOnlyItsLines)
{
    // The first export writes a line of 22 bytes, the second one of 10. If the file were not cut
    // to its new length, the end of the first line would still follow the second.
    this->loadValues({1000 * 19685, 2000 * 19685, 3000 * 19685, 4000 * 19685});
    this->exportTo(this->qv());
    this->loadValues({1, 2, 3, 4});
    this->exportTo(this->qv());
    EXPECT_TRUE(this->messages.messages().isEmpty());
    EXPECT_EQ(readFile(this->qv()), this->bytesOf("0 0 0 0 \r\n"));
}

TYPED_TEST(ExportCommandTest, ACancelledDialogWritesNothingAndKeepsTheCurrentFile)
{
    // The extra file unit is not visible in the grid, which shows 5. It has to survive the
    // write-back below, where only Back1 was edited.
    this->loadValues({5 * 19685 + 1, 0, 0, 0});
    this->chooser.cancel();
    this->click(test::exportButtonOf<TypeParam>);
    EXPECT_TRUE(this->messages.messages().isEmpty());
    EXPECT_EQ(this->chooser.requests().last().proposedName, QStringLiteral("oval.qv"));
    EXPECT_FALSE(std::filesystem::exists(this->qv()));
    EXPECT_EQ(this->window->fileDialog().fileName(), this->pathText(this->folder.path("oval.3do")));
    // Writing back still goes to the model file.
    this->edit(1, 3, "2");
    this->write();
    EXPECT_TRUE(this->messages.messages().isEmpty());
    EXPECT_EQ(readFile(this->folder.path("oval.3do")),
              test::modelFile({5 * 19685 + 1, 0, 2 * 19685, 0}));
}

TYPED_TEST(ExportCommandTest, ATargetThatCannotBeWrittenIsNamedAndNothingIsLeftBehind)
{
    this->loadValues({1, 2, 3, 4});
    // An ordinary file used as a folder makes the system answer "Not a directory", while the
    // folder that was never made gives "No such file or directory".
    this->folder.write("plain", this->bytesOf("x"));
    std::filesystem::create_directory(this->folder.path("exports"));
    const std::pair<std::filesystem::path, QString> cases[] = {
        {this->folder.path("missing") / "oval.qv", QStringLiteral("No such file or directory.")},
        {this->folder.path("plain") / "oval.qv", QStringLiteral("Not a directory.")},
    };
    for (const auto& [target, reason] : cases) {
        this->messages.clear();
        this->exportTo(target);
        EXPECT_EQ(this->messageTexts(),
                  QStringList{QStringLiteral("File Error: Cannot write \"") +
                              this->pathText(target) + QStringLiteral("\": ") + reason});
        // The whole tree is listed, so a temporary file left in the folder or below it would show
        // up as an extra name.
        std::vector<std::filesystem::path> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(this->folder.path()))
            names.push_back(entry.path().filename());
        // A directory iterator gives its entries in no particular order, so the names are sorted
        // before they are compared.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names,
                  (std::vector<std::filesystem::path>{"exports", "oval.3do", "oval.trk", "plain"}));
        EXPECT_EQ(readFile(this->folder.path("plain")), this->bytesOf("x"));
    }
}

TYPED_TEST(ExportCommandTest, ACellThatIsNotANumberRefusesTheExportBeforeTheDialog)
{
    this->loadValues({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // Two bad cells in the same record: the message names the first in column order, Forward2, and
    // stops there.
    this->edit(3, 4, "abc");
    this->edit(3, 5, "1,000");
    // Loading has used the chooser already, so the test compares the number of requests before and
    // after instead of expecting none.
    const auto dialogs = this->chooser.requests().size();
    const auto currentFile = this->window->fileDialog().fileName();
    this->click(test::exportButtonOf<TypeParam>);
    EXPECT_EQ(this->messageTexts(),
              QStringList{QStringLiteral("Export Refused: Record 3, Forward2: \"abc\" is not a "
                                         "number. Nothing was exported.")});
    EXPECT_EQ(this->chooser.requests().size(), dialogs);
    EXPECT_EQ(this->window->fileDialog().fileName(), currentFile);
    EXPECT_FALSE(std::filesystem::exists(this->qv()));
}

TYPED_TEST(ExportCommandTest, AfterAnExportWriteGoesToTheLoadedModelFile)
{
    this->loadValues({5 * 19685 + 1, 0, 0, 0});
    this->edit(1, 3, "2");
    this->exportTo(this->qv());
    const auto exported = readFile(this->qv());
    this->write();
    EXPECT_TRUE(this->messages.messages().isEmpty());
    EXPECT_TRUE(this->done());
    EXPECT_EQ(readFile(this->qv()), exported);
    EXPECT_EQ(readFile(this->folder.path("oval.3do")),
              test::modelFile({5 * 19685 + 1, 0, 2 * 19685, 0}));

    // The next export proposes the export file's own name, in its folder.
    this->exportTo(this->qv());
    EXPECT_EQ(this->chooser.requests().last().proposedName, QStringLiteral("oval.qv"));
}

TYPED_TEST(ExportCommandTest, ExportsAHundredThousandRecords)
{
    // The largest value is (99999 + 3) * 19685 = 1968539370, which still fits in 32 bits.
    std::vector<std::int32_t> values(400000);
    std::string expected;
    for (int record = 0; record < 100000; ++record) {
        for (int k = 0; k < 4; ++k)
            values[static_cast<std::size_t>(4 * record + k)] = (record + k) * 19685;
        // Forward1, Back1, Forward2, Back2 are the record's values 0, 2, 1 and 3.
        for (const int k : {0, 2, 1, 3})
            expected += std::to_string(record + k) + ' ';
        expected += "\r\n";
    }
    this->loadValues(values);
    this->exportTo(this->qv());
    EXPECT_TRUE(this->messages.messages().isEmpty());
    EXPECT_EQ(readFile(this->qv()), this->bytesOf(expected));
}

using BlockExportTest = test::TrackFileCommandTest<BlockWindow>;

TEST_F(BlockExportTest, AnExportBeforeAnyLoadSaysSoAndWritesNothing)
{
    // A file already there, with content of its own, shows that even an export given its target
    // directly does not open or empty it before the refusal.
    const auto existing = folder.write("first.qv", bytesOf("12 -5 0 7 \r\n"));
    const auto before = folderContents();
    const std::function<void()> exports[] = {
        [&] { click(control::blockExportButton); },
        [&] { window->trackFiles().exportTo(pathText(existing)); },
    };
    // Both ways in are tried: the button, which would ask for a name, and the direct call, which
    // has one already.
    for (const auto& exportNow : exports) {
        messages.clear();
        exportNow();
        ASSERT_EQ(messages.messages().size(), 1);
        EXPECT_EQ(messages.messages()[0].title, QStringLiteral("No QV Values"));
        EXPECT_TRUE(
            messages.messages()[0].text.startsWith(QStringLiteral("No QV values are loaded")));
        // Asked before any dialog: there is nothing a chosen file could get.
        EXPECT_TRUE(chooser.requests().isEmpty());
        EXPECT_EQ(folderContents(), before);
        EXPECT_EQ(grid().currentCell(), (GridCell{0, 5}));
    }
    // A track header read is no load either.
    readTrackLength(19685);
    messages.clear();
    click(control::blockExportButton);
    EXPECT_EQ(messages.messages().size(), 1);
    // The one new file is the track header just read; the refused export adds none.
    EXPECT_EQ(folderContents().size(), before.size() + 1);
    EXPECT_EQ(readFile(existing), bytesOf("12 -5 0 7 \r\n"));
}

using CellExportTest = test::TrackFileCommandTest<CellWindow>;

TEST_F(CellExportTest, TheExportButtonWaitsForALoad)
{
    // This window keeps its button disabled until values are there, where the block window lets
    // the click through and answers with a message.
    EXPECT_FALSE(button(control::cellExportButton).isEnabled());
    readTrackLength(19685);
    EXPECT_FALSE(button(control::cellExportButton).isEnabled());
    loadValues({1, 2, 3, 4});
    EXPECT_TRUE(button(control::cellExportButton).isEnabled());
}

} // namespace
} // namespace tarvel
