/*
 * Checks the count of value cells whose current value differs from what the file holds. Cells
 * change through texts, values, exchanged rectangles and restored contents, while takeStoredValues
 * and load set a new state of the file to compare with. The count must follow each of these, so it
 * is also compared with a count made by asking each cell on its own.
 */
#include "core/file_units.h"
#include "core/qv_document.h"
#include "core/qv_record.h"
#include "core/unwritten_cells.h"
#include "support/qv_documents.h"
#include "../support/metre.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

using test::documentOf;

using test::metre;

void edit(QvDocument& document, ValueCell cell, std::string text)
{
    const ValueText change{cell, std::move(text)};
    document.setTexts({&change, 1});
}

TEST(UnwrittenCells, CountTheValueCellsAWriteBackWouldChange)
{
    struct Case
    {
        const char* name;
        std::vector<ValueText> edits;
        std::size_t unwritten;
    };
    // Values decide, not the fact of an edit: "5.0" stores the 5 metres already in the file and
    // counts as nothing. At 19685 units to the metre "1e9" is far beyond 32 bits, so it cannot
    // equal the file's value and counts.
    const std::vector<Case> cases{
        {"no edit", {}, 0},
        {"two values changed", {{{0, 0}, "7"}, {{1, 3}, "-3"}}, 2},
        {"a text that stores the value the file holds", {{{0, 0}, "5.0"}}, 0},
        {"a text whose value falls outside 32 bits", {{{0, 1}, "1e9"}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = documentOf({5 * metre, 1, 2, 3, 4 * metre, 5, 6, 7});
        document.setTexts(c.edits);
        EXPECT_EQ(unwrittenCellCount(document), c.unwritten);
    }
}

TEST(UnwrittenCells, AWriteBackLeavesNoneAndAnUndoPastItCountsTheCellAgain)
{
    auto document = documentOf({5 * metre, 0, 0, 0});
    // Taken before the edit, so that it holds the cell's old state for the undo below.
    const auto before = document.contents(std::vector<ValueContent>{{{0, 0}, "", std::nullopt}});
    edit(document, {0, 0}, "8");
    ASSERT_EQ(unwrittenCellCount(document), 1u);

    // From here on the file counts as holding 8 metres in this cell, so the old 5 metres become
    // the unwritten value.
    document.takeStoredValues(document.storedValues().value());
    EXPECT_EQ(unwrittenCellCount(document), 0u);

    // Undo gives the cell its old value back, which the file no longer holds.
    document.setContents(before);
    EXPECT_EQ(unwrittenCellCount(document), 1u);
}

// Each value cell asked on its own.
std::size_t unwrittenOneByOne(const QvDocument& document)
{
    // Keeps no state between calls, so it shows when the document's own count has drifted.
    std::size_t count = 0;
    for (int record = 0; record < document.recordCount(); ++record)
        for (int column = 0; column < valueColumnCount; ++column)
            count += document.isUnwritten({record, column});
    return count;
}

TEST(UnwrittenCells, EveryRoadThatGivesValuesKeepsTheCountAsALookAtEachCellFindsIt)
{
    auto document = documentOf({5 * metre, 1, 2, 3, 4 * metre, 5, 6, 7, 8, 9, 10, 11});
    const auto expectCount = [&](const char* after, std::size_t expected) {
        EXPECT_EQ(unwrittenOneByOne(document), expected) << after;
        EXPECT_EQ(unwrittenCellCount(document), expected) << after;
    };
    const std::vector<CellValue> given{{{0, 0}, 100}, {{1, 1}, 200}, {{2, 3}, 11}};
    document.setValues(given);
    expectCount("values given, one of them the file's own", 2);
    document.setValues(std::vector<CellValue>{{{0, 0}, 5 * metre}});
    expectCount("a value given back the file's", 1);

    // A rectangle exchanged, then exchanged back.
    auto held = document.withValues({0, 2, 0, 1}, {1, 1, 1, 1, 2, 2});
    // The exchange leaves the replaced values in held, which is why the same call a second time
    // undoes it. The count is 6 and not 7 because cell {1, 1}, unwritten before, lies inside the
    // rectangle.
    document.exchange(held);
    expectCount("a rectangle exchanged", 6);
    document.exchange(held);
    expectCount("the rectangle exchanged back", 1);

    // An edit over a given value counts once, by its text.
    edit(document, {1, 1}, "7");
    expectCount("an edit over a given value", 1);
    const auto before = document.contents(std::vector<ValueContent>{{{2, 2}, "", std::nullopt}});
    document.setContents(std::vector<ValueContent>{{{2, 2}, "", 999}});
    expectCount("a content that names a value", 2);
    document.setContents(before);
    expectCount("the content given back", 1);

    document.takeStoredValues(document.storedValues().value());
    expectCount("after a write-back", 0);
    // The write-back made 5 metres and 7 metres the file's values for the first two cells, so 100
    // and 200 differ from them; the 11 is still the file's own.
    document.setValues(given);
    expectCount("values given after the write-back, one of them the file's own", 2);
    document.load({{8, 4}, {1, 2, 3, 4}}, 0);
    expectCount("after a load", 0);
}

} // namespace
} // namespace tarvel
