/*
 * Checks what a value cell tells the user beyond its text: a tooltip with the value a write would
 * store, a colour and italics for texts that are no plain numbers, and a mark for values that
 * differ from the file. The fixture loads one record and edits three of its four values, so each
 * case has a cell of its own. Most tests ask the model for these roles directly; the last two show
 * a real grid and check what is painted or popped up. Tests that change the application's palette
 * rely on the fixture to put it back.
 */
#include "../../support/colour_contrast.h"
#include "../../support/gui_driver.h"
#include "../../support/qt_printers.h"
#include "window/grid_view/cell_colours.h"
#include "window/grid_view/qv_document_model.h"
#include "window/grid_view/value_grid.h"
#include "../../support/metre.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPalette>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace tarvel {
namespace {

using test::metre;

using test::contrast;

class ValueTipsTest : public testing::Test
{
protected:
    ValueTipsTest()
    {
        // In grid order the file holds 250 000 units, then 3, 2 and 4 metres, as the two middle
        // values change places. Column 2 stays unedited; the edits of columns 3 to 5 are a number
        // with a comma, a plain number and no number at all.
        model.load({{8, 4}, {250'000, 2 * metre, 3 * metre, 4 * metre}}, 0);
        const std::vector<CellText> edits{
            {{1, 3}, "1,5"}, {{1, 4}, "12.5"}, {{1, 5}, "abc"}, {{1, 0}, "x,y"}};
        test::setTexts(model, edits);
    }

    // The palette belongs to the whole application, so one left behind by a test would change the
    // colours seen by the next.
    ~ValueTipsTest() override { QGuiApplication::setPalette(m_palette); }

    QVariant data(int gridRow, int column, int role) const
    {
        // Takes the row as the grid counts it; the model has no row for the header, hence one
        // less.
        return model.data(model.index(gridRow - 1, column), role);
    }

    QvDocumentModel model;

private:
    QPalette m_palette = QGuiApplication::palette();
};

TEST_F(ValueTipsTest, EveryValueCellsTooltipSaysWhatTheWriteBackStores)
{
    // Reading "1,5" stops at the comma and gives 1 m, and "abc" gives 0; both tips quote the text,
    // as it is not what gets stored. "12.5" is 12.5 * 19 685 = 246 062.5 units, and the half goes
    // down to 246 062.
    const std::pair<int, QString> tips[] = {
        {2, QStringLiteral("12.70 m (250 000 file units)")},
        {3, QStringLiteral("\"1,5\" is written as 1 m (19 685 file units)")},
        {4, QStringLiteral("12.50 m (246 062 file units)")},
        {5, QStringLiteral("\"abc\" is written as 0")},
    };
    for (const auto& [column, tip] : tips)
        EXPECT_EQ(data(1, column, Qt::ToolTipRole).toString(), tip) << column;
    // Column 0 was given "x,y", but a fixed cell is not written to the file and so has no tip.
    for (const int column : {0, 1})
        EXPECT_FALSE(data(1, column, Qt::ToolTipRole).isValid()) << column;
}

TEST_F(ValueTipsTest, ATipQuotesALongTextByWholeCharacters)
{
    // A text of more than 40 characters shows its first and last 20, with characters of two,
    // three or four bytes where the parts are cut.
    const std::string ellipsis = "\u2026";
    // The parts are counted in characters, not in bytes or UTF-16 units. In the third case the
    // last 20 are the four-byte character and 19 letters; counted in UTF-16 units, where that
    // character takes two, the cut would split it. Each text starts with 1 followed by a letter,
    // so all of them are written as 1 m.
    const struct
    {
        const char* name;
        std::string text;
        std::string quoted; // what the tip quotes
    } cases[] = {
        {"two bytes as the 20th character",
         "1" + std::string(18, 'a') + "\u00e4" + std::string(25, 'c') + std::string(20, 'b'),
         "1" + std::string(18, 'a') + "\u00e4" + ellipsis + std::string(20, 'b')},
        {"three bytes as the 21st character",
         "1" + std::string(19, 'a') + "\u20ac" + std::string(25, 'c') + std::string(20, 'b'),
         "1" + std::string(19, 'a') + ellipsis + std::string(20, 'b')},
        {"four bytes first of the last 20",
         "1" + std::string(30, 'a') + "\U0001F600" + std::string(19, 'b'),
         "1" + std::string(19, 'a') + ellipsis + "\U0001F600" + std::string(19, 'b')},
        {"four bytes just before the last 20",
         "1" + std::string(30, 'a') + "\U0001F600" + std::string(20, 'b'),
         "1" + std::string(19, 'a') + ellipsis + std::string(20, 'b')},
    };
    for (const auto& [name, text, quoted] : cases) {
        const CellText edit{{1, 2}, text};
        test::setTexts(model, {&edit, 1});
        EXPECT_EQ(
            data(1, 2, Qt::ToolTipRole).toString(),
            QString::fromStdString("\"" + quoted + "\" is written as 1 m (19 685 file units)"))
            << name;
    }
}

TEST_F(ValueTipsTest, CellsThatAreNoPlainNumbersStandOutInLightAndDarkPalettes)
{
    for (const QColor base : {QColor(Qt::white), QColor(30, 30, 30)}) {
        QPalette palette;
        palette.setColor(QPalette::Base, base);
        palette.setColor(QPalette::Text, base.lightness() < 128 ? Qt::white : Qt::black);
        // Set before the model is asked, as the colours have to suit the palette in force at that
        // moment.
        QGuiApplication::setPalette(palette);
        for (const int column : {3, 5}) {
            const QVariant colour = data(1, column, Qt::ForegroundRole);
            ASSERT_TRUE(colour.canConvert<QColor>()) << column;
            EXPECT_GE(contrast(colour.value<QColor>(), base), 4.5) << column;
            EXPECT_NE(colour.value<QColor>(), palette.color(QPalette::Text));
            EXPECT_TRUE(data(1, column, Qt::FontRole).value<QFont>().italic());
        }
        // Plain numbers, edited or not, are written in the cells' own text colour.
        for (const int column : {2, 4}) {
            const QVariant colour = data(1, column, Qt::ForegroundRole);
            // The model may leave the colour to the view or name the palette's text colour itself;
            // both look the same in the cell.
            EXPECT_TRUE(!colour.isValid() ||
                        colour.value<QColor>() == palette.color(QPalette::Text))
                << column;
            EXPECT_FALSE(data(1, column, Qt::FontRole).isValid()) << column;
        }
    }
}

TEST_F(ValueTipsTest, ValueCellsNotYetWrittenAreMarkedReadablyInLightAndDarkPalettes)
{
    for (const QColor base : {QColor(Qt::white), QColor(30, 30, 30)}) {
        QPalette palette;
        palette.setColor(QPalette::Base, base);
        palette.setColor(QPalette::Text, base.lightness() < 128 ? Qt::white : Qt::black);
        QGuiApplication::setPalette(palette);
        const QColor mark = unwrittenMarkColour();
        const QColor ground = unwrittenBackground();
        EXPECT_GE(contrast(mark, base), 4.5);
        // The mark is drawn on the tinted background of an unwritten cell, so it has to be
        // readable there as well as on the plain one.
        EXPECT_GE(contrast(mark, ground), 4.5);
        // Blue beside the red of texts that are no plain numbers.
        EXPECT_GE(std::abs(mark.hsvHue() - standOutColour().hsvHue()), 120);
        // "1,5", "12.5" and "abc" store other values than the file holds.
        for (const int column : {3, 4, 5}) {
            EXPECT_TRUE(data(1, column, QvDocumentModel::UnwrittenRole).toBool()) << column;
            EXPECT_EQ(data(1, column, Qt::BackgroundRole).value<QColor>(), ground) << column;
            // Both markings can meet in one cell: columns 3 and 5 have the colour for texts that
            // are no plain numbers on the unwritten background, and the two must be readable
            // together.
            const QVariant text = data(1, column, Qt::ForegroundRole);
            ASSERT_TRUE(text.canConvert<QColor>()) << column;
            EXPECT_GE(contrast(text.value<QColor>(), ground), 4.5) << column;
        }
        // Column 2 was not edited and still stores what the file holds.
        EXPECT_FALSE(data(1, 2, QvDocumentModel::UnwrittenRole).toBool());
        EXPECT_FALSE(data(1, 2, Qt::BackgroundRole).isValid());
    }
}

TEST_F(ValueTipsTest, ALongTextIsMarkedByWhatItStoresAsItChanges)
{
    // Longer than any cell shows: read through once, and again only when it changes.
    const std::string blanks(10'000, ' ');
    // The file holds 250 000 units. "2" stores 39 370 and differs; "12.70001" is 249 999.7 units,
    // which rounds to 250 000, so the cell counts as written although its text was edited.
    for (const auto& [text, unwritten] :
         {std::pair{"2" + blanks, true}, {"12.6" + blanks, true}, {"12.70001" + blanks, false}}) {
        const std::vector<CellText> edit{{{1, 2}, text}};
        test::setTexts(model, edit);
        EXPECT_EQ(data(1, 2, QvDocumentModel::UnwrittenRole).toBool(), unwritten)
            << text.substr(0, 8);
        // Asked a second time without a change, the answer has to stay the same.
        EXPECT_EQ(data(1, 2, QvDocumentModel::UnwrittenRole).toBool(), unwritten);
    }
}

TEST_F(ValueTipsTest, TheGridDrawsTheMarkAtTheLeftEdgeOfEveryCellNotYetWritten)
{
    QWidget window;
    window.resize(600, 300);
    auto* grid = new ValueGrid(model, &window);
    grid->setGeometry(10, 10, 580, 280);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage painted = grid->viewport()->grab().toImage();
    const auto leftEdge = [&](int column) {
        // The rectangle is in viewport coordinates, like the picture grabbed from the viewport.
        // One pixel in from the left at half height meets the mark and misses the text and the
        // grid lines.
        const QRect cell = grid->visualRect(model.index(0, column));
        return painted.pixelColor(cell.left() + 1, cell.center().y());
    };
    for (const int column : {3, 4, 5})
        EXPECT_EQ(leftEdge(column), unwrittenMarkColour()) << column;
    EXPECT_NE(leftEdge(2), unwrittenMarkColour());
}

TEST_F(ValueTipsTest, TheGridShowsACellsTooltipUnderThePointer)
{
    QWidget window;
    window.resize(600, 300);
    auto* grid = new ValueGrid(model, &window);
    grid->setGeometry(10, 10, 580, 280);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QPoint cell = grid->visualRect(model.index(0, 3)).center();
    // The event is sent straight to the viewport, so the test need not wait for the delay before a
    // tooltip.
    QHelpEvent hover(QEvent::ToolTip, cell, grid->viewport()->mapToGlobal(cell));
    QApplication::sendEvent(grid->viewport(), &hover);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("\"1,5\" is written as 1 m (19 685 file units)"));
    // The tooltip is shared by the whole application and would otherwise stay for the next test.
    QToolTip::hideText();
}

} // namespace
} // namespace tarvel
