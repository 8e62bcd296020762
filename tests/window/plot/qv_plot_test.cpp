#include "../../support/colour_contrast.h"
#include "../../support/gui_driver.h"
#include "../../support/metre.h"
#include "../../support/qt_printers.h"
#include "../../support/temp_folder.h"
#include "window/grid_view/cell_colours.h"
#include "window/grid_view/qv_document_model.h"
#include "window/grid_view/value_grid.h"
#include "window/plot/plot_colours.h"
#include "window/plot/plot_link.h"
#include "window/plot/qv_plot.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <gtest/gtest.h>

namespace tarvel {
namespace {

using test::metre;

using test::contrast;
using test::gridRange;

// 200 records, each column level at its own height: Forward1 10 m, Forward2 30 m, Back1 20 m,
// Back2 40 m; record 150's Forward2 rises to 50 m.
QvBlock levelBlock()
{
    std::vector<std::int32_t> values;
    for (int record = 0; record < 200; ++record)
        values.insert(values.end(),
                      {10 * metre, (record == 149 ? 50 : 30) * metre, 20 * metre, 40 * metre});
    return {{8, static_cast<std::int32_t>(values.size())}, values};
}

class QvPlotTest : public testing::Test
{
protected:
    QvPlotTest()
    {
        model.load(levelBlock(), 1000);
        window.resize(1200, 500);
        auto* layout = new QHBoxLayout(&window);
        grid = new ValueGrid(model, &window);
        plot = new QvPlot(model, &window);
        layout->addWidget(grid);
        layout->addWidget(plot, 2);
        linkPlotToGrid(*plot, *grid);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mousePress(plot, Qt::LeftButton, modifiers, from);
        QTest::mouseMove(plot, (from + to) / 2);
        QTest::mouseMove(plot, to);
        QTest::mouseRelease(plot, Qt::LeftButton, modifiers, to);
    }

