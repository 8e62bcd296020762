#include "../../support/metre.h"
#include "../../support/qt_printers.h"
#include "../editing_fixture.h"
#include "window/commands/plot_commands.h"
#include "window/commands/view_commands.h"
#include "window/plot/qv_plot.h"

#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace tarvel {
namespace {

using test::metre;

// View > QV Plot in each program: the plot docked below the client area or floating, linked to the
// grid, and its picture saved through the program's file dialogs.
template <class Window> class PlotWindowTest : public test::EditingTest<Window>
{
protected:
    void SetUp() override
    {
        this->readTrackLength(100 * metre);
        std::vector<std::int32_t> values;
        for (int record = 0; record < 10; ++record)
            values.insert(values.end(), {record * metre, 0, 0, 0});
        this->loadValues(values);
    }

    QvPlot* plot() const { return this->window->template findChild<QvPlot*>(control::qvPlot); }
    QDockWidget& dock() const
    {
        return *test::control<QDockWidget>(*this->window, control::qvPlotDock);
    }
    QWidget& clientArea() const
    {
        return *test::control<QWidget>(*this->window, control::clientArea);
    }
    QWidget& statusBar() const
    {
        return *test::control<QWidget>(*this->window, control::statusBar);
    }
    // Between the client area and the dock, where a drag resizes the dock.
    int separator() const
    {
        return this->window->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr,
                                                  this->window.get());
    }

    // Where every control of the client area stands.
    QList<QRect> layout() const
    {
        QList<QRect> places;
        for (const QWidget* child : test::control<QWidget>(*this->window, control::clientArea)
                                        ->template findChildren<QWidget*>())
            places.append(child->geometry());
        return places;
    }
};

TYPED_TEST_SUITE(PlotWindowTest, test::BothPrograms, test::ProgramName);

TYPED_TEST(PlotWindowTest, F9DocksThePlotBelowTheClientAreaAndTheWindowGrowsToHoldIt)
{
    const auto before = this->layout();
    const QRect area = this->clientArea().geometry();
    const QSize size = this->window->size();
    this->press(Qt::Key_F9, Qt::NoModifier);
    QvPlot* plot = this->plot();
    ASSERT_NE(plot, nullptr);
    QDockWidget& dock = this->dock();
    EXPECT_TRUE(plot->isVisible());
    EXPECT_FALSE(dock.isFloating());
    EXPECT_EQ(dock.widget(), plot);
    EXPECT_EQ(this->window->dockWidgetArea(&dock), Qt::BottomDockWidgetArea);
    EXPECT_TRUE(test::command(*this->window, command::qvPlot)->isChecked());
    for (const QString& name :
         {dock.windowTitle(), dock.accessibleName(), plot->windowTitle(), plot->accessibleName()})
        EXPECT_EQ(name, QStringLiteral("QV Plot"));
    // Its keys work at once.
    EXPECT_TRUE(plot->hasFocus());

    // Below the client area, which keeps its place, size and layout, and above the status bar.
    EXPECT_EQ(this->layout(), before);
    EXPECT_EQ(this->clientArea().geometry(), area);
    EXPECT_GT(dock.geometry().top(), area.bottom());
    EXPECT_GT(this->statusBar().geometry().top(), dock.geometry().bottom());
    EXPECT_EQ(this->window->width(), size.width());
    EXPECT_EQ(this->window->height(), size.height() + dock.height() + this->separator());
    EXPECT_GE(plot->height(), plot->minimumHeight());

    // Resizing the window gives the room to the plot.
    const int plotHeight = plot->height();
    this->window->resize(this->window->width() + 50, this->window->height() + 60);
    EXPECT_EQ(this->clientArea().height(), area.height());
    EXPECT_EQ(this->layout(), before);
    EXPECT_EQ(plot->height(), plotHeight + 60);

    // F9 again hides it, and the window gives back the room it had.
    this->press(Qt::Key_F9, Qt::NoModifier);
    EXPECT_FALSE(dock.isVisible());
    EXPECT_FALSE(test::command(*this->window, command::qvPlot)->isChecked());
    EXPECT_EQ(this->window->height(), size.height());
    EXPECT_EQ(this->clientArea().height(), area.height());
    EXPECT_TRUE(this->grid().hasFocus());

    // Closed by its own button, it unchecks the entry; shown again, it is the same plot.
    this->press(Qt::Key_F9, Qt::NoModifier);
    dock.close();
    EXPECT_FALSE(test::command(*this->window, command::qvPlot)->isChecked());
    EXPECT_EQ(this->window->height(), size.height());
    test::command(*this->window, command::qvPlot)->trigger();
    EXPECT_EQ(this->plot(), plot);
    EXPECT_TRUE(plot->isVisible());
    EXPECT_FALSE(dock.isFloating());
}

