/*
 * Checks the cell window as a user meets it: the place, text and state of its controls at the
 * start, what a load shows and enables, and what a right press on the grid brings up. The tests
 * share the window fixture, whose helpers reach the grid, buttons and labels and read a track
 * length and then values through the window. The start-up tests look at the window untouched; the
 * others first try a load, since the grid begins with a header row alone. The menu tests go
 * through requestCellMenu, which queues its action before it asks for the menu.
 */
#include "cell/cell_window.h"
#include "support/control_layout.h"
#include "support/window_fixture.h"
#include "window/commands/clipboard_commands.h"
#include "window/commands/edit_commands.h"
#include "window/commands/shaping_commands.h"
#include "window/control_names.h"
#include "window/twips.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <functional>

namespace tarvel {
namespace {

using CellWindowTest = test::WindowFixture<CellWindow>;

// Asks the grid's cells for their context menu at the centre of a cell, as a right press does,
// and acts on the menu once it shows.
void requestCellMenu(ValueGrid& grid, int row, int column, std::function<void(QMenu&)> act)
{
    // Queued before the event is sent: the callers read what act did as soon as sendEvent returns,
    // so the timer has to fire inside that call, while the menu is up. Started after sendEvent, it
    // would come too late.
    QTimer::singleShot(0, &grid, [act = std::move(act)] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            act(*menu);
        else
            ADD_FAILURE() << "no context menu";
    });
    QWidget& cells = *test::cellSurface(grid, row);
    const QPoint point = test::cellCentre(grid, row, column);
    QContextMenuEvent request(QContextMenuEvent::Mouse, point, cells.mapToGlobal(point));
    QApplication::sendEvent(&cells, &request);
}

TEST_F(CellWindowTest, StartsWithTheControlsOfItsLayout)
{
    // An entry gives a control's name, its parent, its text, its x, y, width and height in twips
    // within that parent, whether it is visible and, where given, whether it is enabled. So
    // clickHint at 135, 270 in hintPanel at 6750, 2295 lies at 6885, 2565 in the client area. The
    // read, write and export buttons begin disabled.
    const test::ControlLayout layout[] = {
        {control::grid, control::clientArea, {}, {135, 135, 6450, 6020}, true},
        {control::trackLengthButton,
         control::clientArea,
         "Get Track Length from .trk",
         {6750, 135, 1635, 555},
         true},
        {control::lengthLabel, control::clientArea, "???? Meters", {6750, 810, 1635, 285}, true},
        {control::readButton,
         control::clientArea,
         "Read QV Values from 3DO",
         {6750, 1215, 1635, 555},
         true,
         false},
        {control::recordsLabel,
         control::clientArea,
         "???? QV records",
         {6750, 1890, 1635, 285},
         true},
        {control::hintPanel, control::clientArea, {}, {6750, 2295, 1635, 1230}, true},
        {control::clickHint, control::hintPanel, "<--Click a Cell", {135, 270, 1365, 285}, false},
        {control::numberHint, control::hintPanel, "Enter New Number", {135, 540, 1365, 285}, false},
        {control::enterHint, control::hintPanel, "Press Enter", {135, 810, 1365, 285}, false},
        {control::writeButton,
         control::clientArea,
         "Write QV Values to 3DO",
         {6750, 3780, 1635, 555},
         true,
         false},
        {control::doneLabel, control::clientArea, "Done!", {6750, 4590, 1635, 285}, false},
        {control::cellExportButton,
         control::clientArea,
         "Export QV Values to QV format file",
         {6750, 4995, 1635, 555},
         true,
         false},
        {control::cellEditor, control::clientArea, "", {4185, 2025, 1095, 420}, false},
    };
    test::expectLayout(*window, layout);
    // The widget reports pixels, so the expected size in twips goes through pixelRect first.
    EXPECT_EQ(test::control<QWidget>(*window, control::clientArea)->size(),
              pixelRect(0, 0, 8505, 6300).size());
    EXPECT_EQ(caption(), QStringLiteral("Tarvel"));
    EXPECT_FALSE(window->windowIcon().isNull());
    // Looked up as a plain QObject, so the check holds whether or not the dialog is a widget.
    EXPECT_NE(window->findChild<QObject*>(control::fileDialog), nullptr);
}

TEST_F(CellWindowTest, StartsWithTheHeaderRowAndTheFocusOnTheGrid)
{
    EXPECT_TRUE(grid().hasFocus());
    // The header counts as a row, so the first record of a loaded file stands in row 1.
    EXPECT_EQ(grid().rowCount(), 1);
    EXPECT_EQ(test::rowTexts(grid(), 0),
              (QStringList{"Rec#", "Start", "Forward1", "Back1", "Forward2", "Back2"}));
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(grid().columnWidthTwips(column), 1000);
    // Before a load the current cell is the last one of the header row; there is no value cell to
    // stand on yet.
    EXPECT_EQ(grid().currentRow(), 0);
    EXPECT_EQ(grid().currentColumn(), 5);
    EXPECT_EQ(grid().font().pointSizeF(), 8.25);
}

TEST_F(CellWindowTest, TabVisitsTheControlsInItsOrder)
{
    // Not the order on the screen: the read button comes before the track length button, though it
    // lies below it.
    const QStringList order{control::grid,        control::readButton, control::trackLengthButton,
                            control::writeButton, control::cellEditor, control::cellExportButton};
    EXPECT_EQ(test::tabOrder(*window, order), order);
}

TEST_F(CellWindowTest, TheCellEditorIsWhiteOnNavyWithoutABorder)
{
    const auto* editor = test::control<QLineEdit>(*window, control::cellEditor);
    EXPECT_FALSE(editor->hasFrame());
    EXPECT_EQ(editor->palette().color(QPalette::Base), QColor(0, 0, 128));
    EXPECT_EQ(editor->palette().color(QPalette::Text), QColor(255, 255, 255));
}

TEST_F(CellWindowTest, ALoadShowsTheHintsAndEnablesExport)
{
    readTrackLength(100 * 19685);
    // Four values make one record. A cell shows 1 for every 19685 units, so values this small show
    // as 0; here only their number matters.
    loadValues({1, 2, 3, 4});
    for (const char* name : {control::clickHint, control::numberHint, control::enterHint})
        EXPECT_TRUE(label(name).isVisible()) << name;
    EXPECT_TRUE(button(control::cellExportButton).isEnabled());
    EXPECT_TRUE(button(control::writeButton).isEnabled());
}

TEST_F(CellWindowTest, ARefusedLoadLeavesTheHintsHidden)
{
    readTrackLength(100 * 19685);
    // Begins with a tag and a zero and holds nothing but filler after them, so the load ends in
    // one message and must leave the window as it was.
    open(control::readButton,
         folder.write("bad.3do", test::ByteImage().text("4OD3").int32(0).fill(20)));
    EXPECT_EQ(messages.messages().size(), 1);
    EXPECT_FALSE(label(control::clickHint).isVisible());
    EXPECT_FALSE(button(control::cellExportButton).isEnabled());
}

TEST_F(CellWindowTest, TheGridsContextMenuHoldsTheCommandsThatActOnCells)
{
    readTrackLength(100 * 19685);
    loadValues({1, 2, 3, 4, 5, 6, 7, 8});
    QStringList entries;
    requestCellMenu(grid(), 2, 3, [&entries](QMenu& menu) {
        // The names are taken while the menu is open, and closing it lets requestCellMenu return
        // to the comparison below.
        entries = test::actionNames(menu);
        menu.close();
    });
    // The empty strings are entries without a name, which split the commands into groups of two,
    // five and one.
    EXPECT_EQ(entries, (QStringList{command::copy,
                                    command::paste,
                                    {},
                                    command::fillLinearly,
                                    command::add,
                                    command::scale,
                                    command::set,
                                    command::smooth,
                                    {},
                                    command::takeFromReference}));
}

TEST_F(CellWindowTest, AnEntryOfTheGridsContextMenuActsOnTheSelectedCells)
{
    readTrackLength(100 * 19685);
    loadValues({1, 2, 3, 4, 5, 6, 7, 8});
    grid().setCurrentCell(2, 3);
    // Rows 2 to 2 and columns 3 to 3, the single cell the menu is asked for. Eight values fill
    // rows 1 and 2 only.
    grid().selectCells(test::gridRange(2, 2, 3, 3));
    // Emptied so that text left by an earlier copy can't satisfy the check at the end.
    QGuiApplication::clipboard()->clear();
    requestCellMenu(grid(), 2, 3, [](QMenu& menu) {
        // The entry is found by its object name, so its caption may change freely; Return then
        // triggers the active entry as a user's key would.
        for (QAction* action : menu.actions())
            if (action->objectName() == QLatin1String(command::copy))
                menu.setActiveAction(action);
        QTest::keyClick(&menu, Qt::Key_Return);
    });
    // Even one cell is copied as a whole line with its line end. The cell holds 7 units, the third
    // value of the second record, and so gives "0" and the line end.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), grid().text(2, 3) + QStringLiteral("\r\n"));
}

TEST_F(CellWindowTest, ARightPressOnTheGridsScrollBarShowsNothing)
{
    readTrackLength(100 * 19685);
    // Forty records of zeros, 41 rows with the header, to make the grid taller than its view so
    // that the scroll bar appears.
    loadValues(std::vector<std::int32_t>(4 * 40));
    QScrollBar* bar = grid().verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->isVisible(); }));
    // Lists the visible widgets in the window, so that anything the press opens, such as the cell
    // editor, makes the lists before and after differ.
    const auto shown = [this] {
        QList<QWidget*> widgets;
        for (auto* widget : window->findChildren<QWidget*>())
            if (widget->isVisible())
                widgets.append(widget);
        return widgets;
    };
    const auto before = shown();
    const QPoint point = bar->rect().center();
    QTest::mousePress(bar, Qt::RightButton, {}, point);
    QTest::mouseRelease(bar, Qt::RightButton, {}, point);
    EXPECT_FALSE(test::opensAContextMenu(*bar, point));
    EXPECT_EQ(shown(), before);
    // The first value cell: row 0 is the header, and columns 0 and 1 hold Rec# and Start. A press
    // that reached the cells could have moved it.
    EXPECT_EQ(grid().currentCell(), (GridCell{1, 2}));
    EXPECT_TRUE(messages.messages().isEmpty());
}

} // namespace
} // namespace tarvel
