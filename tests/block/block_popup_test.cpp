/*
 * Drives the grid's popup and its Copy and Paste buttons in a loaded window with simulated presses
 * and keys, then checks the clipboard, the cells, the current cell, the selection and the
 * messages. In the block the tests start from, grid row r shows record r - 1, and columns 2 to 5
 * hold its values. A paste starts at the current cell, which a right press does not move, so a
 * test first clicks the cell it means and then opens the popup elsewhere. After a paste the
 * current cell stands in the row below the pasted block, or in the last row if there is none
 * below.
 */
#include "loaded_block_window.h"
#include "window/control_names.h"
#include "window/twips.h"

#include <QClipboard>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <functional>

namespace tarvel {
namespace {

using test::clickCell;
using test::gridRange;
using test::pressCell;

class BlockPopupTest : public test::LoadedBlockWindow
{
protected:
    // The clipboard outlives a test, so each one starts with it emptied.
    BlockPopupTest() { QGuiApplication::clipboard()->clear(); }

    QWidget& popup() const { return *test::control<QWidget>(*window, control::popup); }
    static QClipboard& clipboard() { return *QGuiApplication::clipboard(); }

    // The window's client area, where the grid and the popup stand.
    QWidget& area() const { return *test::control<QWidget>(*window, control::clientArea); }

    // Where the pointer is, in the client area, at the centre of a cell.
    QPoint inWindow(int row, int column) const
    {
        // The centre is a point of the surface that draws the row, so it has to be mapped before
        // it can be compared with the popup's position.
        return test::cellSurface(grid(), row)
            ->mapTo(&area(), test::cellCentre(grid(), row, column));
    }

    // Selects the rectangle between two cells, as the user does with multi-select enabled.
    void selectBlock(int fromRow, int fromColumn, int toRow, int toColumn)
    {
        // Clicked only while multi-select is off, so that a second selection in the same test
        // leaves it on.
        if (!grid().multiSelect())
            click(control::multiSelectSwitch);
        // The plain click sets one corner and the Shift click the other, which becomes the current
        // cell.
        clickCell(grid(), fromRow, fromColumn);
        clickCell(grid(), toRow, toColumn, Qt::ShiftModifier);
    }

    void paste(const QString& text)
    {
        clipboard().setText(text);
        // Only opens the popup; the text goes in at the cell that was current before.
        pressCell(grid(), 10, 3, Qt::RightButton);
        click(control::pasteButton);
    }

