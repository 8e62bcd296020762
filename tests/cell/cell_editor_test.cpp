/*
 * Drives the one line edit that tarvel_cell lays over a value cell, from opening through typing to
 * commit or dismissal. A click, F2, Enter or a typed character opens it; Enter writes its text to
 * the grid and moves down; other ways out drop the text. Most tests load records, open the editor,
 * act on it, and then call expectOver or expectClosedOn to compare editor, cell text and current
 * cell. Grid and editor share the client area, so positions are compared in its pixels. The last
 * tests follow edits through to the model file on disk.
 */
#include "cell/cell_window.h"
#include "support/window_fixture.h"
#include "window/control_names.h"
#include "window/twips.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QWheelEvent>
#include <functional>

namespace tarvel {
namespace {

using test::clickCell;
using test::gridRange;

class CellEditorTest : public test::WindowFixture<CellWindow>
{
protected:
    QLineEdit& editor() const { return *test::control<QLineEdit>(*window, control::cellEditor); }

    // Records whose value cells all read differently, every second one negative.
    void loadRecords(int count)
    {
        std::vector<std::int32_t> values;
        for (int record = 0; record < count; ++record)
            for (int value = 0; value < 4; ++value) {
                // Record 0 gives 10, -11, 12 and -13 metres, which land in columns 2, 4, 3 and 5,
                // so columns 4 and 5 hold the negative ones. The 7 added to each is a remainder
                // below one metre that the cells don't show; a write that rebuilt an unedited
                // value from its cell text would lose it.
                const int metres = (record + 1) * 10 + value;
                values.push_back((value % 2 == 0 ? metres : -metres) * 19685 + 7);
            }
        readTrackLength(1000 * 19685);
        loadValues(values);
    }

    // The window's client area, where the grid and the editor stand.
    QWidget& area() const { return *test::control<QWidget>(*window, control::clientArea); }

    // Where the grid draws a cell, in the client area's pixels, as the view itself places it.
    QRect cellInWindow(int row, int column) const
    {
        // The view has no row for the header, so grid row 1 is view row 0, while columns count
        // alike in both. The viewport positions include the scroll offset, so the rectangle moves
        // as the grid scrolls and may lie outside the visible part.
        const auto& cells = grid();
        const QPoint topLeft =
            cells.viewport()->mapTo(&area(), QPoint(cells.columnViewportPosition(column),
                                                    cells.rowViewportPosition(row - 1)));
        return {topLeft, QSize(cells.columnWidth(column), cells.rowHeight(row - 1))};
    }

    QRect cellViewInWindow() const
    {
        // The viewport leaves out the scroll bars and the header, so a cell inside this rectangle
        // is wholly visible.
        const auto* view = grid().viewport();
        return {view->mapTo(&area(), QPoint(0, 0)), view->size()};
    }

    // Open, covering the cell and nothing else, above the grid, with the focus.
    void expectOver(int row, int column) const
    {
        // A failed ASSERT leaves just this helper, and the calling test goes on.
        ASSERT_TRUE(editor().isVisible());
        EXPECT_EQ(editor().geometry(), cellInWindow(row, column));
        EXPECT_TRUE(cellViewInWindow().contains(editor().geometry()));
        // childAt returns the topmost visible child at that point, so this fails if the grid
        // covers the editor even though its geometry is right.
        EXPECT_EQ(area().childAt(cellInWindow(row, column).center()), &editor());
        EXPECT_TRUE(editor().hasFocus());
        EXPECT_EQ(grid().currentRow(), row);
        EXPECT_EQ(grid().currentColumn(), column);
    }

    // Focus is left to the callers, since where it ends up depends on how the editor was left:
    // Escape gives it to the grid, Tab moves it on.
    void expectClosedOn(int row, int column, const QString& cellText) const
    {
        EXPECT_FALSE(editor().isVisible());
        EXPECT_EQ(grid().text(row, column), cellText);
        EXPECT_EQ(grid().currentRow(), row);
        EXPECT_EQ(grid().currentColumn(), column);
    }

