#include "../support/metre.h"
#include "plot_data/plot_values.h"
#include "support/qv_documents.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace tarvel {
namespace {

using test::metre;

std::vector<std::int32_t> wanderingValues(int records, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::int32_t> step(-metre, metre);
    std::vector<std::int32_t> values(static_cast<std::size_t>(records) * valuesPerRecord);
    std::int32_t now = 0;
    for (auto& value : values)
        value = now += step(random);
    return values;
}

// Each pixel column's records found by walking the records, not by PixelColumns.
std::vector<Envelope> bruteForce(std::span<const std::int32_t> values, const PixelColumns& columns,
                                 int pixels)
{
    const int records = static_cast<int>(values.size() / valuesPerRecord);
    std::vector<Envelope> envelopes(static_cast<std::size_t>(pixels));
    for (int record = 0; record < records; ++record) {
        const double place = (record - columns.firstShown) / columns.recordsPerPixel;
        if (place < 0 || place >= pixels)
            continue;
        auto& envelope = envelopes[static_cast<std::size_t>(place)];
        for (int k = 0; k < valuesPerRecord; ++k)
            envelope[static_cast<std::size_t>(k)].take(
                values[static_cast<std::size_t>(record * valuesPerRecord + k)]);
    }
    return envelopes;
}

// 1000 records in 125 pixel columns, 8 a pixel.
constexpr PixelColumns eightAPixel{0, 8};
constexpr int pixels = 125;

TEST(PlotValuesTest, ALoadClearsTheEnvelopesKeptFromTheLastPaint)
{
    QvDocument document = test::documentOf(wanderingValues(1000, 1));
    PlotValues plot(document);
    ASSERT_EQ(plot.envelopesOf(eightAPixel, pixels),
              bruteForce(document.values(), eightAPixel, pixels));

    // As many records, other values: the pixel columns are those of the last paint.
    const auto loaded = wanderingValues(1000, 2);
    document.load({{8, static_cast<std::int32_t>(loaded.size())}, loaded}, 0);
    plot.takeAll();
    EXPECT_EQ(plot.envelopesOf(eightAPixel, pixels), bruteForce(loaded, eightAPixel, pixels));
}

TEST(PlotValuesTest, TwoChangesBeforeAPaintAreBothDrawnInEitherOrder)
{
    // Records 10 and 900 given new values, told the one and then the other.
    for (const bool laterFirst : {false, true}) {
        SCOPED_TRACE(laterFirst ? "the later record first" : "the earlier record first");
        QvDocument document = test::documentOf(wanderingValues(1000, 3));
        PlotValues plot(document);
        plot.envelopesOf(eightAPixel, pixels);
        std::vector<int> changed{10, 900};
        if (laterFirst)
            std::swap(changed[0], changed[1]);
        for (const int record : changed) {
            const CellValue given{{record, 2}, 400 * metre + record};
            document.setValues({&given, 1});
            plot.takeRecords(record, record + 1);
        }
        EXPECT_EQ(plot.envelopesOf(eightAPixel, pixels),
                  bruteForce(document.values(), eightAPixel, pixels));
    }
}

TEST(PlotValuesTest, AnEditBeyondThirtyTwoBitsIsDrawnAtTheValueBehindItAndMarked)
{
    // Alone, and beside an edit that stands for another value, where the values are copied;
    // followed as it is made, and found by a plot opened after it.
    for (const bool besideAnother : {false, true})
        for (const bool openedAfter : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "beside another " << besideAnother << ", opened after " << openedAfter);
            QvDocument document = test::documentOf(wanderingValues(100, 4));
            const std::int32_t behind = document.value({4, 0});
            std::optional<PlotValues> plot;
            if (!openedAfter)
                plot.emplace(document);
            std::vector<ValueText> texts{{{4, 0}, "200000"}};
            if (besideAnother)
                texts.push_back({{5, 1}, "12.5"});
            document.setTexts(texts);
            if (openedAfter)
                plot.emplace(document);
            else
                plot->takeRecords(4, 6);
            EXPECT_EQ(plot->value(4, 0), behind);
            EXPECT_TRUE(plot->unwritten(0).isMarked(4));
            if (besideAnother) {
                EXPECT_EQ(plot->value(5, 2), 246'062); // Back1 of record 5
                EXPECT_TRUE(plot->unwritten(2).isMarked(5));
            }
            EXPECT_EQ(plot->envelopesOf(eightAPixel, 13),
                      bruteForce(plot->values(), eightAPixel, 13));
        }
}

TEST(PlotValuesTest, TheValuesAreCopiedOnlyWhileAnEditStandsForAnotherValue)
{
    auto values = wanderingValues(100, 5);
    values[2 * valuesPerRecord + 3] = 40 * metre; // Back2 of record 2
    QvDocument document = test::documentOf(values);
    PlotValues plot(document);
    // Given a text of its own value: still the document's values.
    const std::vector<ValueText> same{{{2, 3}, "40.00"}};
    document.setTexts(same);
    ASSERT_EQ(document.editCount(), 1u);
    plot.takeRecords(2, 3);
    EXPECT_EQ(plot.values().data(), document.values().data());
    EXPECT_FALSE(plot.unwritten(3).isMarked(2));

    const std::vector<ValueText> other{{{2, 3}, "-7.25"}};
    document.setTexts(other);
    plot.takeRecords(2, 3);
    EXPECT_NE(plot.values().data(), document.values().data());
    EXPECT_EQ(plot.value(2, 3), -142'716); // 7.25 m is 142 716.25 file units
    EXPECT_TRUE(plot.unwritten(3).isMarked(2));

    // The edit taken back: the document's own values again.
    const CellValue back{{2, 3}, 40 * metre};
    document.setValues({&back, 1});
    plot.takeRecords(2, 3);
    EXPECT_TRUE((document.editCount() == 0));
    EXPECT_EQ(plot.values().data(), document.values().data());
    EXPECT_EQ(plot.value(2, 3), 40 * metre);
    EXPECT_FALSE(plot.unwritten(3).isMarked(2));
}

} // namespace
} // namespace tarvel
