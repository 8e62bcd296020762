/*
 * Drives the block window's entry box with mouse and key events and compares the box, the grid's
 * cells, the current cell and the focus afterwards. A double-click on a cell makes it current and
 * hands an emptied box the focus; Enter then copies the box into the current cell and returns the
 * focus to the grid. Most tests run on a loaded track, the last one on a window with nothing
 * loaded.
 */
#include "block/block_window.h"
#include "loaded_block_window.h"
#include "window/control_names.h"

#include <QLineEdit>

namespace tarvel {
namespace {

using test::clickCell;

class EntryPanelTest : public test::LoadedBlockWindow
{
protected:
    QLineEdit& entryBox() const { return *test::control<QLineEdit>(*window, control::entryBox); }
};

TEST_F(EntryPanelTest, DoubleClickEmptiesTheEntryBoxAndGivesItTheFocus)
{
    entryBox().setText(QStringLiteral("typed before"));
    const QString cell = grid().text(4, 3);
    test::doubleClickCell(grid(), 4, 3);
    EXPECT_EQ(entryBox().text(), QString());
    EXPECT_TRUE(entryBox().hasFocus());
    EXPECT_EQ(grid().currentRow(), 4);
    EXPECT_EQ(grid().currentColumn(), 3);
    EXPECT_EQ(grid().text(4, 3), cell);
}

TEST_F(EntryPanelTest, EnterWritesTheTextAsTypedIntoTheCurrentCellAndGivesTheGridTheFocus)
{
    const struct
    {
        const char* name;
        QString text;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"a number", QStringLiteral("-12"), Qt::Key_Return, Qt::NoModifier},
        {"the keypad's Enter", QStringLiteral("7"), Qt::Key_Enter, Qt::KeypadModifier},
        {"with Shift", QStringLiteral("1,5"), Qt::Key_Return, Qt::ShiftModifier},
        {"with Ctrl", QStringLiteral(" x y "), Qt::Key_Return, Qt::ControlModifier},
        {"with Alt", QStringLiteral("a;b"), Qt::Key_Return, Qt::AltModifier},
        {"an empty box", QString(), Qt::Key_Return, Qt::NoModifier},
    };
    int row = 1;
    // Each case uses its own row of column 4, rows 1 to 6. The box keeps its text after Enter, so
    // the double-click is needed to empty it: without it the second case would type onto the first
    // and give "-127".
    for (const auto& [name, text, key, modifiers] : cases) {
        SCOPED_TRACE(name);
        test::doubleClickCell(grid(), row, 4);
        QTest::keyClicks(&entryBox(), text);
        QTest::keyClick(&entryBox(), key, modifiers);
        EXPECT_EQ(grid().text(row, 4), text);
        EXPECT_TRUE(grid().hasFocus());
        EXPECT_EQ(entryBox().text(), text);
        ++row;
    }
}

TEST_F(EntryPanelTest, OtherKeysOnlyEditTheEntryBox)
{
    clickCell(grid(), 2, 2);
    const auto before = allTexts();
    QTest::mouseClick(&entryBox(), Qt::LeftButton);
    QTest::keyClicks(&entryBox(), QStringLiteral("123"));
    QTest::keyClick(&entryBox(), Qt::Key_Backspace);
    QTest::keyClick(&entryBox(), Qt::Key_Tab);
    // Backspace takes the 3 off "123", and Tab leaves the box without writing, unlike Enter.
    EXPECT_EQ(entryBox().text(), QStringLiteral("12"));
    EXPECT_EQ(allTexts(), before);
}

using EntryPanelAtStartUpTest = test::WindowFixture<BlockWindow>;

TEST_F(EntryPanelAtStartUpTest, EnterWritesIntoTheHeaderCellOfColumn5)
{
    auto& box = *test::control<QLineEdit>(*window, control::entryBox);
    QTest::mouseClick(&box, Qt::LeftButton);
    QTest::keyClicks(&box, QStringLiteral("42"));
    QTest::keyClick(&box, Qt::Key_Return);
    // With nothing loaded the current cell is in row 0, so the text replaces a column heading.
    EXPECT_EQ(test::rowTexts(grid(), 0),
              (QStringList{"Rec#", "Start", "Forward1", "Back1", "Forward2", "42"}));
    EXPECT_TRUE(grid().hasFocus());
}

} // namespace
} // namespace tarvel