    void expectCurrentCell(int row, int column) const
    {
        EXPECT_EQ(grid().currentRow(), row);
        EXPECT_EQ(grid().currentColumn(), column);
    }
};

TEST_F(BlockPopupTest, ARightPressShowsThePopupAtThePointerAboveTheGrid)
{
    selectBlock(2, 2, 4, 3);
    // The second press comes while the popup is still open and has to move it.
    for (const auto& [row, column] : {std::pair{8, 3}, {12, 2}}) {
        pressCell(grid(), row, column, Qt::RightButton);
        ASSERT_TRUE(popup().isVisible());
        EXPECT_EQ(popup().pos(), inWindow(row, column));
        // The topmost child at the popup's centre belongs to the popup, so the grid does not cover
        // it.
        EXPECT_EQ(area().childAt(popup().geometry().center())->parentWidget(), &popup());
        // The right presses at rows 8 and 12 leave the current cell and the selection where
        // selectBlock put them.
        expectCurrentCell(4, 3);
        EXPECT_EQ(grid().selectedRange(), (gridRange(2, 4, 2, 3)));
    }
}

TEST_F(BlockPopupTest, TheMenuKeyAndShiftF10OpenThePopupAtTheCurrentCell)
{
    const struct
    {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{"Menu", Qt::Key_Menu, Qt::NoModifier},
                {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier}};
    for (const auto& [name, key, modifiers] : keys) {
        SCOPED_TRACE(name);
        clickCell(grid(), 6, 3);
        // In the second round this holds because Return on Copy closed the popup in the first.
        ASSERT_FALSE(popup().isVisible());
        QTest::keyClick(&grid(), key, modifiers);
        ASSERT_TRUE(popup().isVisible());
        // Where a right press in the middle of the cell puts it, to the rounding of twips.
        EXPECT_LE((popup().pos() - inWindow(6, 3)).manhattanLength(), 2);
        EXPECT_TRUE(button(control::copyButton).hasFocus());
        QTest::keyClick(&button(control::copyButton), Qt::Key_Return);
        EXPECT_FALSE(popup().isVisible());
        // Row 6 is record 5, and column 3 shows its third value in file order, 10 * 5 + 2. Even a
        // single cell ends with a line end.
        EXPECT_EQ(clipboard().text(), QStringLiteral("52\r\n"));
    }
}

TEST_F(BlockPopupTest, TheMenuKeyScrollsACurrentCellOutOfViewIntoViewFirst)
{
    clickCell(grid(), 2, 2);
    // Makes the last row current without a click, so that bringing it into view is left to the
    // key.
    grid().setCurrentCell(records, 5);
    QTest::keyClick(&grid(), Qt::Key_Menu);
    ASSERT_TRUE(popup().isVisible());
    // The whole popup has to lie within the grid, not just its corner at the cell.
    EXPECT_TRUE(grid().geometry().contains(popup().geometry()));
    // The last row's cell lies at the grid's bottom: the popup opens above it.
    const QPoint pointer = inWindow(records, 5);
    EXPECT_LE(std::abs(popup().x() - pointer.x()), 2);
    // QRect::bottom() is the last row of pixels inside, so a popup at y 100 and 40 high has its
    // bottom at 139 and its edge at 140. The 2 pixels allow for the rounding of twips.
    EXPECT_LE(std::abs(popup().geometry().bottom() + 1 - pointer.y()), 2);
}

TEST_F(BlockPopupTest, TheMenuKeyInTheEntryBoxLeavesThePopupClosed)
{
    auto* entryBox = test::control<QWidget>(*window, control::entryBox);
    // The box has the focus and gets the key itself, so the grid's handling of it must not come
    // into play.
    entryBox->setFocus();
    QTest::keyClick(entryBox, Qt::Key_Menu);
    EXPECT_FALSE(popup().isVisible());
}

TEST_F(BlockPopupTest, ARightPressNearTheGridsCornerOpensThePopupLeftOfAndAboveThePointer)
{
    QWidget* cells = grid().viewport();
    // Two pixels inside the corner, so that the press still falls on the cells but leaves no room
    // for the popup to the right or below.
    const QPoint corner = cells->rect().bottomRight() - QPoint(2, 2);
    QTest::mousePress(cells, Qt::RightButton, {}, corner);
    ASSERT_TRUE(popup().isVisible());
    // bottomRight() is the last pixel inside the popup; one further each way is the pointer's own.
    EXPECT_EQ(popup().geometry().bottomRight() + QPoint(1, 1), cells->mapTo(&area(), corner));
}

TEST_F(BlockPopupTest, ARightPressOnTheGridsScrollBarShowsThePopupThere)
{
    QScrollBar* bar = grid().verticalScrollBar();
    // The bar may appear only after the window is laid out, and its centre means nothing before
    // that.
    ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->isVisible(); }));
    const QPoint point = bar->rect().center();
    QTest::mousePress(bar, Qt::RightButton, {}, point);
    ASSERT_TRUE(popup().isVisible());
    // At the grid's right edge the popup opens left of the pointer.
    const QPoint pointer = bar->mapTo(&area(), point);
    EXPECT_EQ(popup().geometry().right() + 1, pointer.x());
    EXPECT_EQ(popup().y(), pointer.y());
    // QScrollBar has a context menu of its own, which must not open along with the popup.
    EXPECT_FALSE(test::opensAContextMenu(*bar, point));
}

TEST_F(BlockPopupTest, ALeftPressHidesThePopupAndAMiddlePressLeavesIt)
{
    pressCell(grid(), 8, 3, Qt::RightButton);
    const QPoint place = popup().pos();
    // The middle press falls on another cell than the right press, so a popup that followed it
    // would show in its position.
    pressCell(grid(), 5, 4, Qt::MiddleButton);
    EXPECT_TRUE(popup().isVisible());
    EXPECT_EQ(popup().pos(), place);
    // The same left press that hides the popup also makes the cell under it current.
    clickCell(grid(), 5, 4);
    EXPECT_FALSE(popup().isVisible());
    expectCurrentCell(5, 4);
}

