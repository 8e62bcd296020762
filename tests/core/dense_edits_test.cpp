#include "../support/metre.h"
#include "core/qv_document.h"
#include "core/store_rule.h"
#include "core/unwritten_cells.h"
#include "core/value_reading.h"
#include "support/qv_documents.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tarvel {
namespace {

using test::documentOf;
using test::metre;

TEST(ReadEdit, HoldsAsANumberOnlyTheWholeMetresThatMakeTheTextAgain)
{
    const struct
    {
        std::string text;
        EditKind kind;
    } cases[] = {
        {"7", EditKind::number},
        {"-5", EditKind::number},
        {"0", EditKind::number},
        {"109092", EditKind::number},
        {"-109092", EditKind::number},
        {"07", EditKind::text},
        {"-0", EditKind::text},
        {"7.0", EditKind::text},
        {"+7", EditKind::text},
        {" 7", EditKind::text},
        {"7 ", EditKind::text},
        {"1,5", EditKind::text},
        {"12.5", EditKind::text},
        {"abc", EditKind::text},
        {"", EditKind::text},
        {"-", EditKind::text},
        {"109093", EditKind::textOfNoValue},
        {"-109093", EditKind::textOfNoValue},
        {"1e9", EditKind::textOfNoValue},
    };
    for (const auto& [text, kind] : cases) {
        const auto reading = readEdit(text);
        EXPECT_EQ(reading.kind, kind) << '"' << text << '"';
        if (kind != EditKind::textOfNoValue)
            EXPECT_EQ(reading.stood, storedFileUnits(text)) << '"' << text << '"';
        else
            EXPECT_FALSE(storedFileUnits(text).has_value()) << '"' << text << '"';
    }
}

TEST(ReadEdit, StandsForWhatTheStoreRuleGivesForEveryWholeNumber)
{
    for (int metres = -110'000; metres <= 110'000; metres += 7) {
        const auto text = std::to_string(metres);
        const auto reading = readEdit(text);
        const auto stored = storedFileUnits(text);
        ASSERT_EQ(reading.kind == EditKind::textOfNoValue, !stored.has_value()) << text;
        if (stored) {
            ASSERT_EQ(reading.kind, EditKind::number) << text;
            ASSERT_EQ(reading.stood, *stored) << text;
        }
    }
}

// Everything a document shows and would write: its texts, values, the values of its file, what
// a write-back stores or the cell it refuses, and the count of cells not written.
struct Seen
{
    std::vector<std::string> texts;
    std::vector<std::int32_t> values;
    std::vector<std::int32_t> inFile;
    std::vector<std::int32_t> stored;
    std::string refusal;
    std::size_t unwritten = 0;