    // A click at a point of the client area, delivered to whichever widget lies there.
    void clickWindowAt(QPoint position, Qt::MouseButton button = Qt::LeftButton)
    {
        // The event goes to the window and Qt finds the widget under the point. A click sent
        // straight to a widget would reach it even if the editor lay on top.
        QTest::mouseClick(window->windowHandle(), button, {}, area().mapTo(window.get(), position));
    }

    // Relies on the editor having just opened with its whole text selected, so that one Backspace
    // empties it. Without that key an empty text would type nothing and leave the old text
    // standing.
    void typeOver(const QString& text)
    {
        QTest::keyClick(&editor(), Qt::Key_Backspace);
        QTest::keyClicks(&editor(), text);
    }
};

TEST_F(CellEditorTest, AClickOnAValueCellOpensTheEditorOverItWithItsTextSelected)
{
    loadRecords(6);
    // Each opening takes the size of its cell anew and lies above the grid, wherever the
    // grid stands in the window's stacking order.
    grid().setColumnWidthTwips(4, 1300);
    grid().raise();
    // The cells go down, back up and then sideways within row 2, with column 4 at its new width,
    // so a position or size kept from the opening before would show.
    for (const auto& [row, column] : {std::pair{1, 2}, {3, 5}, {6, 4}, {2, 4}, {2, 3}}) {
        SCOPED_TRACE(testing::Message() << "row " << row << ", column " << column);
        const QString text = grid().text(row, column);
        clickCell(grid(), row, column);
        expectOver(row, column);
        EXPECT_EQ(editor().text(), text);
        EXPECT_EQ(editor().selectedText(), text);
        EXPECT_EQ(grid().text(row, column), text);
    }
}

TEST_F(CellEditorTest, TypingReplacesTheWholeTextAndWritesNothingYet)
{
    // The selection made on opening is what lets the first character replace the old text. The
    // cell keeps its text until Enter, so it is compared while the editor is still open.
    loadRecords(3);
    const QString old = grid().text(2, 3);
    clickCell(grid(), 2, 3);
    QTest::keyClicks(&editor(), QStringLiteral("57"));
    EXPECT_EQ(editor().text(), QStringLiteral("57"));
    EXPECT_EQ(grid().text(2, 3), old);
    expectOver(2, 3);
}

TEST_F(CellEditorTest, EnterWithAnyModifierWritesMovesDownAndGivesTheGridTheFocus)
{
    loadRecords(4);
    const std::pair<Qt::Key, Qt::KeyboardModifiers> enters[] = {
        {Qt::Key_Return, Qt::NoModifier},
        {Qt::Key_Enter, Qt::KeypadModifier},
        {Qt::Key_Return, Qt::ShiftModifier},
        {Qt::Key_Return, Qt::ControlModifier},
        {Qt::Key_Return, Qt::AltModifier},
        {Qt::Key_Enter, Qt::KeypadModifier | Qt::ShiftModifier},
    };
    const QString below = grid().text(3, 4);
    int typed = 0;
    for (const auto& [key, modifiers] : enters) {
        SCOPED_TRACE(testing::Message() << "key " << key << ", modifiers " << modifiers);
        // The text is new in each round, 1 to 6, so a round that writes nothing can't pass on what
        // the one before left in the cell.
        const QString text = QString::number(++typed);
        clickCell(grid(), 2, 4);
        QTest::keyClicks(&editor(), text);
        QTest::keyClick(&editor(), key, modifiers);
        EXPECT_EQ(grid().text(2, 4), text);
        EXPECT_EQ(grid().text(3, 4), below);
        EXPECT_EQ(grid().currentRow(), 3);
        EXPECT_EQ(grid().currentColumn(), 4);
        // Enter on the grid opens the editor, so a key that closed it and then travelled on to the
        // grid would leave it open again, over row 3.
        EXPECT_FALSE(editor().isVisible());
        EXPECT_TRUE(grid().hasFocus());
    }
}

TEST_F(CellEditorTest, EnterOnTheLastRowStaysOnIt)
{
    loadRecords(3);
    clickCell(grid(), 3, 5);
    QTest::keyClicks(&editor(), QStringLiteral("8"));
    QTest::keyClick(&editor(), Qt::Key_Return);
    expectClosedOn(3, 5, QStringLiteral("8"));
    EXPECT_TRUE(grid().hasFocus());
}

TEST_F(CellEditorTest, EnterWritesTheTextExactlyAsTyped)
{
    loadRecords(2);
    // None of these is parsed, trimmed or cut short on the way to the cell: words, blanks, leading
    // zeros and 300 digits arrive as typed.
    const QString texts[] = {
        {}, // an empty editor empties the cell
        QStringLiteral("abc"),
        QStringLiteral(" 1,5 "),
        QStringLiteral("0012"),
        QStringLiteral("-"),
        QStringLiteral("12 m"),
        QString(300, QLatin1Char('9')),
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text.toStdString());
        clickCell(grid(), 1, 2);
        typeOver(text);
        QTest::keyClick(&editor(), Qt::Key_Return);
        EXPECT_EQ(grid().text(1, 2), text);
    }
}

TEST_F(CellEditorTest, AClickOnAnotherCellDiscardsWhatWasTypedAndReopensThere)
{
    loadRecords(5);
    const QString old = grid().text(2, 2);
    clickCell(grid(), 2, 2);
    QTest::keyClicks(&editor(), QStringLiteral("99"));

    // Press and release are sent apart because they do different things: the press closes the old
    // editor and drops its text, the release opens the new one over the cell clicked.
    const QPoint other = test::cellCentre(grid(), 4, 3);
    QTest::mousePress(grid().viewport(), Qt::LeftButton, {}, other);
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(grid().text(2, 2), old);
    QTest::mouseRelease(grid().viewport(), Qt::LeftButton, {}, other);
    expectOver(4, 3);
    EXPECT_EQ(editor().text(), grid().text(4, 3));
    EXPECT_EQ(editor().selectedText(), grid().text(4, 3));
}

TEST_F(CellEditorTest, LeavingItAnyOtherWayWritesNothing)
{
    loadRecords(40);
    const auto* bar = grid().verticalScrollBar();
    // Three pixels above the lower end of the bar, to hit its down arrow. The 40 records are more
    // than the view holds, so there is something to scroll.
    const QPoint downArrow = bar->mapTo(&area(), QPoint(bar->width() / 2, bar->height() - 3));
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Tab", [&] { QTest::keyClick(&editor(), Qt::Key_Tab); }},
        {"Shift+Tab", [&] { QTest::keyClick(&editor(), Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"a button",
         [&] {
             // The answer has to be queued before the click, which asks for a file at once. With
             // the choice cancelled no track is read, so just the loss of focus acts on the
             // editor.
             chooser.cancel();
             click(control::trackLengthButton);
         }},
        {"a fixed cell", [&] { clickCell(grid(), 4, 0); }},
        {"the header row", [&] { clickCell(grid(), 0, 4); }},
        {"a right click on a value cell", [&] { test::pressCell(grid(), 5, 5, Qt::RightButton); }},
        // Like any click beside the editor, one on the scroll bar gives the grid the focus.
        {"the scroll bar", [&] { clickWindowAt(downArrow); }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        const QString old = grid().text(2, 3);
        clickCell(grid(), 2, 3);
        QTest::keyClicks(&editor(), QStringLiteral("99"));
        leave();
        // The current cell must still be (2, 3): clicks on fixed or header cells and right clicks
        // don't move it.
        expectClosedOn(2, 3, old);
        EXPECT_FALSE(editor().hasFocus());
    }
}

TEST_F(CellEditorTest, EscapeClosesItWritingNothingAndTheEditingKeysKeepItOpen)
{
    loadRecords(5);
    const QString old = grid().text(2, 3);
    clickCell(grid(), 2, 3);
    QTest::keyClicks(&editor(), QStringLiteral("12"));
    // On the grid several of these keys would move the current cell or open the editor; here they
    // must stop at the editor. The text is compared as well, since moving the cursor may drop a
    // selection but must not change what was typed.
    for (const auto key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Left,
                           Qt::Key_Home, Qt::Key_F2}) {
        SCOPED_TRACE(testing::Message() << "key " << key);
        QTest::keyClick(&editor(), key);
        expectOver(2, 3);
        EXPECT_EQ(editor().text(), QStringLiteral("12"));
        EXPECT_EQ(grid().text(2, 3), old);
    }
    QTest::keyClick(&editor(), Qt::Key_Escape);
    expectClosedOn(2, 3, old);
    EXPECT_TRUE(grid().hasFocus());
    // Opening and typing don't count as a change to the track until something is written to a
    // cell.
    EXPECT_FALSE(window->isWindowModified());
}

TEST_F(CellEditorTest, F2EnterOrATypedCharacterOnAValueCellOpenItThere)
{
    loadRecords(5);
    const QString text = grid().text(3, 4);
    // F2 and Enter open with the cell's text, wholly selected. A typed character replaces that
    // text and is left unselected, so that the next one is added after it.
    const struct
    {
        const char* name;
        std::function<void()> press;
        QString editorText;
        QString selected;
    } keys[] = {
        {"F2", [&] { QTest::keyClick(&grid(), Qt::Key_F2); }, text, text},
        {"Enter", [&] { QTest::keyClick(&grid(), Qt::Key_Return); }, text, text},
        {"keypad Enter", [&] { QTest::keyClick(&grid(), Qt::Key_Enter, Qt::KeypadModifier); }, text,
         text},
        {"a digit", [&] { QTest::keyClick(&grid(), Qt::Key_7); }, QStringLiteral("7"), {}},
        {"a minus sign", [&] { QTest::keyClick(&grid(), Qt::Key_Minus); }, QStringLiteral("-"), {}},
        {"a blank", [&] { QTest::keyClick(&grid(), Qt::Key_Space); }, QStringLiteral(" "), {}},
    };
    for (const auto& key : keys) {
        SCOPED_TRACE(key.name);
        grid().setFocus();
        // The cell is made current without a click, because a click would open the editor by
        // itself. The Escape at the end of each round closes it again and leaves (3, 4) current.
        grid().setCurrentCell(3, 4);
        key.press();
        expectOver(3, 4);
        EXPECT_EQ(editor().text(), key.editorText);
        EXPECT_EQ(editor().selectedText(), key.selected);
        EXPECT_EQ(grid().text(3, 4), text);
        QTest::keyClick(&editor(), Qt::Key_Escape);
    }
    // A character typed goes on from the first.
    QTest::keyClick(&grid(), Qt::Key_1);
    // The 1 went to the grid and opened the editor; the rest goes to the editor, which makes 12.5.
    // If the 1 were selected on opening, the 2 would replace it and the cell would end up with
    // 2.5.
    QTest::keyClicks(&editor(), QStringLiteral("2.5"));
    QTest::keyClick(&editor(), Qt::Key_Return);
    expectClosedOn(4, 4, grid().text(4, 4));
    EXPECT_EQ(grid().text(3, 4), QStringLiteral("12.5"));
}

TEST_F(CellEditorTest, NothingElseOpensIt)
{
    loadRecords(5);
    // Opening and committing once puts the focus on the grid with a value cell current, so the
    // actions below start where the editor could open.
    clickCell(grid(), 2, 3);
    QTest::keyClick(&editor(), Qt::Key_Return);
    const std::pair<const char*, std::function<void()>> others[] = {
        {"an arrow key on the grid", [&] { QTest::keyClick(&grid(), Qt::Key_Down); }},
        {"Ctrl and a letter on the grid",
         [&] { QTest::keyClick(&grid(), Qt::Key_B, Qt::ControlModifier); }},
        {"Escape on the grid", [&] { QTest::keyClick(&grid(), Qt::Key_Escape); }},
        {"a digit or F2 with a header cell current",
         [&] {
             // Typing and F2 open the editor on value cells alone, so with header cell (0, 4)
             // current both must do nothing. A value cell is made current again for the actions
             // that follow.
             grid().setCurrentCell(0, 4);
             QTest::keyClick(&grid(), Qt::Key_5);
             QTest::keyClick(&grid(), Qt::Key_F2);
             grid().setCurrentCell(2, 3);
         }},
        {"a record number", [&] { clickCell(grid(), 3, 0); }},
        {"a start distance", [&] { clickCell(grid(), 3, 1); }},
        {"a header cell", [&] { clickCell(grid(), 0, 2); }},
        {"a right click", [&] { test::pressCell(grid(), 4, 4, Qt::RightButton); }},
        {"a middle click", [&] { test::pressCell(grid(), 4, 4, Qt::MiddleButton); }},
    };
    for (const auto& [what, act] : others) {
        SCOPED_TRACE(what);
        act();
        EXPECT_FALSE(editor().isVisible());
        EXPECT_TRUE(grid().hasFocus());
    }
}

TEST_F(CellEditorTest, ADoubleClickOnACellOpensItWithTheWholeTextSelected)
{
    loadRecords(5);
    const QString text = grid().text(3, 5);
    // The cell reads -33. A double click in a line edit normally selects one word, which could be
    // 33 without its sign, so the minus is what tells a whole selection from a word.
    ASSERT_TRUE(text.startsWith(QLatin1Char('-')));
    // Sent through the window, because the first click opens the editor and the second press then
    // lands on it instead of on the grid.
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {},
                       area().mapTo(window.get(), cellInWindow(3, 5).center()));
    expectOver(3, 5);
    EXPECT_EQ(editor().selectedText(), text);
    EXPECT_EQ(grid().text(3, 5), text);
}

TEST_F(CellEditorTest, AClickOnACellShownOnlyInPartScrollsItWhollyIntoView)
{
    loadRecords(60);
    // Rows of this height end the view inside a row.
    QFont font = grid().font();
    font.setPointSizeF(11);
    grid().setFont(font);
    grid().doItemsLayout();
    const QRect view = cellViewInWindow();
    int row = 1;
    // Stops at the first row that doesn't fit wholly into the view. The click goes just above the
    // view's lower edge, since the centre of that row may be hidden.
    while (view.contains(cellInWindow(row, 4)))
        ++row;
    ASSERT_TRUE(view.intersects(cellInWindow(row, 4))) << "no row is shown in part";
    clickWindowAt({cellInWindow(row, 4).center().x(), view.bottom() - 1});

    EXPECT_GT(grid().verticalScrollBar()->value(), 0);
    expectOver(row, 4);
}

TEST_F(CellEditorTest, EnterOnTheLastRowInViewBringsTheRowBelowIntoView)
{
    loadRecords(60);
    const QRect view = cellViewInWindow();
    int last = 1;
    // Ends with the last row that is wholly in view; the row after it is at least partly hidden,
    // so Enter has to scroll to show it.
    while (view.contains(cellInWindow(last + 1, 3)))
        ++last;
    grid().scrollToCell(last, 3);
    clickWindowAt(cellInWindow(last, 3).center());
    ASSERT_TRUE(editor().isVisible());
    QTest::keyClick(&editor(), Qt::Key_Return);
    ASSERT_EQ(grid().currentCell(), (GridCell{last + 1, 3}));
    EXPECT_TRUE(cellViewInWindow().contains(cellInWindow(last + 1, 3)));
}

TEST_F(CellEditorTest, FollowsItsCellAsTheGridScrolls)
{
    loadRecords(60);
    clickCell(grid(), 8, 3);
    QTest::keyClicks(&editor(), QStringLiteral("77"));

    // A bar value of v puts row v + 1 at the top, so row 8 is in view up to a value of 7. Here row
    // 3 comes to the top and the editor has to move up with its cell.
    grid().verticalScrollBar()->setValue(2);
    expectOver(8, 3);

    // One notch downwards, delivered to the editor because it lies under the pointer. It must
    // reach the grid and scroll it, or the wheel would stop working over the open cell.
    QWheelEvent wheel(editor().rect().center(), editor().mapToGlobal(editor().rect().center()), {},
                      {0, -120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&editor(), &wheel);
    EXPECT_GT(grid().verticalScrollBar()->value(), 2);
    expectOver(8, 3);
    EXPECT_EQ(editor().text(), QStringLiteral("77"));
}

TEST_F(CellEditorTest, ClosesWithoutWritingWhenItsCellLeavesTheView)
{
    loadRecords(60);
    auto& bar = *grid().verticalScrollBar();
    // The bar counts in rows, so its page step is the number of rows shown. At value 10 these are
    // rows 11 to 10 + shownRows; at 9 they are 10 to 9 + shownRows, which pushes the last one out
    // at the bottom. At 11 row 11 is gone at the top.
    const int shownRows = bar.pageStep();
    // Scrolled from, clicked row, scrolled to.
    const std::tuple<int, int, int> scrolls[] = {
        {0, 3, 3},               // the row leaves at the top
        {10, 11, 11},            // by a single row
        {10, 10 + shownRows, 9}, // it slides under the bottom edge
        {10, 12, 50},            // far away
    };
    for (const auto& [from, row, to] : scrolls) {
        SCOPED_TRACE(testing::Message() << "row " << row << ", from " << from << " to " << to);
        bar.setValue(from);
        const QString old = grid().text(row, 5);
        clickCell(grid(), row, 5);
        ASSERT_TRUE(editor().isVisible());
        QTest::keyClicks(&editor(), QStringLiteral("99"));
        bar.setValue(to);
        expectClosedOn(row, 5, old);
        EXPECT_TRUE(grid().hasFocus());
    }
}

TEST_F(CellEditorTest, ItsOwnContextMenuKeepsItOpen)
{
    loadRecords(5);
    clickCell(grid(), 2, 3);
    QTest::keyClicks(&editor(), QStringLiteral("42"));
    clickWindowAt(editor().geometry().center(), Qt::RightButton);
    // The menu is a popup of its own and takes the keys while it is open, so the editor is checked
    // just for being visible. Losing the focus to it must not count as leaving; Escape then closes
    // the menu and not the editor.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(editor().isVisible());
    QTest::keyClick(menu, Qt::Key_Escape);
    expectOver(2, 3);
    QTest::keyClick(&editor(), Qt::Key_Return);
    EXPECT_EQ(grid().text(2, 3), QStringLiteral("42"));
}

TEST_F(CellEditorTest, TheWindowLosingActivationClosesItAndTheGridKeepsTheFocus)
{
    loadRecords(5);
    const QString old = grid().text(2, 3);
    clickCell(grid(), 2, 3);
    QTest::keyClicks(&editor(), QStringLiteral("99"));

    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    expectClosedOn(2, 3, old);

    // Qt gives the focus back to the widget that had it last in the window. It must be the grid,
    // or the hidden editor would receive the keys.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_TRUE(grid().hasFocus());
    EXPECT_FALSE(editor().isVisible());
}

TEST_F(CellEditorTest, EditsTwoCellsOfALoadedTrackAndWritesThemBack)
{
    readTrackLength(300 * 19685);
    // Each record is stored in the order of columns 2, 4, 3 and 5. Record 1 thus reads 41, 12, -3
    // and 7 across the grid: remainders are dropped downwards, so 7 metres and 19684 units show as
    // 7, and one unit below -1 metre shows as -2.
    const auto model =
        folder.write("oval.3do", test::ByteImage().text("4OD3").int32(1).fill(40).qvBlock(
                                     {41 * 19685 + 5, -3 * 19685, 12 * 19685, 7 * 19685 + 19684,
                                      40 * 19685, -19685 - 1, 11 * 19685, 8 * 19685, 39 * 19685 + 1,
                                      0, -19685 / 2, 9 * 19685}));
    const auto bytes = test::readFile(model);
    open(control::readButton, model);

    clickCell(grid(), 1, 4);
    QTest::keyClicks(&editor(), QStringLiteral("50"));
    QTest::keyClick(&editor(), Qt::Key_Return);
    clickCell(grid(), 3, 3);
    QTest::keyClicks(&editor(), QStringLiteral("-7"));
    QTest::keyClick(&editor(), Qt::Key_Enter, Qt::KeypadModifier);

    // Three records on 300 metres start 100 metres apart, hence 0, 100 and 200, each with a
    // leading blank. Until the write button is clicked the file still holds its old bytes.
    EXPECT_EQ(test::rowTexts(grid(), 1), (QStringList{"1", " 0", "41", "12", "50", "7"}));
    EXPECT_EQ(test::rowTexts(grid(), 2), (QStringList{"2", " 100", "40", "11", "-2", "8"}));
    EXPECT_EQ(test::rowTexts(grid(), 3), (QStringList{"3", " 200", "39", "-7", "0", "9"}));
    EXPECT_EQ(grid().currentRow(), 3);
    EXPECT_EQ(grid().currentColumn(), 3);
    EXPECT_EQ(test::readFile(model), bytes);

    // The two edited values change, as typed; every other byte stays as it was.
    click(control::writeButton);
    EXPECT_TRUE(messages.messages().isEmpty());
    EXPECT_TRUE(label(control::doneLabel).isVisible());
    EXPECT_EQ(
        test::readFile(model),
        test::ByteImage()
            .text("4OD3")
            .int32(1)
            .fill(40)
            .qvBlock({41 * 19685 + 5, 50 * 19685, 12 * 19685, 7 * 19685 + 19684, 40 * 19685,
                      -19685 - 1, 11 * 19685, 8 * 19685, 39 * 19685 + 1, 0, -7 * 19685, 9 * 19685})
            .bytes());
}

TEST_F(CellEditorTest, ACommandFromAKeyOrTheMenuClosesItWritingNothing)
{
    loadRecords(5);
    const auto model = folder.path("oval.3do");
    const auto bytes = test::readFile(model);
    const QString old = grid().text(2, 3);
    // Ctrl+S writes back what the cells hold; what was typed is no part of it.
    clickCell(grid(), 2, 3);
    QTest::keyClicks(&editor(), QStringLiteral("99"));
    QTest::keyClick(&editor(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(editor().isVisible());
    EXPECT_TRUE(grid().hasFocus());
    EXPECT_EQ(grid().text(2, 3), old);
    EXPECT_TRUE(messages.messages().isEmpty());
    // Every value unedited goes back as it was read.
    EXPECT_EQ(test::readFile(model), bytes);

    // A load of the same file from the menu leaves the same cell current, with values anew.
    clickCell(grid(), 2, 3);
    QTest::keyClicks(&editor(), QStringLiteral("98"));
    chooser.choose(model);
    // Triggering the action moves no focus by itself, so the command has to close the editor.
    // scriptDone shows that the file chooser was really asked.
    test::command(*window, command::readValues)->trigger();
    EXPECT_TRUE(chooser.scriptDone());
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(grid().text(2, 3), old);
}

TEST_F(CellEditorTest, CtrlAInTheEditorSelectsItsTextNotTheCells)
{
    loadRecords(5);
    clickCell(grid(), 2, 3);
    QTest::keyClicks(&editor(), QStringLiteral("123"));
    QTest::keyClick(&editor(), Qt::Key_A, Qt::ControlModifier);
    expectOver(2, 3);
    EXPECT_EQ(editor().selectedText(), QStringLiteral("123"));
    // The selected range stays at the one cell (2, 3); a shortcut that reached the grid's side
    // would have widened it.
    EXPECT_EQ(grid().selectedRange(), (gridRange(2, 2, 3, 3)));
}

} // namespace
} // namespace tarvel
