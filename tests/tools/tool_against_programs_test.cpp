// The tool and the programs on the same files: the tool's export is the programs' export, and
// its import writes what the programs' write-back writes for the same cell texts, but for a
// number that is its value rounded to its own decimals: a field keeps the value, where a text
// the user typed into the grid is stored by the store rule.

#include "../window/track_file_command_fixture.h"
#include "tool_run.h"
#include "window/commands/view_commands.h"
#include "../support/metre.h"

#include <QClipboard>
#include <limits>

namespace tarvel {
namespace {

using test::readFile;
using test::runTool;

using test::metre;
constexpr auto least = std::numeric_limits<std::int32_t>::min();
constexpr auto greatest = std::numeric_limits<std::int32_t>::max();

// Values in file units that show as every kind of whole metre: floors of fractions, negatives,
// the extremes, and 16, which a scan for the block tag meets first.
const std::vector<std::int32_t> trackValues{
    5 * metre,   5 * metre + 1, -1,     metre - 1, least,     greatest,     16,    -16,
    250000,      -250000,       0,      7,         -metre,    -metre - 1,   metre, 2 * metre - 1,
    999 * metre, -42,           123456, -7654321,  metre / 2, -(metre / 2), 1,     -2,
};

template <class Window> class ToolAgainstProgramsTest : public test::TrackFileCommandTest<Window>
{
protected:
    void SetUp() override { this->readTrackLength(100 * metre); }
};

TYPED_TEST_SUITE(ToolAgainstProgramsTest, test::BothPrograms, test::ProgramName);

TYPED_TEST(ToolAgainstProgramsTest, TheExportIsTheProgramsExportByteForByte)
{
    this->loadValues(trackValues);
    this->exportTo(this->folder.path("program.qv"));
    ASSERT_EQ(this->messageTexts(), QStringList{});

    const auto run =
        runTool({"export", this->folder.path("oval.3do"), "-o", this->folder.path("tool.qv")});
    EXPECT_EQ(run.status, 0) << run.err;
    const auto exported = readFile(this->folder.path("program.qv"));
    EXPECT_EQ(readFile(this->folder.path("tool.qv")), exported);
    EXPECT_TRUE(test::textOf(exported).starts_with("5 -1 5 0 \r\n-109093 0 109092 -1 \r\n"));
}

TYPED_TEST(ToolAgainstProgramsTest, TheImportWritesWhatTheWriteBackWritesForTheSameTexts)
{
    // Grid order Forward1, Back1, Forward2, Back2. "5", "0", "-109093", "109092" and "-1" are
    // among the texts their values show, and keep them as they are; the others are edits.
    const std::vector<std::array<std::string, 4>> rows{
        {"5", "12.5", "-0.5", "0"},      {"-109093", "0", "109092", "-0.25"},
        {"12.7", "-12.7", "+3", "0.05"}, {"0", "-1", "0", "-2"},
        {"999", "-.5", "123.456", "7"},  {"0", "0", "1", "-1"},
    };
    const auto original = test::modelFile(trackValues);
    this->loadValues(trackValues);
    std::string qv;
    for (std::size_t record = 0; record < rows.size(); ++record) {
        for (std::size_t field = 0; field < 4; ++field) {
            this->edit(static_cast<int>(record) + 1, static_cast<int>(field) + 2,
                       QString::fromStdString(rows[record][field]));
            qv += rows[record][field] + (field < 3 ? "\t" : "\r\n");
        }
    }
    this->write();
    ASSERT_EQ(this->messageTexts(), QStringList{});
    const auto written = readFile(this->folder.path("oval.3do"));
    ASSERT_NE(written, original);

    const auto model = this->folder.write("tool.3do", original);
    const auto values = this->folder.write("tool.qv", this->bytesOf(qv));
    const auto run = runTool({"import", model, values});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(model), written);
}

TYPED_TEST(ToolAgainstProgramsTest, ANumberWithDecimalsThatIsItsValueRoundedKeepsItOnlyInTheImport)
{
    // 40.0158 m: "40.0" and "40.02" are the value rounded.
    const std::vector<std::int32_t> values{787711, 787711, 787711, 787711};
    const auto original = test::modelFile(values);
    this->loadValues(values);
    this->edit(1, 2, QStringLiteral("40.0"));
    this->edit(1, 3, QStringLiteral("40.02"));
    this->write();
    ASSERT_EQ(this->messageTexts(), QStringList{});
    // Forward1 787 400 (40.0 m), Forward2 787 711, Back1 787 794 (40.02 m), Back2 787 711.
    EXPECT_EQ(readFile(this->folder.path("oval.3do")),
              test::modelFile({787400, 787711, 787794, 787711}));

    const auto model = this->folder.write("tool.3do", original);
    const auto run = runTool(
        {"import", model, this->folder.write("tool.qv", this->bytesOf("40.0 40.02 40 40\r\n"))});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(model), original);
}

TYPED_TEST(ToolAgainstProgramsTest, WithExactValuesTheGridAndCopyShowWhatTheCsvExportWrites)
{
    this->loadValues(trackValues);
    const auto run = runTool(
        {"export", "--csv", this->folder.path("oval.3do"), "-o", this->folder.path("t.csv")});
    ASSERT_EQ(run.status, 0) << run.err;
    // Each line after the header: Record, Start, then Forward1, Back1, Forward2, Back2.
    QStringList lines = QString::fromStdString(test::textOf(readFile(this->folder.path("t.csv"))))
                            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    lines.removeFirst();
    const int records = static_cast<int>(trackValues.size() / 4);
    ASSERT_EQ(lines.size(), records);

    QAction* exactValues = test::command(*this->window, command::exactValues);
    ASSERT_NE(exactValues, nullptr);
    exactValues->trigger();
    QString copied;
    for (int record = 1; record <= records; ++record) {
        const QStringList fields = lines[record - 1].split(QLatin1Char(','));
        ASSERT_EQ(fields.size(), 6);
        for (int column = 2; column < 6; ++column)
            EXPECT_EQ(this->grid().text(record, column), fields[column])
                << "record " << record << ", column " << column;
        copied += fields.mid(2).join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    }
    // Copy takes what the cells show.
    if (this->grid().multiSelect() == 0 && std::is_same_v<TypeParam, BlockWindow>)
        this->click(control::multiSelectSwitch);
    this->grid().selectCells(test::gridRange(1, records, 2, 5));
    this->grid().setFocus();
    QTest::keyClick(&this->grid(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), copied);
}

} // namespace
} // namespace tarvel