TEST_F(BlockPopupTest, CopyPutsTheSelectedBlockOnTheClipboard)
{
    // Row 3 gets an empty cell between two filled ones, and a text with a space and a letter
    // beyond ASCII.
    edit(3, 3, QString());
    edit(3, 4, QStringLiteral("\u00e4 b"));
    // An empty cell still keeps its place: alone it gives a bare line end, and between two others
    // it leaves two tabs side by side.
    const struct
    {
        const char* name;
        // Grid rows and columns: top, bottom, left, right.
        std::array<int, 4> block;
        QString text;
    } cases[] = {
        {"one cell", {2, 2, 4, 4}, QStringLiteral("11\r\n")},
        {"one empty cell", {3, 3, 3, 3}, QStringLiteral("\r\n")},
        {"one row of three", {3, 3, 2, 4}, QStringLiteral("20\t\t\u00e4 b\r\n")},
        {"two rows", {4, 5, 4, 5}, QStringLiteral("31\t33\r\n41\t43\r\n")},
    };
    for (const auto& [name, block, text] : cases) {
        SCOPED_TRACE(name);
        const auto [top, bottom, left, right] = block;
        // The cases list both rows and then both columns, while selectBlock takes one corner and
        // then the other.
        selectBlock(top, left, bottom, right);
        pressCell(grid(), 10, 2, Qt::RightButton);
        click(control::copyButton);
        EXPECT_EQ(clipboard().text(), text);
        EXPECT_FALSE(popup().isVisible());
        // The selection was made towards its bottom right corner, and Copy leaves the current cell
        // there.
        expectCurrentCell(bottom, right);
        EXPECT_EQ(grid().selectedRange(), gridRange(top, bottom, left, right));
        EXPECT_TRUE(grid().hasFocus());
    }
}

TEST_F(BlockPopupTest, CopyOfNoSelectionPutsTheEmptyText)
{
    // Some text has to be there first, or an empty clipboard would not show that Copy had put
    // anything.
    clipboard().setText(QStringLiteral("before"));
    grid().clearSelection();
    const GridCell current = grid().currentCell();
    pressCell(grid(), 10, 2, Qt::RightButton);
    click(control::copyButton);
    EXPECT_EQ(clipboard().text(), QString());
    expectCurrentCell(current.row, current.column);
}

TEST_F(BlockPopupTest, CopyThenPasteAtOncePastesFromTheBlocksBottomRightCell)
{
    // Each selection of rows 2 and 3, columns 2 and 3, ends on another of its corners.
    const struct
    {
        const char* name;
        GridCell from, to;
    } cases[] = {
        {"downwards", {2, 2}, {3, 3}},
        {"upwards", {3, 2}, {2, 3}},
        {"leftwards", {2, 3}, {3, 2}},
        {"upwards and leftwards", {3, 3}, {2, 2}},
    };
    for (const auto& [name, from, to] : cases) {
        SCOPED_TRACE(name);
        selectBlock(from.row, from.column, to.row, to.column);
        ASSERT_EQ(grid().selectedRange(), (gridRange(2, 3, 2, 3)));
        // Read anew each round, as the pastes of the earlier rounds stay in the grid.
        auto expected = allTexts();
        // The block moves one row down and one column right, over its own last cell. Row 3, column
        // 3 takes the text of row 2, column 2, while its old text goes to row 4, column 4.
        for (const int row : {0, 1})
            for (const int column : {0, 1})
                expected[3 + row][3 + column] = grid().text(2 + row, 2 + column);
        pressCell(grid(), 10, 4, Qt::RightButton);
        click(control::copyButton);
        pressCell(grid(), 10, 4, Qt::RightButton);
        click(control::pasteButton);
        EXPECT_EQ(allTexts(), expected);
        // Two rows pasted from row 3 end at row 4, so the current cell goes to row 5, in the
        // column where the paste started.
        expectCurrentCell(5, 3);
        EXPECT_FALSE(popup().isVisible());
        EXPECT_TRUE(grid().hasFocus());
        EXPECT_TRUE(messages.messages().isEmpty());
    }
}

TEST_F(BlockPopupTest, CopyAfterSelectingEverythingTakesOnlyTheValueCells)
{
    click(control::multiSelectSwitch);
    clickCell(grid(), 3, 3);
    QTest::keyClick(&grid(), Qt::Key_A, Qt::ControlModifier);
    // Columns 0 and 1 stay out of the selection, so the copied text can be pasted back over the
    // value cells.
    EXPECT_EQ(grid().selectedRange(), (gridRange(1, records, 2, 5)));
    pressCell(grid(), 10, 2, Qt::RightButton);
    click(control::copyButton);
    // Grid order Forward1, Back1, Forward2, Back2 of values 10r, 10r + 1, 10r + 2, 10r + 3.
    QString text;
    // Record 7 gives 70, 72, 71 and 73.
    for (int record = 0; record < records; ++record)
        text += QStringLiteral("%1\t%2\t%3\t%4\r\n")
                    .arg(10 * record)
                    .arg(10 * record + 2)
                    .arg(10 * record + 1)
                    .arg(10 * record + 3);
    EXPECT_EQ(clipboard().text(), text);
    expectCurrentCell(records, 5);
}