    bool operator==(const Seen&) const = default;
};

Seen seen(const QvDocument& document)
{
    Seen s;
    for (int record = 0; record < document.recordCount(); ++record)
        for (int column = 0; column < valueColumnCount; ++column)
            s.texts.push_back(document.text({record, column}));
    s.values.assign(document.values().begin(), document.values().end());
    s.inFile.assign(document.valuesInFile().begin(), document.valuesInFile().end());
    if (auto stored = document.storedValues())
        s.stored = std::move(stored).value();
    else
        s.refusal = stored.failure().message;
    s.unwritten = unwrittenCellCount(document);
    return s;
}

// The count of cells not written, cell by cell, as the document answers for each.
std::size_t unwrittenOneByOne(const QvDocument& document)
{
    std::size_t count = 0;
    for (int record = 0; record < document.recordCount(); ++record)
        for (int column = 0; column < valueColumnCount; ++column)
            count += document.isUnwritten({record, column}) ? 1 : 0;
    return count;
}

// Six records: 5 m and 7 file units everywhere, so that a cell that shows "5" still holds more.
std::vector<std::int32_t> sixRecords()
{
    return std::vector<std::int32_t>(6 * valuesPerRecord, 5 * metre + 7);
}

const std::string longText(5000, 'x');

// Records 1 to 3, Back1 and Forward2, given texts of every kind, as a Paste gives them.
std::vector<ValueText> pastedBlock()
{
    return {{{1, 1}, "12"},  {{1, 2}, "-3"},    {{2, 1}, "5"},  {{2, 2}, "12.5"},
            {{3, 1}, "1,5"}, {{3, 2}, "-0"},    {{1, 1}, "13"}, // a later text of a cell wins
            {{2, 1}, "007"}, {{3, 1}, longText}};
}

TEST(DenseEdits, APastedBlockShowsEveryTextExactlyAndLeavesTheRestAlone)
{
    auto document = documentOf(sixRecords());
    const auto before = seen(document);
    auto held = document.withTexts(pastedBlock());
    EXPECT_EQ(held.cells, (ValueCellRange{1, 3, 1, 2}));
    // Only the texts that are no plain whole metres are held as strings.
    EXPECT_EQ(held.edits.texts.size(), 4u);
    EXPECT_EQ(document.exchange(held), (ValueCellRange{1, 3, 1, 2}));

    const std::vector<std::pair<ValueCell, std::string>> shown{
        {{1, 1}, "13"}, {{1, 2}, "-3"}, {{2, 1}, "007"}, {{2, 2}, "12.5"}, {{3, 1}, longText},
        {{3, 2}, "-0"}, {{0, 1}, "5"},  {{4, 2}, "5"},   {{2, 0}, "5"},    {{2, 3}, "5"}};
    for (const auto& [cell, text] : shown)
        EXPECT_EQ(document.text(cell), text) << cell.record << ", " << cell.column;
    EXPECT_EQ(document.editCount(), 6u);
    EXPECT_EQ(seen(document).values, before.values);
    EXPECT_EQ(unwrittenCellCount(document), unwrittenOneByOne(document));
    EXPECT_EQ(notPlainNumbers(document, 10).count, 1u);
}

TEST(DenseEdits, SingleEditsInsideAndBesideAPasteAreUndoneAndRedoneExactly)
{
    auto document = documentOf(sixRecords());
    const auto loaded = seen(document);
    auto paste = document.withTexts(pastedBlock());
    document.exchange(paste);
    const auto pasted = seen(document);

    // Inside: a pasted cell back to the text its value shows, another to a text, a third to
    // whole metres; beside: a cell of the same records and one below them.
    auto inside = document.withTexts({{{1, 1}, "5"}, {{2, 2}, "x"}, {{3, 1}, "44"}});
    document.exchange(inside);
    auto beside = document.withTexts({{{2, 3}, "9.25"}});
    document.exchange(beside);
    auto below = document.withTexts({{{5, 0}, "70"}});
    document.exchange(below);
    const auto edited = seen(document);
    EXPECT_EQ(document.text({1, 1}), "5");
    EXPECT_EQ(document.text({2, 2}), "x");
    EXPECT_EQ(document.text({3, 1}), "44");
    EXPECT_EQ(document.text({2, 3}), "9.25");
    EXPECT_EQ(document.text({1, 2}), "-3");
    EXPECT_EQ(document.editCount(), 7u);
    EXPECT_EQ(edited.unwritten, unwrittenOneByOne(document));

    // Undone step by step, last first, and redone.
    for (auto* step : {&below, &beside, &inside})
        document.exchange(*step);
    EXPECT_EQ(seen(document), pasted);
    document.exchange(paste);
    EXPECT_EQ(seen(document), loaded);
    EXPECT_EQ(document.editCount(), 0u);
    EXPECT_EQ(unwrittenCellCount(document), 0u);
    document.exchange(paste);
    EXPECT_EQ(seen(document), pasted);
    for (auto* step : {&inside, &beside, &below})
        document.exchange(*step);
    EXPECT_EQ(seen(document), edited);
    EXPECT_EQ(unwrittenCellCount(document), unwrittenOneByOne(document));
}

TEST(DenseEdits, APastedBlockIsWrittenAsTheStoreRuleReadsEachTextAndAShownTextAsItsValue)
{
    auto document = documentOf(sixRecords());
    const std::vector<ValueText> texts{{{1, 1}, "12"},  {{1, 2}, "5"},    {{2, 1}, "-7"},
                                       {{2, 2}, "007"}, {{3, 1}, "12.5"}, {{3, 2}, "1,5"}};
    auto held = document.withTexts(texts);
    document.exchange(held);
    auto expected = sixRecords();
    for (const auto& [cell, text] : texts)
        // "5" is what the value shows: its 5 m and 7 file units are written as they are.
        if (text != "5")
            expected[valuePosition(cell)] = *storedFileUnits(text);
    const auto stored = document.storedValues();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored.value(), expected);
    EXPECT_EQ(unwrittenCellCount(document), 5u);

