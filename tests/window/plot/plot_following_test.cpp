#include "../editing_fixture.h"
#include "window/grid_view/qv_document_model.h"
#include "window/plot/plot_link.h"
#include "window/plot/qv_plot.h"
#include "../../support/metre.h"

#include <QClipboard>
#include <QGuiApplication>
#include <memory>

namespace tarvel {
namespace {

using test::metre;

// The plot beside each program's grid, following its document.
template <class Window> class PlotFollowingTest : public test::EditingTest<Window>
{
protected:
    void SetUp() override
    {
        this->readTrackLength(100 * metre);
        // Records 1 and 2, each in file order: Forward1, Forward2, Back1, Back2.
        this->loadValues({1 * metre, 2 * metre, 3 * metre, 4 * metre, //
                          5 * metre, 6 * metre, 7 * metre, 8 * metre});
        auto& model = static_cast<QvDocumentModel&>(*this->grid().model());
        plot = std::make_unique<QvPlot>(model);
        linkPlotToGrid(*plot, this->grid());
        plot->show();
    }

    // What the plot draws for the four value cells of a row, in grid order, and its marks.
    std::vector<std::int32_t> shown(int row) const
    {
        std::vector<std::int32_t> values;
        for (int column = 2; column < 6; ++column)
            values.push_back(plot->valueShown(test::shownCell(row, column)));
        return values;
    }
    std::vector<bool> marks(int row) const
    {
        std::vector<bool> marked;
        for (int column = 2; column < 6; ++column)
            marked.push_back(plot->marksUnwritten(test::shownCell(row, column)));
        return marked;
    }

    std::unique_ptr<QvPlot> plot;
};

TYPED_TEST_SUITE(PlotFollowingTest, test::BothPrograms, test::ProgramName);

TYPED_TEST(PlotFollowingTest, ItFollowsEditsPastesUndoRedoWriteBacksAndLoadsAtOnce)
{
    using Values = std::vector<std::int32_t>;
    using Marks = std::vector<bool>;
    const Values record1{1 * metre, 3 * metre, 2 * metre, 4 * metre};
    const Values record2{5 * metre, 7 * metre, 6 * metre, 8 * metre};
    ASSERT_EQ(this->shown(1), record1);
    ASSERT_EQ(this->shown(2), record2);

    // 8.5 m is 167 322.5 file units: the store rule takes the even one.
    this->type(1, 2, QStringLiteral("8.5"));
    EXPECT_EQ(this->shown(1), (Values{167'322, 3 * metre, 2 * metre, 4 * metre}));
    EXPECT_EQ(this->marks(1), (Marks{true, false, false, false}));
    // The highest value now: drawn above every other.
    EXPECT_LT(this->plot->placeOf(test::shownCell(1, 2)).y(),
              this->plot->placeOf(test::shownCell(2, 5)).y());

    this->undo();
    EXPECT_EQ(this->shown(1), record1);
    EXPECT_EQ(this->marks(1), (Marks{false, false, false, false}));
    EXPECT_GT(this->plot->placeOf(test::shownCell(1, 2)).y(),
              this->plot->placeOf(test::shownCell(2, 5)).y());
    this->redo();
    EXPECT_EQ(this->shown(1)[0], 167'322);

    QGuiApplication::clipboard()->setText(QStringLiteral("-1\t2,5\r\n"));
    this->makeCurrent(2, 4);
    this->press(Qt::Key_V);
    EXPECT_EQ(this->shown(2), (Values{5 * metre, 7 * metre, -metre, 2 * metre}));
    EXPECT_EQ(this->marks(2), (Marks{false, false, true, true}));

    this->messages.answer(Answer::write); // "2,5" is written as 2 m
    this->write();
    EXPECT_EQ(this->shown(2), (Values{5 * metre, 7 * metre, -metre, 2 * metre}));
    EXPECT_EQ(this->marks(1), (Marks{false, false, false, false}));
    EXPECT_EQ(this->marks(2), (Marks{false, false, false, false}));
    this->undo(); // the paste, past the write-back
    EXPECT_EQ(this->shown(2), record2);
    EXPECT_EQ(this->marks(2), (Marks{false, false, true, true}));

    this->plot->showRecords(1, 1);
    // The undone paste is not written: the load gives it up.
    this->messages.answer(Answer::discard);
    this->loadValues({9 * metre, 9 * metre, 9 * metre, 9 * metre, //
                      -9 * metre, 0, 0, 0, 1, 1, 1, 1});
    EXPECT_EQ(this->shown(2), (Values{-9 * metre, 0, 0, 0}));
    EXPECT_EQ(this->shown(3), (Values{1, 1, 1, 1}));
    EXPECT_EQ(this->marks(2), (Marks{false, false, false, false}));
    EXPECT_EQ(this->plot->firstShown(), 0);
    EXPECT_EQ(this->plot->recordsShown(), 3);
}

} // namespace
} // namespace tarvel