TEST_F(BlockPopupTest, APasteIsOneUpdateOfTheGrid)
{
    clickCell(grid(), 1, 2);
    QString text;
    // One arg call fills in each %1 of the line, so row 2 reads 14, -14, 0 and 14.
    for (int row = 1; row <= records; ++row)
        text += QStringLiteral("%1\t-%1\t0\t%1\r\n").arg(row * 7);
    // Created after the click, so that only the paste is counted.
    QSignalSpy changes(grid().model(), &QAbstractItemModel::dataChanged);
    paste(text);
    // One signal for the whole block, not one for each cell or row, so views of the model update
    // once.
    EXPECT_EQ(changes.count(), 1);
    // The last row is checked because a paste cut short would leave it with its old values.
    EXPECT_EQ(test::rowTexts(grid(), records).mid(2), (QStringList{"210", "-210", "0", "210"}));
    // The paste fills the last row, so the current cell has no row below to go to and stays there.
    expectCurrentCell(records, 2);
}

TEST_F(BlockPopupTest, ABlockEditedInASpreadsheetComesBackIntoTheSameCells)
{
    selectBlock(6, 3, 8, 5);
    pressCell(grid(), 10, 2, Qt::RightButton);
    click(control::copyButton);
    // A spreadsheet on Linux hands the rows back with LF alone.
    QString edited = clipboard().text().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // 62 is the value of record 6 in column 3 and occurs once in the block, so exactly one cell
    // changes.
    edited.replace(QStringLiteral("62"), QStringLiteral("99"));
    auto expected = allTexts();
    expected[7][3] = QStringLiteral("99");

    // Copy left the current cell at the block's bottom right, row 8, column 5, from where three
    // columns would not fit. The click takes it back to the top left.
    clickCell(grid(), 6, 3);
    paste(edited);
    EXPECT_EQ(allTexts(), expected);
    expectCurrentCell(9, 3);
}

TEST_F(BlockPopupTest, ARefusedPasteChangesNoCell)
{
    // Columns 3 to 6 would run past the last value column, 5, and three rows from the one before
    // the last would end one row too far. In the third case only the middle line is too wide, yet
    // the lines around it must not go in either.
    const struct
    {
        const char* name;
        int row;
        int column;
        QString text;
    } cases[] = {
        {"a column too many", 2, 3, QStringLiteral("1\t2\t3\t4\r\n")},
        {"a row too many", records - 1, 2, QStringLiteral("1\r\n2\r\n3\r\n")},
        {"one line too wide", 2, 2, QStringLiteral("1\n1\t2\t3\t4\t5\n1\n")},
    };
    for (const auto& [name, row, column, text] : cases) {
        SCOPED_TRACE(name);
        clickCell(grid(), row, column);
        const auto before = allTexts();
        // Drops the messages of the case before, so that exactly one is expected below.
        messages.clear();
        paste(text);
        EXPECT_EQ(allTexts(), before);
        expectCurrentCell(row, column);
        EXPECT_FALSE(popup().isVisible());
        ASSERT_EQ(messages.messages().size(), 1);
        EXPECT_EQ(messages.messages()[0].title, QStringLiteral("Paste Error"));
        EXPECT_EQ(messages.messages()[0].text, QStringLiteral("Data would be truncated"));
    }
}