    // Written: plain numbers keep their texts, the others show what was written.
    document.takeStoredValues(stored.value());
    EXPECT_EQ(document.text({1, 1}), "12");
    EXPECT_EQ(document.text({2, 2}), "007");
    EXPECT_EQ(document.text({3, 1}), "12.5");
    EXPECT_EQ(document.text({3, 2}), "1");
    EXPECT_EQ(unwrittenCellCount(document), 0u);
    EXPECT_EQ(unwrittenOneByOne(document), 0u);

    // Undone after the write-back, the cells hold what they held and differ from the file.
    document.exchange(held);
    EXPECT_EQ(document.text({1, 1}), "5");
    EXPECT_EQ(document.storedValues().value(), sixRecords());
    EXPECT_EQ(unwrittenCellCount(document), unwrittenOneByOne(document));
    EXPECT_EQ(unwrittenCellCount(document), 5u);
}

TEST(DenseEdits, APastedTextOfNoValueIsRefusedByNameAndCountedUnwritten)
{
    auto document = documentOf(sixRecords());
    auto held = document.withTexts({{{2, 1}, "3"}, {{2, 2}, "999999"}, {{4, 0}, "1e12"}});
    document.exchange(held);
    const auto stored = document.storedValues();
    ASSERT_FALSE(stored);
    EXPECT_NE(stored.failure().message.find("999999"), std::string::npos);
    EXPECT_EQ(unwrittenCellCount(document), 3u);
    EXPECT_EQ(unwrittenOneByOne(document), 3u);
}

TEST(DenseEdits, ValuesGivenOverAPasteDropItsEditsAndTheCountFollows)
{
    auto document = documentOf(sixRecords());
    const auto loaded = seen(document);
    auto paste = document.withTexts({{{0, 0}, "1"}, {{0, 1}, "2.5"}, {{1, 0}, "3"}});
    document.exchange(paste);
    // Shaping: Forward1 of records 0 and 1 given exact values; the edit of record 1 stands for
    // its new value and stays.
    auto shaped = document.withValues({0, 1, 0, 0}, {100, 3 * metre});
    document.exchange(shaped);
    EXPECT_EQ(document.text({0, 0}), "0");
    EXPECT_EQ(document.text({1, 0}), "3");
    EXPECT_EQ(document.text({0, 1}), "2.5");
    EXPECT_EQ(unwrittenCellCount(document), unwrittenOneByOne(document));
    const std::vector<CellValue> given{{{0, 1}, 8 * metre}};
    document.setValues(given);
    EXPECT_EQ(document.text({0, 1}), "8");
    EXPECT_EQ(unwrittenCellCount(document), unwrittenOneByOne(document));
    document.setValues(std::vector<CellValue>{{{0, 1}, 5 * metre + 7}});
    // The shaping undone gives the pasted texts back; the value given since stays.
    document.exchange(shaped);
    EXPECT_EQ(document.text({0, 0}), "1");
    EXPECT_EQ(document.text({1, 0}), "3");
    EXPECT_EQ(document.text({0, 1}), "5");
    EXPECT_EQ(unwrittenCellCount(document), unwrittenOneByOne(document));
    // And the paste undone, the cell given a value holds it no more than before.
    document.exchange(paste);
    EXPECT_EQ(seen(document), loaded);
}

} // namespace
} // namespace tarvel