    void wheel(QPoint at, int notches)
    {
        QWheelEvent event(at, plot->mapToGlobal(at), {}, {0, notches * 120}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(plot, &event);
    }

    bool inView(int row, int column) const
    {
        return grid->viewport()->rect().contains(grid->visualRect(model.index(row - 1, column)));
    }

    QvDocumentModel model;
    QWidget window;
    ValueGrid* grid = nullptr;
    QvPlot* plot = nullptr;
};

TEST_F(QvPlotTest, ItIsNamedQvPlot)
{
    EXPECT_EQ(plot->windowTitle(), QStringLiteral("QV Plot"));
    EXPECT_EQ(plot->accessibleName(), QStringLiteral("QV Plot"));
    EXPECT_EQ(window.findChild<QvPlot*>(QStringLiteral("QvPlot")), plot);
}

TEST_F(QvPlotTest, AClickMakesTheNearestValueTheGridsCurrentCellAndBringsItIntoView)
{
    grid->scrollToTop();
    ASSERT_FALSE(inView(150, 4));
    // A little off the spike of record 150, nearer it than any other value.
    QTest::mouseClick(plot, Qt::LeftButton, {},
                      (plot->placeOf(test::shownCell(150, 4)) + QPointF(2, 6)).toPoint());
    EXPECT_EQ(grid->currentCell(), (GridCell{150, 4}));
    EXPECT_TRUE(inView(150, 4));

    // Between the lines of Back1 (20 m) and Forward2 (30 m), nearer Back1.
    const QPointF back1 = plot->placeOf(test::shownCell(11, 3));
    const QPointF forward2 = plot->placeOf(test::shownCell(11, 4));
    QTest::mouseClick(plot, Qt::LeftButton, {},
                      QPointF(back1.x(), back1.y() + (forward2.y() - back1.y()) * 0.4).toPoint());
    EXPECT_EQ(grid->currentCell(), (GridCell{11, 3}));
    EXPECT_TRUE(inView(11, 3));
}

TEST_F(QvPlotTest, ValuesAreDrawnAtTheirExactValuesNotTheirWholeMetres)
{
    // Forward1 of record 1 becomes 10.5 m, Back1 of record 2 9.99 m: drawn halfway, and all but
    // at 10 m, where the grid shows 10 and 9.
    const std::vector<ValueContent> contents{{test::shownCell(1, 2), "10", 10 * metre + metre / 2},
                                             {test::shownCell(2, 3), "9", 10 * metre - 197}};
    model.setContents(contents, {});
    const double ten = plot->placeOf(test::shownCell(3, 2)).y();
    const double twenty = plot->placeOf(test::shownCell(3, 3)).y();
    EXPECT_NEAR(plot->placeOf(test::shownCell(1, 2)).y(), ten + (twenty - ten) * 0.05, 0.01);
    EXPECT_NEAR(plot->placeOf(test::shownCell(2, 3)).y(), ten - (twenty - ten) * 0.001, 0.01);
    EXPECT_EQ(plot->valueShown(test::shownCell(1, 2)), 10 * metre + metre / 2);
}

TEST_F(QvPlotTest, TheWheelZoomsADragPansAndHomeShowsTheWholeTrack)
{
    EXPECT_EQ(plot->firstShown(), 0);
    EXPECT_EQ(plot->recordsShown(), 200);
    const QPoint middle = plot->placeOf(test::shownCell(101, 2)).toPoint();
    wheel(middle, 3);
    EXPECT_NEAR(plot->recordsShown(), 200 * 0.8 * 0.8 * 0.8, 1e-9);
    // The record under the pointer stays under it.
    EXPECT_NEAR(plot->placeOf(test::shownCell(101, 2)).x(), middle.x(), 1.0);
    const double zoomedFirst = plot->firstShown();

    drag(middle, middle - QPoint(100, 0));
    EXPECT_GT(plot->firstShown(), zoomedFirst);
    EXPECT_NEAR(plot->placeOf(test::shownCell(101, 2)).x(), middle.x() - 100, 1.0);
    EXPECT_EQ(grid->currentCell(), (GridCell{0, 0})); // a drag chooses no cell

    wheel(middle, -50); // never beyond the whole track
    EXPECT_EQ(plot->recordsShown(), 200);
    wheel(middle, 2);
    plot->setFocus();
    QTest::keyClick(plot, Qt::Key_Home);
    EXPECT_EQ(plot->firstShown(), 0);
    EXPECT_EQ(plot->recordsShown(), 200);
}

TEST_F(QvPlotTest, PanningStopsAtTheTracksEnds)
{
    const QPoint middle = plot->placeOf({101, 2}).toPoint();
    wheel(middle, 3);
    const double shown = plot->recordsShown();
    ASSERT_LT(shown, 200);
    // Far past the last record, then far past the first: the records shown stay as many.
    drag(middle, middle - QPoint(2000, 0));
    EXPECT_EQ(plot->firstShown(), 200 - shown);
    EXPECT_EQ(plot->recordsShown(), shown);
    drag(middle, middle + QPoint(2000, 0));
    EXPECT_EQ(plot->firstShown(), 0);
    EXPECT_EQ(plot->recordsShown(), shown);
}

TEST_F(QvPlotTest, AShiftDragSelectsTheRecordsItSpansInTheGridAndShadesThem)
{
    const QPoint from = plot->placeOf(test::shownCell(11, 2)).toPoint();
    const QPoint to = plot->placeOf(test::shownCell(21, 2)).toPoint();
    const QColor before = plot->grab().toImage().pixelColor(
        (from + to) / 2 +
        QPoint(0, static_cast<int>(plot->placeOf(test::shownCell(11, 5)).y() - from.y()) / 2));
    drag(to, from, Qt::ShiftModifier);
    EXPECT_EQ(grid->selectedRange(), (gridRange(11, 21, 2, 5)));
    const QColor after = plot->grab().toImage().pixelColor(
        (from + to) / 2 +
        QPoint(0, static_cast<int>(plot->placeOf(test::shownCell(11, 5)).y() - from.y()) / 2));
    EXPECT_NE(before, after);
}

TEST_F(QvPlotTest, TheGridsCurrentCellIsDrawnAsALineAcrossThePlot)
{
    // A strip a few pixels wide round the record's place, above the lines.
    const auto column = [this](int record) {
        const QImage image = plot->grab().toImage();
        const int x = static_cast<int>(plot->placeOf(test::shownCell(record, 2)).x());
        const int top = static_cast<int>(plot->placeOf(test::shownCell(record, 5)).y()) - 40;
        QList<QColor> colours;
        for (int dx = -1; dx <= 2; ++dx)
            for (int y = top; y < top + 30; ++y)
                colours.append(image.pixelColor(x + dx, y));
        return colours;
    };
    // A record inside the track, and the last one.
    for (const int record : {60, 200}) {
        SCOPED_TRACE(record);
        const auto before = column(record);
        grid->setCurrentCell(record, 3);
        EXPECT_NE(column(record), before);
        grid->setCurrentCell(0, 5);
        EXPECT_EQ(column(record), before);
    }
}

TEST_F(QvPlotTest, TheFrameStandsWholeWhereAGridLineMeetsIt)
{
    // The first record lies on the frame's left edge, and so does the grid line at Start 0.
    const QImage image = plot->grab().toImage();
    const QColor frame = QGuiApplication::palette().color(QPalette::Text);
    const int x = qRound(plot->placeOf(test::shownCell(1, 2)).x());
    const int middle = qRound(
        (plot->placeOf(test::shownCell(1, 3)).y() + plot->placeOf(test::shownCell(1, 4)).y()) /
        2); // 25 m
    for (int y = middle - 5; y <= middle + 5; ++y) {
        bool found = false;
        for (int dx = -1; dx <= 1; ++dx)
            found = found || image.pixelColor(x + dx, y) == frame;
        EXPECT_TRUE(found) << "no frame at y " << y;
    }
}

TEST_F(QvPlotTest, ItSavesWhatItShowsAsAPng)
{
    const test::TempFolder folder;
    const auto path = QString::fromStdString(folder.path("plot.png").string());
    ASSERT_TRUE(plot->saveImage(path));
    QImage saved(path, "PNG");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), plot->size() * plot->devicePixelRatio());
    // Each column's line is in it, in its colour.
    const auto colours = plotColumnColours();
    for (const int column : {2, 3, 4, 5}) {
        const QPoint place = plot->placeOf(test::shownCell(50, column)).toPoint();
        const QColor colour =
            colours[static_cast<std::size_t>(placeOfValueColumn(valueColumnOf(column)))];
        bool found = false;
        for (int dy = -2; dy <= 2 && !found; ++dy) {
            const QColor pixel = saved.pixelColor(place + QPoint(0, dy));
            // Drawn smoothly, a line's middle takes its colour all but exactly.
            found = std::abs(pixel.red() - colour.red()) < 30 &&
                    std::abs(pixel.green() - colour.green()) < 30 &&
                    std::abs(pixel.blue() - colour.blue()) < 30;
        }
        EXPECT_TRUE(found) << column;
    }
    EXPECT_FALSE(plot->saveImage(QString::fromStdString(folder.path("none/plot.png").string())));
}

// Whether a pixel near `place`, a few above or below, is drawn in `colour`: a line drawn smoothly
// takes its colour all but exactly in its middle.
bool drawnNear(const QImage& image, QPointF place, const QColor& colour, int from = -2, int to = 2)
{
    for (int dy = from; dy <= to; ++dy) {
        const QColor pixel = image.pixelColor(place.toPoint() + QPoint(0, dy));
        if (std::abs(pixel.red() - colour.red()) < 30 &&
            std::abs(pixel.green() - colour.green()) < 30 &&
            std::abs(pixel.blue() - colour.blue()) < 30)
            return true;
    }
    return false;
}

QColor colourOf(int gridColumn)
{
    return plotColumnColours()[static_cast<std::size_t>(
        placeOfValueColumn(valueColumnOf(gridColumn)))];
}

TEST_F(QvPlotTest, AClickOnALegendEntryShowsOrHidesItsCurveAndAHiddenCurveIsNotChosen)
{
    const QPointF forward2 = plot->placeOf(test::shownCell(11, 4));
    ASSERT_TRUE(drawnNear(plot->grab().toImage(), forward2, colourOf(4)));
    QTest::mouseClick(plot, Qt::LeftButton, {}, plot->legendEntry(2).center().toPoint());
    EXPECT_FALSE(plot->curves().isShown(2));
    EXPECT_FALSE(drawnNear(plot->grab().toImage(), forward2, colourOf(4)));
    // A click on the hidden curve's line takes the nearest shown value: Back1, 10 m below.
    QTest::mouseClick(plot, Qt::LeftButton, {}, (forward2 + QPointF(0, 3)).toPoint());
    EXPECT_EQ(grid->currentCell(), (GridCell{11, 3}));

    // The other entries, and the same one again.
    QTest::mouseClick(plot, Qt::LeftButton, {}, plot->legendEntry(2).center().toPoint());
    EXPECT_TRUE(plot->curves().isShown(2));
    EXPECT_TRUE(drawnNear(plot->grab().toImage(), forward2, colourOf(4)));
    for (int column = 0; column < valueColumnCount; ++column) {
        QTest::mouseClick(plot, Qt::LeftButton, {}, plot->legendEntry(column).center().toPoint());
        for (int other = 0; other < valueColumnCount; ++other)
            EXPECT_EQ(plot->curves().isShown(other), other != column) << column << " " << other;
        QTest::mouseClick(plot, Qt::LeftButton, {}, plot->legendEntry(column).center().toPoint());
    }
    // The keys 1 to 4 do the same on the focused plot.
    plot->setFocus();
    QTest::keyClick(plot, Qt::Key_3);
    EXPECT_FALSE(plot->curves().isShown(2));
    QTest::keyClick(plot, Qt::Key_3);
    EXPECT_TRUE(plot->curves().isShown(2));
}

TEST_F(QvPlotTest, TheChosenCurveIsDrawnOnTopAndACtrlClickOrCtrlDigitChoosesIt)
{
    // Forward1 of records 50 to 60 lies on Back1, at 20 m: Back1, the current column, is drawn
    // over it.
    QvBlock block = levelBlock();
    for (int record = 49; record < 60; ++record)
        block.values[static_cast<std::size_t>(record) * valuesPerRecord] = 20 * metre;
    model.load(block, 1000);
    grid->setCurrentCell(30, 3);
    const QPointF shared = plot->placeOf(test::shownCell(55, 2));
    ASSERT_EQ(shared, plot->placeOf(test::shownCell(55, 3)));
    // The grid column whose colour the shared place takes, of the two.
    const auto onTop = [&] {
        const QColor pixel = plot->grab().toImage().pixelColor(shared.toPoint());
        const auto distance = [&](int column) {
            const QColor colour = colourOf(column);
            return std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                   std::abs(pixel.blue() - colour.blue());
        };
        return distance(2) < distance(3) ? 2 : 3;
    };
    EXPECT_EQ(onTop(), 3);
    EXPECT_EQ(plot->curves().chosen(std::nullopt), std::nullopt);

    QTest::mouseClick(plot, Qt::LeftButton, Qt::ControlModifier,
                      plot->legendEntry(0).center().toPoint());
    EXPECT_EQ(plot->curves().chosen(std::nullopt), 0);
    EXPECT_TRUE(plot->curves().isShown(0));
    EXPECT_EQ(onTop(), 2);
    // Chosen again, the choice goes back to the grid's current column, Back1 here.
    QTest::mouseClick(plot, Qt::LeftButton, Qt::ControlModifier,
                      plot->legendEntry(0).center().toPoint());
    EXPECT_EQ(plot->curves().chosen(std::nullopt), std::nullopt);
    EXPECT_EQ(onTop(), 3);

    plot->setFocus();
    QTest::keyClick(plot, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(plot->curves().chosen(1), 0);
    EXPECT_EQ(onTop(), 2);
    QTest::keyClick(plot, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(plot->curves().chosen(1), 1);
}

TEST_F(QvPlotTest, HoveringTellsTheNearestShownValuesRecordStartColumnAndExactValue)
{
    const QImage before = plot->grab().toImage();
    const QPointF spike = plot->placeOf(test::shownCell(150, 4));
    ASSERT_EQ(plot->hovered(), std::nullopt);
    QTest::mouseMove(plot, (spike + QPointF(2, 6)).toPoint());
    ASSERT_EQ(plot->hovered(), test::shownCell(150, 4));
    // The grid's Start: 1 000 m over 200 records is 5 m a record.
    EXPECT_EQ(plot->readoutOf(*plot->hovered()),
              QStringLiteral("Record 150, Start 745 m, Forward2: 50.00 m (984 250 file units)"));
    EXPECT_NE(plot->grab().toImage(), before);

    // A value being edited tells what it stands for.
    const std::vector<ValueContent> contents{{test::shownCell(150, 4), "50.5", 50 * metre + 9843}};
    model.setContents(contents, {});
    EXPECT_EQ(plot->readoutOf(*plot->hovered()),
              QStringLiteral("Record 150, Start 745 m, Forward2: 50.50 m (994 092 file units)"));

    // A hidden curve tells nothing; leaving the plot ends the readout.
    QTest::mouseClick(plot, Qt::LeftButton, {}, plot->legendEntry(2).center().toPoint());
    EXPECT_EQ(plot->hovered(), std::nullopt);
    const QImage hidden = plot->grab().toImage();
    const QPointF level = plot->placeOf(test::shownCell(20, 4));
    QTest::mouseMove(plot, level.toPoint());
    ASSERT_TRUE(plot->hovered());
    EXPECT_NE(plot->hovered()->column, 2);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(plot, &leave);
    EXPECT_EQ(plot->hovered(), std::nullopt);
    EXPECT_EQ(plot->grab().toImage(), hidden);
}

TEST_F(QvPlotTest, OnTheFocusedPlotTheKeysMoveTheCurrentRecordZoomAndPan)
{
    grid->setCurrentCell(10, 3);
    plot->setFocus();
    QTest::keyClick(plot, Qt::Key_Right);
    EXPECT_EQ(grid->currentCell(), (GridCell{11, 3}));
    EXPECT_EQ(plot->accessibleDescription(),
              QStringLiteral("Record 11 is current, Back1: 20.00 m (393 700 file units)."));
    QTest::keyClick(plot, Qt::Key_Left);
    QTest::keyClick(plot, Qt::Key_Left);
    EXPECT_EQ(grid->currentCell(), (GridCell{9, 3}));
    grid->setCurrentCell(1, 2);
    QTest::keyClick(plot, Qt::Key_Left);
    EXPECT_EQ(grid->currentCell(), (GridCell{1, 2}));
    // From a record's fixed cell, into the column the legend chose; from none, the first record
    // in view, in the first curve shown.
    QTest::mouseClick(plot, Qt::LeftButton, Qt::ControlModifier,
                      plot->legendEntry(3).center().toPoint());
    grid->setCurrentCell(7, 1);
    QTest::keyClick(plot, Qt::Key_Right);
    EXPECT_EQ(grid->currentCell(), (GridCell{8, 5}));
    QTest::mouseClick(plot, Qt::LeftButton, Qt::ControlModifier,
                      plot->legendEntry(3).center().toPoint());
    QTest::mouseClick(plot, Qt::LeftButton, {}, plot->legendEntry(0).center().toPoint());
    grid->setCurrentCell(0, 3);
    QTest::keyClick(plot, Qt::Key_Right);
    EXPECT_EQ(grid->currentCell(), (GridCell{1, 3}));
    QTest::mouseClick(plot, Qt::LeftButton, {}, plot->legendEntry(0).center().toPoint());
    plot->setFocus();

    // + and - zoom round the current record, which stays where it is drawn.
    grid->setCurrentCell(101, 2);
    const double x = plot->placeOf(test::shownCell(101, 2)).x();
    QTest::keyClick(plot, Qt::Key_Plus, Qt::ShiftModifier);
    QTest::keyClick(plot, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_NEAR(plot->recordsShown(), 200 * 0.8 * 0.8, 1e-9);
    EXPECT_NEAR(plot->placeOf(test::shownCell(101, 2)).x(), x, 1e-6);

    // Ctrl+Left and Ctrl+Right pan by a quarter of the view, never past the track's ends.
    const double first = plot->firstShown();
    QTest::keyClick(plot, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_NEAR(plot->firstShown(), first + 128 * 0.25, 1e-9);
    QTest::keyClick(plot, Qt::Key_Minus);
    EXPECT_NEAR(plot->recordsShown(), 200 * 0.8, 1e-9);
    for (int press = 0; press < 8; ++press)
        QTest::keyClick(plot, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(plot->firstShown(), 0);
    EXPECT_EQ(plot->recordsShown(), 160);

    // A record moved to out of view brings the view with it.
    grid->setCurrentCell(160, 5);
    QTest::keyClick(plot, Qt::Key_Right);
    EXPECT_EQ(grid->currentCell(), (GridCell{161, 5}));
    EXPECT_GE(160, plot->firstShown());
    EXPECT_LE(160, plot->firstShown() + plot->recordsShown() - 1);
    QTest::keyClick(plot, Qt::Key_Home);
    EXPECT_EQ(plot->recordsShown(), 200);
}

TEST_F(QvPlotTest, TheAccessibleDescriptionTellsTheCurrentRecordAndValue)
{
    EXPECT_EQ(plot->accessibleDescription(), QStringLiteral("No record is current."));
    grid->setCurrentCell(150, 4);
    EXPECT_EQ(plot->accessibleDescription(),
              QStringLiteral("Record 150 is current, Forward2: 50.00 m (984 250 file units)."));
    const std::vector<ValueContent> contents{{test::shownCell(150, 4), "1", metre}};
    model.setContents(contents, {});
    EXPECT_EQ(plot->accessibleDescription(),
              QStringLiteral("Record 150 is current, Forward2: 1.00 m (19 685 file units)."));
    grid->setCurrentCell(150, 1);
    EXPECT_EQ(plot->accessibleDescription(), QStringLiteral("Record 150 is current."));
}

TEST_F(QvPlotTest, ValuesNotYetWrittenAreMarkedInTheirOwnCurvesColour)
{
    // Every value of records 20 to 30 one metre higher than the file's.
    std::vector<ValueContent> contents;
    const int levels[] = {10, 20, 30, 40};
    for (int row = 20; row <= 30; ++row)
        for (int column = 2; column < 6; ++column) {
            const int metres = levels[column - 2] + 1;
            contents.push_back(
                {test::shownCell(row, column), std::to_string(metres), metres * metre});
        }
    model.setContents(contents, {});
    const QImage image = plot->grab().toImage();
    for (int column = 2; column < 6; ++column) {
        SCOPED_TRACE(column);
        ASSERT_TRUE(plot->marksUnwritten(test::shownCell(25, column)));
        // The ring's top, above the curve.
        const QPointF place = plot->placeOf(test::shownCell(25, column));
        EXPECT_TRUE(drawnNear(image, place, colourOf(column), -5, -3));
        EXPECT_FALSE(drawnNear(image, place, unwrittenMarkColour(), -5, -3));
    }
}

TEST(QvPlotAxisTest, TheAxisShowsTheExactDistanceAlongTheTrack)
{
    // 2 000 records over 1 234 m: 0.617 m a record, where the grid's Start column takes 1 m.
    std::vector<std::int32_t> values;
    for (int record = 0; record < 2000; ++record)
        values.insert(values.end(), {10 * metre, 30 * metre, 20 * metre, 40 * metre});
    QvDocumentModel model;
    model.load({{8, static_cast<std::int32_t>(values.size())}, values}, 1234);
    QvPlot plot(model);
    plot.resize(1000, 400);
    const QImage image = plot.grab().toImage();
    const QColor base = QGuiApplication::palette().color(QPalette::Base);
    // Between the curves of Forward2 (30 m) and Back2 (40 m), where only grid lines cross.
    const double y =
        plot.placeOf(test::shownCell(1, 4)).y() +
        (plot.placeOf(test::shownCell(1, 5)).y() - plot.placeOf(test::shownCell(1, 4)).y()) * 0.3;
    // Whether a grid line crosses at a distance along the track, as the first and last records'
    // places give it, to the pixel.
    const double left = plot.placeOf({0, 0}).x();
    const double right = plot.placeOf({1999, 0}).x();
    const auto lineAt = [&](double metres) {
        const int x = qRound(left + (right - left) * metres / 0.617 / 1999);
        for (int dx = -1; dx <= 1; ++dx)
            if (image.pixelColor(x + dx, qRound(y)) != base)
                return true;
        return false;
    };
    EXPECT_TRUE(lineAt(200));
    EXPECT_TRUE(lineAt(1000));
    // The tick of 1 200 m stands at record 1 945, not at record 1 201, where the rounded step
    // would put it.
    EXPECT_TRUE(lineAt(1200));
    EXPECT_FALSE(lineAt(1200 * 0.617));
}

} // namespace
} // namespace tarvel