TEST_F(BlockPopupTest, CtrlCAndCtrlVOnTheGridDoWhatCopyAndPasteDo)
{
    // What the user sees after a copy, a paste and a refused paste.
    struct Outcome
    {
        QString copied;
        GridCell afterCopy;
        QList<QStringList> afterPaste;
        GridCell afterPasteCell;
        QStringList refusal;
        QList<QStringList> afterRefusal;
        bool popupShown;
        QStringList formatsAfterCopy;
        bool operator==(const Outcome&) const = default;
    };
    const auto current = [this] { return GridCell{grid().currentRow(), grid().currentColumn()}; };
    const auto run = [&](const std::function<void()>& copy, const std::function<void()>& paste) {
        // The second run finds the block changed by the first, so loading asks what to do with the
        // changes; the answer is given beforehand.
        if (window->isWindowModified())
            messages.answer(Answer::discard);
        loadValues(std::vector<std::int32_t>(4 * records, 0)); // every cell 0
        edit(2, 2, QStringLiteral("a"));
        edit(3, 3, QStringLiteral("b"));
        Outcome outcome;
        selectBlock(2, 2, 3, 3);
        // Opened for both ways, so that the keys too have to hide it.
        pressCell(grid(), 10, 2, Qt::RightButton);
        // Each copy on its own: the clipboard holds another program's text and image before.
        auto* before = new QMimeData;
        before->setText(QStringLiteral("another program's text"));
        before->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
        // The clipboard takes ownership of the data, so nothing here deletes it.
        clipboard().setMimeData(before);
        copy();
        outcome.copied = clipboard().text();
        // Kept to show that a copy replaces all that was on the clipboard, the image included, and
        // not just its text.
        outcome.formatsAfterCopy = clipboard().mimeData()->formats();
        outcome.afterCopy = current();
        // Two columns fit from column 4, the last but one.
        clickCell(grid(), 10, 4);
        paste();
        outcome.afterPaste = allTexts();
        outcome.afterPasteCell = current();
        // From column 5 the second column would lie beyond the grid, so the same paste is now
        // refused.
        clickCell(grid(), 20, 5);
        messages.clear();
        paste();
        for (const auto& message : messages.messages())
            outcome.refusal.append(message.title + QStringLiteral(": ") + message.text);
        outcome.afterRefusal = allTexts();
        outcome.popupShown = popup().isVisible();
        return outcome;
    };
    // The popup is already open for Copy, but Copy hides it, so Paste has to open it again. The
    // press falls away from the cell clicked before, which must stay the place of the paste.
    const Outcome buttons = run([this] { click(control::copyButton); },
                                [this] {
                                    pressCell(grid(), 8, 2, Qt::RightButton);
                                    click(control::pasteButton);
                                });
    const Outcome keys = run([this] { QTest::keyClick(&grid(), Qt::Key_C, Qt::ControlModifier); },
                             [this] { QTest::keyClick(&grid(), Qt::Key_V, Qt::ControlModifier); });
    EXPECT_EQ(keys.copied, QStringLiteral("a\t0\r\n0\tb\r\n"));
    EXPECT_FALSE(keys.formatsAfterCopy.contains(QStringLiteral("image/png")));
    EXPECT_EQ(keys.afterCopy, (GridCell{3, 3}));
    // mid(4) drops the columns before the paste, leaving the two it filled.
    EXPECT_EQ(keys.afterPaste[10].mid(4), (QStringList{"a", "0"}));
    EXPECT_EQ(keys.afterPaste[11].mid(4), (QStringList{"0", "b"}));
    EXPECT_EQ(keys.afterPasteCell, (GridCell{12, 4}));
    EXPECT_EQ(keys.refusal, QStringList{QStringLiteral("Paste Error: Data would be truncated")});
    EXPECT_EQ(keys.afterRefusal, keys.afterPaste);
    EXPECT_FALSE(keys.popupShown);
    // Compares whole outcomes, so what is checked above for the keys holds for the buttons as
    // well.
    EXPECT_TRUE(keys == buttons);
}

TEST_F(BlockPopupTest, PasteWithoutTextOnlyHidesThePopup)
{
    clickCell(grid(), 4, 4);
    const auto before = allTexts();
    // The two clipboards differ: one holds nothing at all, the other holds data but no text.
    const auto empty = [] { clipboard().clear(); };
    const auto image = [] {
        auto* data = new QMimeData;
        data->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
        clipboard().setMimeData(data);
    };
    // The unary plus turns each lambda into a plain function pointer. Without it the two would
    // have different types, and the list could not be formed.
    for (const auto& fill : {+empty, +image}) {
        fill();
        pressCell(grid(), 10, 3, Qt::RightButton);
        click(control::pasteButton);
        EXPECT_FALSE(popup().isVisible());
        EXPECT_EQ(allTexts(), before);
        expectCurrentCell(4, 4);
        // Having nothing to paste is not an error, unlike a block that does not fit.
        EXPECT_TRUE(messages.messages().isEmpty());
    }
}

