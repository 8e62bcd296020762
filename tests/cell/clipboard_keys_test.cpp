#include "cell/cell_window.h"
#include "support/qt_printers.h"
#include "support/window_fixture.h"
#include "window/control_names.h"

#include <QClipboard>
#include <QLineEdit>

namespace tarvel {
namespace {

using test::clickCell;
using test::gridRange;

// tarvel_cell with 30 records: the cell of row r and column c shows 10r + c.
class ClipboardKeysTest : public test::WindowFixture<CellWindow>
{
protected:
    void SetUp() override
    {
        std::vector<std::int32_t> values;
        for (int row = 1; row <= 30; ++row)
            for (const int column : {2, 4, 3, 5})
                values.push_back((10 * row + column) * 19685);
        readTrackLength(0);
        loadValues(values);
        QGuiApplication::clipboard()->clear();
    }

    static QClipboard& clipboard() { return *QGuiApplication::clipboard(); }
    QLineEdit& editor() const { return *test::control<QLineEdit>(*window, control::cellEditor); }

    // A click opens the cell editor over the cell; Enter commits its text unchanged and gives
    // the grid the focus, one row further down.
    void clickAndEnter(int row, int column)
    {
        clickCell(grid(), row, column);
        QTest::keyClick(&editor(), Qt::Key_Return);
        ASSERT_TRUE(grid().hasFocus());
    }

    void pressOnGrid(Qt::Key key) { QTest::keyClick(&grid(), key, Qt::ControlModifier); }
    QList<QStringList> allTexts() const { return test::allTexts(grid()); }
};

TEST_F(ClipboardKeysTest, CtrlCCopiesTheSelectedCellOrElseTheCurrentValueCell)
{
    clickAndEnter(3, 4);
    // The selection has followed the current cell down: one highlight, and that is what Ctrl+C
    // copies.
    EXPECT_EQ(grid().currentCell(), (GridCell{4, 4}));
    EXPECT_EQ(grid().selectedRange(), (gridRange(4, 4, 4, 4)));
    pressOnGrid(Qt::Key_C);
    EXPECT_EQ(clipboard().text(), QStringLiteral("44\r\n"));
    EXPECT_EQ(grid().currentRow(), 4);

    grid().clearSelection();
    grid().setCurrentCell(2, 5);
    pressOnGrid(Qt::Key_C);
    EXPECT_EQ(clipboard().text(), QStringLiteral("25\r\n"));

    // In the cell editor the keys copy its text, as in any text box.
    clickCell(grid(), 5, 2);
    QTest::keyClick(&editor(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard().text(), QStringLiteral("52"));
    EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_F(ClipboardKeysTest, CtrlVPastesBlockTextAtTheCurrentCellInOneStep)
{
    clipboard().setText(QStringLiteral("7\t8\r\n9\t\r\n"));
    clickAndEnter(4, 3);
    pressOnGrid(Qt::Key_V);
    EXPECT_EQ(test::rowTexts(grid(), 5).mid(2), (QStringList{"52", "7", "8", "55"}));
    EXPECT_EQ(test::rowTexts(grid(), 6).mid(2), (QStringList{"62", "9", "", "65"}));
    EXPECT_EQ(grid().currentRow(), 7);
    EXPECT_EQ(grid().currentColumn(), 3);
    EXPECT_TRUE(messages.messages().isEmpty());

    pressOnGrid(Qt::Key_Z);
    EXPECT_EQ(test::rowTexts(grid(), 5).mid(2), (QStringList{"52", "53", "54", "55"}));
    EXPECT_EQ(test::rowTexts(grid(), 6).mid(2), (QStringList{"62", "63", "64", "65"}));
}

TEST_F(ClipboardKeysTest, ABlockThatDoesNotFitIsRefusedAndChangesNoCell)
{
    const struct
    {
        const char* name;
        int row;
        int column;
        QString text;
    } cases[] = {
        {"a column too many", 2, 4, QStringLiteral("1\t2\t3\r\n")},
        {"a row too many", 29, 2, QStringLiteral("1\r\n2\r\n3\r\n")},
    };
    for (const auto& [name, row, column, text] : cases) {
        SCOPED_TRACE(name);
        clipboard().setText(text);
        clickAndEnter(row - 1, column);
        const auto before = allTexts();
        messages.clear();
        pressOnGrid(Qt::Key_V);
        EXPECT_EQ(allTexts(), before);
        EXPECT_EQ(grid().currentRow(), row);
        EXPECT_EQ(grid().currentColumn(), column);
        ASSERT_EQ(messages.messages().size(), 1);
        EXPECT_EQ(messages.messages()[0].title, QStringLiteral("Paste Error"));
        EXPECT_EQ(messages.messages()[0].text, QStringLiteral("Data would be truncated"));
        EXPECT_EQ(caption(), QStringLiteral("Tarvel oval.trk oval.3do"));
    }
}

TEST_F(ClipboardKeysTest, CtrlVInTheOpenEditorPastesABlockIntoTheGridAndOtherTextIntoItself)
{
    // A spreadsheet user clicks a cell, which opens the editor, and pastes a block.
    clipboard().setText(QStringLiteral("7\t8\r\n9\t1\r\n"));
    clickCell(grid(), 5, 3);
    ASSERT_TRUE(editor().hasFocus());
    QTest::keyClick(&editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(editor().isVisible());
    EXPECT_TRUE(grid().hasFocus());
    EXPECT_EQ(test::rowTexts(grid(), 5).mid(2), (QStringList{"52", "7", "8", "55"}));
    EXPECT_EQ(test::rowTexts(grid(), 6).mid(2), (QStringList{"62", "9", "1", "65"}));
    // One step, as on the grid.
    pressOnGrid(Qt::Key_Z);
    EXPECT_EQ(test::rowTexts(grid(), 5).mid(2), (QStringList{"52", "53", "54", "55"}));
    EXPECT_EQ(test::rowTexts(grid(), 6).mid(2), (QStringList{"62", "63", "64", "65"}));

    // A block that does not fit is refused as on the grid, and nothing is written.
    clickCell(grid(), 5, 5);
    messages.clear();
    const auto before = allTexts();
    QTest::keyClick(&editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(allTexts(), before);
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.messages()[0].text, QStringLiteral("Data would be truncated"));

    // Text of one cell pastes into the editor's own text.
    clipboard().setText(QStringLiteral("4.5"));
    clickCell(grid(), 2, 2);
    QTest::keyClick(&editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(editor().isVisible());
    EXPECT_EQ(editor().text(), QStringLiteral("4.5"));
    EXPECT_EQ(grid().text(2, 2), QStringLiteral("22"));
    QTest::keyClick(&editor(), Qt::Key_Return);
    EXPECT_EQ(grid().text(2, 2), QStringLiteral("4.5"));
}

} // namespace
} // namespace tarvel
