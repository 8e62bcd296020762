/*
 * Checks which cells of a document differ from a set of reference values, and how that result is
 * kept up while the document is edited. ReferenceDifferences takes either given values or, built
 * from the document alone, the values in its file. It does not follow edits by itself: after a
 * change the tests call compareRecords with the records touched, or compareAll after a write back.
 * Counts are checked against differingByHand, and the search for the next or previous difference
 * against a table.
 */
#include "../support/metre.h"
#include "plot_data/reference_differences.h"
#include "support/qv_documents.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace tarvel {
namespace {

using test::metre;
using Found = FoundDifference;

// Values climb by one metre from one position to the next, so no two cells hold the same value and
// a mix-up of cells shows. With start 0, position 12 holds 12 metres.
std::vector<std::int32_t> valuesOf(int records, std::int32_t start)
{
    std::vector<std::int32_t> values(static_cast<std::size_t>(records) * valuesPerRecord);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = start + static_cast<std::int32_t>(i) * metre;
    return values;
}

// Every cell compared one by one, by the value it stands for.
std::size_t differingByHand(const QvDocument& document, std::span<const std::int32_t> reference)
{
    const int records =
        std::min(document.recordCount(), static_cast<int>(reference.size() / valuesPerRecord));
    std::size_t count = 0;
    for (int record = 0; record < records; ++record)
        for (int column = 0; column < valueColumnCount; ++column) {
            const ValueCell cell{record, column};
            // An edit whose text stands for no value, such as "abc", falls back to the value
            // behind it, so it counts as a difference only if that value differs.
            count += document.valueStoodFor(cell).value_or(document.value(cell)) !=
                     reference[valuePosition(cell)];
        }
    return count;
}

TEST(ReferenceDifferencesTest, CellsAreComparedByTheValuesTheyStandForOverTheRecordsBothHold)
{
    // The texts are read in metres. Record 3, column 0 is position 12 and already holds 12 metres,
    // so "12" makes no difference there, while "500" does.
    QvDocument document = test::documentOf(valuesOf(6, 0));
    // Record 1 Back1 stands for another value, record 3 Forward1 for the one behind it.
    document.setTexts(std::vector<ValueText>{{{1, 1}, "500"}, {{3, 0}, "12"}});
    auto reference = valuesOf(4, 0);
    reference[valuePosition({2, 3})] += 1;
    reference[valuePosition({2, 0})] -= 1;
    const ReferenceDifferences shorter(document, QvValues(reference));
    EXPECT_EQ(shorter.comparedRecords(), 4);
    // Three cells differ in two records: one in record 1 through its text, and two in record 2
    // through the changed reference.
    EXPECT_EQ(shorter.differingValues(), 3u);
    EXPECT_EQ(shorter.differingRecords(), 2u);
    EXPECT_TRUE(shorter.differs({1, 1}));
    EXPECT_TRUE(shorter.differs({2, 3}));
    EXPECT_FALSE(shorter.differs({3, 0}));
    EXPECT_FALSE(shorter.differs({5, 0})); // beyond the reference
    EXPECT_EQ(shorter.value({2, 3}), reference[valuePosition({2, 3})]);
    EXPECT_EQ(shorter.value({4, 0}), std::nullopt);

    // Against nine unchanged records the document's six are compared, and "500" is the one
    // difference left. recordCount still tells the reference's nine.
    const ReferenceDifferences longer(document, QvValues(valuesOf(9, 0)));
    EXPECT_EQ(longer.comparedRecords(), 6);
    EXPECT_EQ(longer.recordCount(), 9);
    EXPECT_EQ(longer.differingValues(), 1u);
}

TEST(ReferenceDifferencesTest, RecordsComparedAgainAfterEditsAndTheirUndoMatchACellByCellCount)
{
    QvDocument document = test::documentOf(valuesOf(300, 0));
    auto reference = valuesOf(300, 0);
    // As 7 and 4 share no factor, the altered values pass through the four places of a record in
    // turn: 0, 3, 2, 1. They give the edits existing differences to remove as well as matches to
    // break.
    for (std::size_t i = 0; i < reference.size(); i += 7)
        reference[i] += 3;
    ReferenceDifferences differences(document, QvValues(reference));
    std::mt19937 random(5);
    std::uniform_int_distribution<int> record(0, 299);
    std::uniform_int_distribution<int> column(0, 3);
    for (int round = 0; round < 40; ++round) {
        const ValueCell cell{record(random), column(random)};
        // Whole metres, another value, a text and the reference's own value, in turn.
        const std::string texts[] = {"7", "3.25", "abc",
                                     std::to_string(reference[valuePosition(cell)])};
        // Taken before the edit so that it can be put back; the cell may already hold an edit from
        // an earlier round.
        const auto before = document.content(cell);
        document.setTexts(std::vector<ValueText>{{cell, texts[round % 4]}});
        // The text is a number of file units written where metres are read. Giving the value
        // itself replaces it, so the cell ends equal to the reference and a difference there must
        // go away.
        if (round % 4 == 3)
            document.setValues(std::vector<CellValue>{{cell, reference[valuePosition(cell)]}});
        differences.compareRecords(cell.record, cell.record + 1);
        ASSERT_EQ(differences.differingValues(), differingByHand(document, reference))
            << "round " << round;
        // Undoing every fifth round while the kinds of edit repeat every four means that each kind
        // gets undone: rounds 0, 5, 10 and 15 cover them in turn.
        if (round % 5 == 0) {
            document.setContents(std::vector<ValueContent>{before});
            differences.compareRecords(cell.record, cell.record + 1);
            ASSERT_EQ(differences.differingValues(), differingByHand(document, reference))
                << "undone in round " << round;
        }
    }
}

TEST(ReferenceDifferencesTest, TheValuesInTheFileFollowValuesGivenAndAWriteBack)
{
    QvDocument document = test::documentOf(valuesOf(5, 0));
    ReferenceDifferences differences(document);
    EXPECT_TRUE(differences.isValuesInFile());
    EXPECT_EQ(differences.differingValues(), 0u);
    document.setValues(std::vector<CellValue>{{{2, 1}, 42}, {{4, 3}, 43}});
    // The end is exclusive, so 2 to 5 covers both edited records, 2 and 4, and the untouched one
    // between them.
    differences.compareRecords(2, 5);
    EXPECT_EQ(differences.differingValues(), 2u);
    EXPECT_EQ(differences.value({2, 1}), valuesOf(5, 0)[valuePosition({2, 1})]);
    // Until here value() gave what the file held before the edits. The write back changes the side
    // compared against, and after compareAll the 42 given earlier is the file's own value.
    document.takeStoredValues(document.storedValues().value());
    differences.compareAll();
    EXPECT_EQ(differences.differingValues(), 0u);
    EXPECT_EQ(differences.value({2, 1}), 42);
}

TEST(ReferenceDifferencesTest, NextAndPreviousGoRoundPastTheEnds)
{
    QvDocument document = test::documentOf(valuesOf(200, 0));
    auto reference = valuesOf(200, 0);
    for (const ValueCell cell : {ValueCell{3, 1}, ValueCell{3, 3}, ValueCell{130, 0}})
        reference[valuePosition(cell)] += 1;
    const ReferenceDifferences differences(document, QvValues(reference));
    // Cells are ordered by record, then column, and the starting cell itself is left out: from {3,
    // 1} the next is {3, 3}. The flag is true when the search went round an end, as from {130, 0}
    // on to {3, 1}. Columns -1 and 4 are valid starts just outside a record, so from {130, 4} the
    // previous is {130, 0}.
    const std::tuple<ValueCell, Found, Found> cases[] = {
        // from, next, previous
        {{-1, 3}, {{3, 1}}, {{130, 0}, true}},  {{0, 0}, {{3, 1}}, {{130, 0}, true}},
        {{3, -1}, {{3, 1}}, {{130, 0}, true}},  {{3, 1}, {{3, 3}}, {{130, 0}, true}},
        {{3, 3}, {{130, 0}}, {{3, 1}}},         {{64, 2}, {{130, 0}}, {{3, 3}}},
        {{130, 0}, {{3, 1}, true}, {{3, 3}}},   {{130, 4}, {{3, 1}, true}, {{130, 0}}},
        {{199, 3}, {{3, 1}, true}, {{130, 0}}},
    };
    for (const auto& [from, next, previous] : cases) {
        EXPECT_EQ(differences.nextDifference(from), next) << from.record << ", " << from.column;
        EXPECT_EQ(differences.previousDifference(from), previous)
            << from.record << ", " << from.column;
    }
    // With no difference to find, going round must end with no result rather than search on.
    const ReferenceDifferences same(document, QvValues(valuesOf(200, 0)));
    EXPECT_EQ(same.nextDifference({0, 0}), std::nullopt);
    EXPECT_EQ(same.previousDifference({0, 0}), std::nullopt);
}

} // namespace
} // namespace tarvel