TEST_F(BlockPopupTest, UpDownAndEnterChooseAndPressAButtonAndEscapeHidesIt)
{
    auto& copy = *test::control<QPushButton>(*window, control::copyButton);
    auto& paste = *test::control<QPushButton>(*window, control::pasteButton);
    // Taken while the popup is still hidden, to compare its size once shown.
    const QRect placeBefore = popup().geometry();
    grid().clearSelection();
    pressCell(grid(), 8, 3, Qt::RightButton);
    // It keeps its size and its two buttons; Copy has the focus.
    EXPECT_EQ(popup().size(), placeBefore.size());
    ASSERT_TRUE(copy.hasFocus());
    QTest::keyClick(&copy, Qt::Key_Down);
    EXPECT_TRUE(paste.hasFocus());
    // Down on the last button stays there and does not go round to Copy.
    QTest::keyClick(&paste, Qt::Key_Down);
    EXPECT_TRUE(paste.hasFocus());
    QTest::keyClick(&paste, Qt::Key_Up);
    EXPECT_TRUE(copy.hasFocus());

    // Enter presses the one chosen: Copy of the current cell's block, here no selection.
    clipboard().setText(QStringLiteral("x"));
    QTest::keyClick(&copy, Qt::Key_Return);
    EXPECT_EQ(clipboard().text(), QString());
    EXPECT_FALSE(popup().isVisible());
    EXPECT_TRUE(grid().hasFocus());

    clipboard().setText(QStringLiteral("5\t6\r\n"));
    clickCell(grid(), 4, 2);
    pressCell(grid(), 4, 2, Qt::RightButton);
    // Opening the popup puts the focus on Copy again, although Paste or the grid had it since, so
    // one Down reaches Paste.
    QTest::keyClick(&copy, Qt::Key_Down);
    // The Enter key of the number pad is another key than Return and has to press the button too.
    QTest::keyClick(&paste, Qt::Key_Enter, Qt::KeypadModifier);
    // The two texts land in columns 2 and 3 of row 4, the cell clicked before the popup opened.
    EXPECT_EQ(test::rowTexts(grid(), 4).mid(2, 2), (QStringList{"5", "6"}));
    EXPECT_FALSE(popup().isVisible());

    pressCell(grid(), 8, 3, Qt::RightButton);
    const auto before = allTexts();
    // Sent to whichever widget has the focus, as a real key press would be.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(popup().isVisible());
    EXPECT_TRUE(grid().hasFocus());
    EXPECT_EQ(allTexts(), before);
}

TEST_F(BlockPopupTest, APressAnywhereOutsideItHidesIt)
{
    QScrollBar* bar = grid().verticalScrollBar();
    // A press on the popup itself is its own; one outside it hides it.
    pressCell(grid(), 8, 3, Qt::RightButton);
    auto* paste = test::control<QWidget>(*window, control::pasteButton);
    // The press and the release are sent apart, because the popup has to be seen still open
    // between them.
    QTest::mousePress(paste, Qt::LeftButton, {}, paste->rect().center());
    EXPECT_TRUE(popup().isVisible());
    // Completes the click on Paste. The fixture emptied the clipboard, so no cell changes.
    QTest::mouseRelease(paste, Qt::LeftButton, {}, paste->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->isVisible(); }));
    const std::pair<const char*, std::function<void()>> presses[] = {
        {"a left press on the scroll bar",
         [&] { QTest::mouseClick(bar, Qt::LeftButton, {}, bar->rect().center()); }},
        {"a press on a label",
         [&] { QTest::mouseClick(&label(control::lengthLabel), Qt::LeftButton); }},
        {"a press in the entry box",
         [&] {
             QTest::mouseClick(test::control<QWidget>(*window, control::entryBox), Qt::LeftButton);
         }},
        {"a press on the menu bar",
         [&] {
             QTest::mouseClick(test::control<QWidget>(*window, control::menuBar), Qt::LeftButton,
                               {}, {300, 5});
         }},
    };
    for (const auto& [where, press] : presses) {
        SCOPED_TRACE(where);
        // Opened anew in each round, since the press of the round before hid it.
        pressCell(grid(), 8, 3, Qt::RightButton);
        ASSERT_TRUE(popup().isVisible());
        // Each of these widgets takes the press itself, so the popup has to notice presses that
        // never reach the grid's cells.
        press();
        EXPECT_FALSE(popup().isVisible());
    }
}

} // namespace
} // namespace tarvel
