#include "window/grid_view/cell_text_fit.h"

#include <QApplication>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace tarvel {
namespace {

TEST(CellTextFit, ALongTextIsCutToWhatTheCellCouldShow)
{
    const QFontMetrics metrics(QApplication::font());
    const int width = 67;
    EXPECT_EQ(cellTextToFit(QStringLiteral("-12.5"), width, metrics), QStringLiteral("-12.5"));

    const QString long10MB(10'000'000, QLatin1Char('7'));
    const auto cut = cellTextToFit(long10MB, width, metrics);
    ASSERT_LT(cut.size(), 200);
    EXPECT_TRUE(cut.endsWith(QChar(0x2026)));
    EXPECT_TRUE(long10MB.startsWith(cut.chopped(1)));
    // Whatever was cut could not have been shown: the part kept is wider than the cell.
    EXPECT_GT(metrics.horizontalAdvance(cut.chopped(1)), width);

    // A character of two UTF-16 units is kept whole or left out whole.
    const QString clefs = QString(QStringLiteral("\U0001D11E")).repeated(1000);
    const auto clefsCut = cellTextToFit(clefs, width, metrics);
    EXPECT_FALSE(clefsCut.chopped(1).back().isHighSurrogate());
    EXPECT_LT(clefsCut.size(), clefs.size());
}

} // namespace
} // namespace tarvel