TYPED_TEST(PlotWindowTest, ThePlotFloatsAsAWindowOfItsOwnAndDocksAgain)
{
    // Records 3 to 7 of Forward1 run from 2 m to 6 m; record 5 gets a bump.
    this->type(5, 2, QStringLiteral("40"));
    const QSize size = this->window->size();
    const QRect area = this->clientArea().geometry();
    this->press(Qt::Key_F9, Qt::NoModifier);
    QDockWidget& dock = this->dock();
    QvPlot& plot = *this->plot();

    dock.setFloating(true);
    EXPECT_TRUE(dock.isWindow());
    EXPECT_TRUE(plot.isVisible());
    EXPECT_EQ(dock.windowTitle(), QStringLiteral("QV Plot"));
    EXPECT_EQ(this->window->height(), size.height());
    EXPECT_EQ(this->clientArea().geometry(), area);
    // Resizing the window now gives the client area no layout of another kind.
    this->window->resize(size + QSize(0, 40));
    EXPECT_EQ(this->clientArea().height(), area.height() + 40);
    this->window->resize(size);

    // Floating, it still takes the window's keys: records chosen there are shaped by them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dock));
    const QPoint from = plot.placeOf(test::shownCell(3, 2)).toPoint();
    const QPoint to = plot.placeOf(test::shownCell(7, 2)).toPoint();
    QTest::mousePress(&plot, Qt::LeftButton, Qt::ShiftModifier, from);
    QTest::mouseMove(&plot, to);
    QTest::mouseRelease(&plot, Qt::LeftButton, Qt::ShiftModifier, to);
    QTest::keyClick(&plot, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(plot.valueShown(test::shownCell(5, 2)), 4 * metre);

    // Closed and opened again, it floats where it was.
    const QRect floating = dock.geometry();
    this->press(Qt::Key_F9, Qt::NoModifier);
    test::command(*this->window, command::qvPlot)->trigger();
    EXPECT_TRUE(dock.isFloating());
    EXPECT_EQ(dock.geometry(), floating);

    // Docked again, below the client area, the window growing to hold it.
    dock.setFloating(false);
    EXPECT_FALSE(dock.isWindow());
    EXPECT_EQ(this->window->dockWidgetArea(&dock), Qt::BottomDockWidgetArea);
    EXPECT_EQ(this->clientArea().geometry(), area);
    EXPECT_GE(this->window->height(), size.height() + plot.minimumHeight());
    EXPECT_GT(this->statusBar().geometry().top(), dock.geometry().bottom());
}

TYPED_TEST(PlotWindowTest, AShiftDragAcrossThePlotSelectsRecordsThatFillLinearlyThenShapes)
{
    // Records 3 to 7 of Forward1 run from 2 m to 6 m; record 5 gets a bump.
    this->type(5, 2, QStringLiteral("40"));
    this->press(Qt::Key_F9, Qt::NoModifier);
    QvPlot& plot = *this->plot();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
    EXPECT_EQ(plot.valueShown(test::shownCell(5, 2)), 40 * metre);
    const QPoint from = plot.placeOf(test::shownCell(3, 2)).toPoint();
    const QPoint to = plot.placeOf(test::shownCell(7, 2)).toPoint();
    QTest::mousePress(&plot, Qt::LeftButton, Qt::ShiftModifier, from);
    QTest::mouseMove(&plot, to);
    QTest::mouseRelease(&plot, Qt::LeftButton, Qt::ShiftModifier, to);
    EXPECT_EQ(this->grid().selectedRange(), (test::gridRange(3, 7, 2, 5)));

    // The window's shortcut works in the plot's window.
    QTest::keyClick(&plot, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(plot.valueShown(test::shownCell(5, 2)), 4 * metre);
    EXPECT_EQ(this->grid().text(5, 2), QStringLiteral("4"));
    EXPECT_FALSE(plot.marksUnwritten(test::shownCell(5, 2)));
}

TYPED_TEST(PlotWindowTest, ThePictureIsSavedAsAPngThroughTheFileDialogsAndTheCurrentFileStays)
{
    // Another track header read since: the picture is still named after the model file.
    this->readTrackLength(100 * metre, "ring.trk");
    const QString currentFile = this->window->fileDialog().fileName();
    // A name typed without its ending gets it: the picture never takes the place of a file of
    // another kind.
    this->chooser.choose(this->folder.path("oval plot"));
    test::command(*this->window, command::savePlotImage)->trigger();
    ASSERT_EQ(this->chooser.requests().size(), 4); // two track headers, the model file, the PNG
    const auto& request = this->chooser.requests().last();
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.filters,
              (QList<FileFilter>{{QStringLiteral("PNG"), QStringLiteral("*.png")}}));
    EXPECT_EQ(request.proposedName, QStringLiteral("oval QV Plot.png"));
    EXPECT_TRUE(this->messages.messages().isEmpty());
    const auto picture = test::readFile(this->folder.path("oval plot.png"));
    ASSERT_GE(picture.size(), 8u);
    EXPECT_EQ(std::to_integer<unsigned char>(picture[0]), 0x89);
    EXPECT_EQ(std::to_integer<char>(picture[1]), 'P');
    EXPECT_FALSE(std::filesystem::exists(this->folder.path("oval plot")));
    EXPECT_EQ(this->window->fileDialog().fileName(), currentFile);

    // The plot's own context menu holds the same entry; a cancelled dialog saves nothing.
    QvPlot& plot = *this->plot();
    EXPECT_TRUE(test::opensAContextMenu(plot, plot.rect().center()));
    // Shift+F10 on the plot opens it too; the menu runs until the timer closes it.
    QStringList entries;
    QTimer::singleShot(0, &plot, [&entries] {
        if (QWidget* menu = QApplication::activePopupWidget()) {
            for (const QAction* action : menu->actions())
                if (!action->isSeparator())
                    entries.append(action->objectName());
            menu->close();
        }
    });
    plot.setFocus();
    QTest::keyClick(&plot, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(entries,
              (QStringList{command::savePlotImage, command::smoothFalloff, command::nudgeUp,
                           command::nudgeDown, command::nudgeUpMetre, command::nudgeDownMetre}));
    this->chooser.cancel();
    test::command(*this->window, command::savePlotImage)->trigger();
    EXPECT_EQ(this->chooser.requests().size(), 5);
    EXPECT_TRUE(this->messages.messages().isEmpty());

    // A folder that cannot be written tells the user.
    this->chooser.choose(this->folder.path("no such folder/plot.png"));
    test::command(*this->window, command::savePlotImage)->trigger();
    ASSERT_EQ(this->messages.messages().size(), 1);
    EXPECT_EQ(this->messages.messages()[0].title, QStringLiteral("Save QV Plot"));
}

// tarvel_cell: Shift+arrows and Shift+click select the rectangle from the current cell, which
// stays current; a click alone still opens the editor.
using CellSelectionTest = PlotWindowTest<CellWindow>;

TEST_F(CellSelectionTest, ShiftArrowsAndShiftClickExtendTheSelectionFromTheCurrentCell)
{
    this->makeCurrent(2, 3);
    this->press(Qt::Key_Down, Qt::ShiftModifier);
    this->press(Qt::Key_Down, Qt::ShiftModifier);
    this->press(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(this->grid().selectedRange(), (test::gridRange(2, 4, 3, 4)));
    this->press(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(this->grid().selectedRange(), (test::gridRange(2, 3, 3, 4)));
    EXPECT_EQ(this->grid().currentCell(), (GridCell{2, 3}));

    test::clickCell(this->grid(), 6, 2, Qt::ShiftModifier);
    EXPECT_EQ(this->grid().selectedRange(), (test::gridRange(2, 6, 2, 3)));
    EXPECT_EQ(this->grid().currentCell(), (GridCell{2, 3}));
    EXPECT_FALSE(this->textBox().isVisible());
    // Never past the records or into the fixed columns.
    for (int step = 0; step < 3; ++step)
        this->press(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(this->grid().selectedRange(), (test::gridRange(2, 6, 2, 3)));

    test::clickCell(this->grid(), 8, 5);
    EXPECT_TRUE(this->textBox().isVisible());
    EXPECT_EQ(this->grid().selectedRange(), (test::gridRange(8, 8, 5, 5)));
}

// tarvel_block: with the multi-select switch off, Shift+arrows move the current cell as before.
using BlockSelectionTest = PlotWindowTest<BlockWindow>;

TEST_F(BlockSelectionTest, WithMultiSelectOffShiftArrowsMoveTheCurrentCell)
{
    this->makeCurrent(2, 3);
    this->press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(this->grid().currentCell(), (GridCell{3, 3}));
    EXPECT_EQ(this->grid().selectedRange(), (test::gridRange(3, 3, 3, 3)));
}

} // namespace
} // namespace tarvel
