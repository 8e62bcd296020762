#include "../../support/colour_contrast.h"
#include "../../support/gui_driver.h"
#include "../../support/temp_folder.h"
#include "window/grid_view/cell_colours.h"
#include "window/grid_view/qv_document_model.h"
#include "window/grid_view/value_grid.h"
#include "window/plot/plot_colours.h"
#include "window/plot/plot_link.h"
#include "window/plot/qv_plot.h"
#include "../../support/metre.h"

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

TEST(QvPlotOpenedLateTest, APlotOpenedAfterEditsShowsThemAndMarksThem)
{
    QvDocumentModel model;
    model.load(levelBlock(), 1000);
    // An edit, a value given, and an edit that stores what the file holds.
    const std::vector<ValueContent> contents{{test::shownCell(5, 2), "12.5", 10 * metre},
                                             {test::shownCell(7, 3), "1", metre},
                                             {test::shownCell(9, 5), "40.00", 40 * metre}};
    model.setContents(contents, {});
    const QvPlot plot(model);
    EXPECT_EQ(plot.valueShown(test::shownCell(5, 2)), 246'062);
    EXPECT_EQ(plot.valueShown(test::shownCell(7, 3)), metre);
    EXPECT_EQ(plot.valueShown(test::shownCell(9, 5)), 40 * metre);
    EXPECT_TRUE(plot.marksUnwritten(test::shownCell(5, 2)));
    EXPECT_TRUE(plot.marksUnwritten(test::shownCell(7, 3)));
    EXPECT_FALSE(plot.marksUnwritten(test::shownCell(9, 5)));
    EXPECT_FALSE(plot.marksUnwritten(test::shownCell(5, 3)));
}

TEST(QvPlotColoursTest, EachColumnReadsOnLightAndDarkGroundsAndDiffersFromTheMark)
{
    const QPalette original = QGuiApplication::palette();
    for (const QColor base : {QColor(Qt::white), QColor(30, 30, 30)}) {
        QPalette palette;
        palette.setColor(QPalette::Base, base);
        QGuiApplication::setPalette(palette);
        const auto colours = plotColumnColours();
        for (std::size_t k = 0; k < colours.size(); ++k) {
            EXPECT_GE(contrast(colours[k], base), 4.5) << k;
            EXPECT_NE(colours[k], unwrittenMarkColour()) << k;
            for (std::size_t other = 0; other < k; ++other)
                EXPECT_GE(std::abs(colours[k].hsvHue() - colours[other].hsvHue()), 30)
                    << k << " " << other;
        }
    }
    QGuiApplication::setPalette(original);
}

} // namespace
} // namespace tarvel
