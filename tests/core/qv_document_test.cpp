#include "../support/metre.h"
#include "core/qv_document.h"
#include "core/store_rule.h"
#include "support/address_space_limit.h"
#include "support/qv_documents.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace tarvel {
namespace {

using test::documentOf;

using test::metre;

// The texts of a record's value cells, Forward1 to Back2.
std::vector<std::string> recordTexts(const QvDocument& document, int record)
{
    std::vector<std::string> texts;
    for (int column = 0; column < valueColumnCount; ++column)
        texts.push_back(document.text({record, column}));
    return texts;
}

TEST(QvDocument, ShowsValuesFlooredToWholeMetresByValueColumn)
{
    // File order Forward1, Forward2, Back1, Back2; value columns Forward1, Back1, Forward2, Back2.
    const auto document = documentOf({5 * metre, 5 * metre + 1, -1, metre - 1, //
                                      12 * metre + 13780, 0, -metre - 1, 2147483647},
                                     101);
    EXPECT_EQ(document.recordCount(), 2);
    EXPECT_EQ(document.trackLength(), 101);
    EXPECT_EQ(document.startStep(), 50);
    EXPECT_EQ(recordTexts(document, 0), (std::vector<std::string>{"5", "-1", "5", "0"}));
    EXPECT_EQ(recordTexts(document, 1), (std::vector<std::string>{"12", "-2", "0", "109092"}));
    EXPECT_TRUE((document.editCount() == 0));
}

TEST(QvDocument, BeforeAnyLoadItHoldsNoRecord)
{
    const QvDocument document;
    EXPECT_EQ(document.recordCount(), 0);
    EXPECT_TRUE(document.values().empty());
}

TEST(QvRecord, AValueCellsPositionIsItsRecordsPlaceInTheFileOrder)
{
    // Value columns Forward1, Back1, Forward2, Back2 stand at 0, 2, 1, 3 in a record.
    const struct
    {
        ValueCell cell;
        std::size_t position;
    } cases[] = {{{0, 0}, 0}, {{0, 1}, 2}, {{0, 2}, 1}, {{0, 3}, 3}, {{7, 2}, 29}, {{7, 3}, 31}};
    for (const auto& [cell, position] : cases) {
        EXPECT_EQ(valuePosition(cell), position) << cell.record << ", " << cell.column;
        EXPECT_EQ(valueCellAt(position), cell) << position;
    }
}

TEST(QvDocument, ALoadHandsBackTheValuesItReplaces)
{
    auto document = documentOf({1, 2, 3, 4, 5, 6, 7, 8});
    const auto* memory = document.values().data();
    const auto replaced = document.load({{20, 4}, {9, 10, 11, 12}, {}}, 100);
    EXPECT_EQ(replaced, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(replaced.data(), memory);
    EXPECT_EQ(document.recordCount(), 1);
    EXPECT_EQ(document.value({0, 0}), 9);
}

TEST(QvDocument, AnEditChangesOneCellAndATextTheCellShowsAnywayIsNoEdit)
{
    auto document = documentOf({metre, 2 * metre, 3 * metre, 4 * metre}, 10);
    const std::vector<ValueText> texts{{{0, 0}, "12.5"}, {{0, 1}, "3"}, {{0, 3}, "x"}};
    EXPECT_EQ(document.setTexts(texts), (ValueCellRange{0, 0, 0, 3}));
    EXPECT_EQ(recordTexts(document, 0), (std::vector<std::string>{"12.5", "3", "2", "x"}));
    EXPECT_EQ(document.editCount(), 2u);

    // Back to the text the cell showed: no edit is left, and nothing else changed.
    const std::vector<ValueText> back{{{0, 0}, "1"}, {{0, 1}, "3"}};
    EXPECT_EQ(document.setTexts(back), (ValueCellRange{0, 0, 0, 0}));
    EXPECT_EQ(document.text({0, 0}), "1");
    EXPECT_EQ(document.editCount(), 1u);
    EXPECT_TRUE(document.setTexts(back).isEmpty());
}

TEST(QvDocument, ACellTakesTheLastOfSeveralTextsGivenAtOnce)
{
    auto document = documentOf({0, 0, 0, 0});
    const std::vector<ValueText> texts{{{0, 2}, "7"}, {{0, 3}, "B2"}, {{0, 2}, "8"}};
    EXPECT_EQ(document.setTexts(texts), (ValueCellRange{0, 0, 2, 3}));
    EXPECT_EQ(document.text({0, 2}), "8");
    EXPECT_EQ(document.text({0, 3}), "B2");
}

TEST(QvDocument, StoresUneditedValuesAsReadAndEditedOnesByTheStoreRule)
{
    const std::vector<std::int32_t> read{250'000, -1, 7, 123'456'789, 19'684, 5, 6, 8};
    auto document = documentOf(read);
    EXPECT_EQ(document.storedValues().value(), read);

    // Given by value column. "12" is what 250 000 shows, "0" what 7 and 8 show: those keep their
    // values to the file unit. The others are read by the store rule.
    test::editValueCells(document, {{"12", "0", "12.5", "6"}, {"abc", "", "1,5", "0"}});
    EXPECT_EQ(document.storedValues().value(),
              (std::vector<std::int32_t>{250'000, 246'062, 7, 6 * metre, //
                                         0, metre, 0, 8}));
}

TEST(QvDocument, AValueCellStandsForItsEditByTheStoreRuleElseForItsValue)
{
    auto document = documentOf({250'000, -1, 7, 123'456'789, 19'684, 5, 6, 8});
    const CellValue given{{1, 3}, -3 * metre};
    document.setValues({&given, 1});
    test::editValueCells(document, {{"12", "0", "12.5", "6"}, {"abc", "", "200000", "-3"}});
    // By value column, Forward1, Back1, Forward2, Back2 of each record; "200000" metres is
    // beyond 32 bits.
    const std::optional<std::int32_t> stoodFor[2][4] = {
        {250'000, 7, 246'062, 6 * metre},
        {0, 0, std::nullopt, -3 * metre}, // "-3" is what the value given shows: no edit
    };
    for (int record = 0; record < 2; ++record)
        for (int column = 0; column < valueColumnCount; ++column)
            EXPECT_EQ(document.valueStoodFor({record, column}), stoodFor[record][column])
                << "record " << record << ", column " << column;
}

TEST(QvDocument, RefusesTheFirstValueBeyondThirtyTwoBitsInTheOrderOfTheFile)
{
    auto document = documentOf(std::vector<std::int32_t>(8, 0));
    // Record 2 Forward2 comes before its Back1 in the file.
    test::editValueCells(document, {{"1", "2", "3", "4"}, {"1", "200000", "1e9", "-109093"}});
    const auto stored = document.storedValues();
    ASSERT_FALSE(stored);
    EXPECT_EQ(stored.failure(),
              (Failure{"Value Out of Range", "Record 2, Forward2: \"1e9\" is out of the range of "
                                             "a QV value. Nothing was written."}));
}

TEST(QvDocument, WrittenValuesBecomeTheValuesAndOnlyPlainNumberEditsKeepTheirTexts)
{
    auto document = documentOf({1, 2, 3, 4, 5, 6, 7, 8});
    test::editValueCells(document, {{"12", "12.5", "abc", "0"}, {"1,5", " -3 ", "7 m", "$40"}});
    const auto stored = document.storedValues().value();
    EXPECT_EQ(document.takeStoredValues(stored), (ValueCellRange{0, 1, 0, 3}));

    EXPECT_TRUE(std::ranges::equal(document.values(), stored));
    // "12" is what its value shows now; the plain numbers "12.5" and " -3 " keep their texts;
    // "abc", "1,5", "7 m" and "$40" show what the file now holds, as a loaded value is shown.
    EXPECT_EQ(recordTexts(document, 0), (std::vector<std::string>{"12", "12.5", "0", "0"}));
    EXPECT_EQ(recordTexts(document, 1), (std::vector<std::string>{"1", " -3 ", "7", "0"}));
    EXPECT_EQ(document.editCount(), 2u);
    EXPECT_EQ(document.storedValues().value(), stored);
    for (int record : {0, 1})
        for (int column = 0; column < valueColumnCount; ++column)
            EXPECT_FALSE(document.isUnwritten({record, column})) << record << ", " << column;
}

TEST(QvDocument, AWriteBackTellsTheCellsWhoseTextOrMarkItChanged)
{
    auto document = documentOf(std::vector<std::int32_t>(4 * 10, 0));
    // A plain number that stores what the file holds changes neither its text nor its mark.
    test::editValueCells(document, {{"0.00001", "0", "0", "0"}});
    EXPECT_TRUE(document.takeStoredValues(document.storedValues().value()).isEmpty());

    // Given values mark cells too; written, they are no longer marked.
    const std::vector<CellValue> given{{{2, 2}, 5}, {{6, 1}, -5}};
    document.setValues(given);
    const ValueText notANumber{{4, 3}, "x"};
    document.setTexts({&notANumber, 1});
    EXPECT_EQ(document.takeStoredValues(document.storedValues().value()),
              (ValueCellRange{2, 6, 1, 3}));
    EXPECT_TRUE(document.takeStoredValues(document.storedValues().value()).isEmpty());
}

TEST(QvDocument, AContentHoldsTheTextAndTheValueBehindAValueCell)
{
    auto document = documentOf({5 * metre + 13780, 2, 3, 4});
    const ValueText abc{{0, 1}, "abc"};
    document.setTexts({&abc, 1});
    EXPECT_EQ(document.content({0, 0}), (ValueContent{{0, 0}, "5", 5 * metre + 13780}));
    EXPECT_EQ(document.content({0, 1}), (ValueContent{{0, 1}, "abc", 3}));
}

TEST(QvDocument, AContentGivenBackRestoresTheCellExactlyAfterAWriteBack)
{
    // 5.7 m shows as 5; the user makes it 8 and writes it.
    const std::int32_t read = 5 * metre + 13780;
    auto document = documentOf({read, 0, 0, 0});
    const ValueContent before = document.content({0, 0});
    const ValueText eight{{0, 0}, "8"};
    document.setTexts({&eight, 1});
    document.takeStoredValues(document.storedValues().value());
    ASSERT_TRUE((document.editCount() == 0));
    const ValueContent written = document.content({0, 0});
    EXPECT_EQ(written, (ValueContent{{0, 0}, "8", 8 * metre}));

    // Given back its text alone, the cell would write 5 m; given back its content, it writes the
    // value as it was read and holds no edit.
    EXPECT_EQ(document.setContents({&before, 1}), (ValueCellRange{0, 0, 0, 0}));
    EXPECT_EQ(document.text({0, 0}), "5");
    EXPECT_TRUE((document.editCount() == 0));
    EXPECT_EQ(document.storedValues().value()[0], read);

    EXPECT_EQ(document.setContents({&written, 1}), (ValueCellRange{0, 0, 0, 0}));
    EXPECT_EQ(document.storedValues().value()[0], 8 * metre);
    EXPECT_TRUE((document.editCount() == 0));
    EXPECT_TRUE(document.setContents({&written, 1}).isEmpty());
}

TEST(QvDocument, AContentKeepsAnEditOnlyWhereItsValueShowsAnotherText)
{
    auto document = documentOf({5 * metre, 0, 0, 0});
    const std::vector<ValueContent> contents{
        {{0, 0}, "8", 8 * metre},    // the text its value shows: no edit
        {{0, 1}, "4.5", 4 * metre},  // an edit over a new value
        {{0, 2}, "x", std::nullopt}, // the value stays as it is
    };
    EXPECT_EQ(document.setContents(contents), (ValueCellRange{0, 0, 0, 2}));
    EXPECT_EQ(recordTexts(document, 0), (std::vector<std::string>{"8", "4.5", "x", "0"}));
    EXPECT_EQ(document.editCount(), 2u);
    EXPECT_EQ(document.storedValues().value(), (std::vector<std::int32_t>{8 * metre, 0, 88582, 0}));
}

TEST(QvDocument, ALoadStartsTheRecordsAnew)
{
    auto document = documentOf({0, 0, 0, 0, 0, 0, 0, 0});
    const std::vector<ValueText> texts{{{0, 3}, "typed"}, {{1, 1}, "9"}};
    document.setTexts(texts);
    document.load({{100, 4}, {metre, metre, metre, metre}}, 40);

    EXPECT_EQ(document.recordCount(), 1);
    EXPECT_EQ(document.place(), (QvBlockPlace{100, 4}));
    EXPECT_EQ(document.trackLength(), 40);
    EXPECT_EQ(document.startStep(), 40);
    EXPECT_EQ(recordTexts(document, 0), (std::vector<std::string>{"1", "1", "1", "1"}));
    EXPECT_TRUE((document.editCount() == 0));
}

TEST(QvDocument, MemoryThatRunsOutDuringAnEditChangesNoCell)
{
    if (!test::failedAllocationsThrow)
        GTEST_SKIP() << "under AddressSanitizer an allocation that fails ends the process";
    auto document = documentOf(std::vector<std::int32_t>(8, 0));
    const std::vector<ValueText> texts{{{0, 0}, "5"}, {{1, 1}, std::string(256 << 20, '1')}};
    {
        const test::AddressSpaceLimit limit(64 << 20);
        EXPECT_THROW(document.setTexts(texts), std::bad_alloc);
    }
    EXPECT_TRUE((document.editCount() == 0));
    EXPECT_EQ(document.text({0, 0}), "0");
}

TEST(QvDocument, MemoryThatRunsOutDuringALoadLeavesTheDocumentAsItWas)
{
    if (!test::failedAllocationsThrow)
        GTEST_SKIP() << "under AddressSanitizer an allocation that fails ends the process";
    auto document = documentOf({1, 2, 3, 4});
    const ValueText edit{{0, 1}, "7"};
    document.setTexts({&edit, 1});
    // 16 million records, whose marks of values unlike the file's take 2 MB a value.
    QvBlock large{{8, 1 << 26}, std::vector<std::int32_t>(std::size_t{1} << 26, 9)};
    {
        const test::AddressSpaceLimit limit(1 << 20);
        EXPECT_THROW(document.load(std::move(large), 0), std::bad_alloc);
    }
    EXPECT_EQ(document.recordCount(), 1);
    EXPECT_EQ(document.value({0, 0}), 1);
    EXPECT_EQ(document.text({0, 1}), "7");
}

TEST(QvDocument, ACellGivenBackAValueAWriteBackReplacedLeavesTheFilesValueKnown)
{
    auto document = documentOf({5 * metre + 13780, 2, 3, 4});
    const auto before = document.content({0, 0});
    test::editValueCells(document, {{"8", "0", "0", "0"}});
    const auto after = document.content({0, 0});
    document.takeStoredValues(document.storedValues().value());
    const std::vector<std::int32_t> written{8 * metre, 2, 3, 4};
    EXPECT_TRUE(std::ranges::equal(document.valuesInFile(), written));

    // Given back its content as loaded, the cell shows "5" over 5.7 m again; the file still
    // holds 8 m there until the next write-back.
    EXPECT_EQ(document.setContents({&before, 1}), (ValueCellRange{0, 0, 0, 0}));
    EXPECT_EQ(document.text({0, 0}), "5");
    EXPECT_EQ(document.storedValues().value(),
              (std::vector<std::int32_t>{5 * metre + 13780, 2, 3, 4}));
    EXPECT_TRUE(std::ranges::equal(document.valuesInFile(), written));

    // Given its edited content again, the cell shows "8" and would write it; the file holds 8 m.
    document.setContents({&after, 1});
    EXPECT_EQ(document.text({0, 0}), "8");
    EXPECT_EQ(document.storedValues().value(), written);
    EXPECT_TRUE(std::ranges::equal(document.valuesInFile(), written));
}

TEST(QvDocument, ValuesGivenInFileUnitsShowAsLoadedValuesAndReplaceTheCellsEdits)
{
    auto document = documentOf({5 * metre, 0, 0, 0, 0, 0, 0, 0});
    const std::vector<ValueText> texts{{{0, 0}, "abc"}, {{1, 3}, "7.5"}, {{0, 2}, "3"}};
    document.setTexts(texts);
    const std::vector<CellValue> values{
        {{0, 0}, 12 * metre + 5}, // over an edit
        {{0, 1}, 0},              // the value it holds, without an edit: no change
        {{1, 2}, -1},             // Forward2 of the second record, file position 5
    };
    EXPECT_EQ(document.setValues(values), (ValueCellRange{0, 1, 0, 2}));

    EXPECT_EQ(recordTexts(document, 0), (std::vector<std::string>{"12", "0", "3", "0"}));
    EXPECT_EQ(recordTexts(document, 1), (std::vector<std::string>{"0", "0", "-1", "7.5"}));
    EXPECT_EQ(document.editCount(), 2u);
    EXPECT_EQ(
        document.storedValues().value(),
        (std::vector<std::int32_t>{12 * metre + 5, 3 * metre, 0, 0, 0, -1, 0, 7 * metre + 9843}));
    // The file still holds what was read until a write-back.
    EXPECT_EQ(document.valuesInFile()[0], 5 * metre);
    EXPECT_EQ(document.valuesInFile()[5], 0);
    EXPECT_TRUE(document.setValues(values).isEmpty());
}

TEST(QvDocument, ACellIsUnwrittenWhileAWriteBackWouldChangeWhatTheFileHoldsUnderIt)
{
    // 5.7 m shows as "5".
    const std::int32_t read = 5 * metre + 13780;
    auto document = documentOf({read, 0, 0, metre});
    const std::vector<ValueText> texts{{{0, 0}, "12.5"}, {{0, 1}, "0.0"}};
    document.setTexts(texts);
    const CellValue given{{0, 3}, 2 * metre};
    document.setValues({&given, 1});

    EXPECT_TRUE(document.isUnwritten({0, 0}));  // an edit that stores another value
    EXPECT_FALSE(document.isUnwritten({0, 1})); // an edit that stores what the file holds
    EXPECT_FALSE(document.isUnwritten({0, 2})); // untouched
    EXPECT_TRUE(document.isUnwritten({0, 3}));  // given another value

    const auto before = document.content({0, 0});
    document.takeStoredValues(document.storedValues().value());
    for (int column = 0; column < valueColumnCount; ++column)
        EXPECT_FALSE(document.isUnwritten({0, column})) << column;

    // An undo past the write-back gives the cell back its text and value: unwritten again.
    const ValueContent loaded{{0, 0}, "5", read};
    document.setContents({&loaded, 1});
    EXPECT_TRUE(document.isUnwritten({0, 0}));
    document.setContents({&before, 1});
    EXPECT_FALSE(document.isUnwritten({0, 0}));
}

TEST(QvDocument, HeldValueCellsExchangedGiveTheRectangleBackExactlyAndLeaveTheRestAlone)
{
    // Three records; record 1's Back1 holds an edit, and so does a cell outside the rectangle.
    auto document = documentOf({1, 2, 3, 4, 5 * metre + 7, 6, 7, 8, 9, 10, 11, 12});
    const std::vector<ValueText> texts{{{1, 1}, "1,5"}, {{2, 3}, "kept"}};
    document.setTexts(texts);
    const auto before = document.storedValues().value();
    const auto textsBefore = test::editsOf(document);

    // Shaped: records 0 and 1, Forward1 and Back1, take exact values and lose their edits; the
    // rectangle then holds what they held.
    auto held = document.withValues({0, 1, 0, 1}, {-5, 2147483647, -2147483647 - 1, 2 * metre});
    EXPECT_EQ(document.exchange(held), (ValueCellRange{0, 1, 0, 1}));
    EXPECT_EQ(document.text({1, 1}), "2");
    EXPECT_EQ(held.values, (std::vector<std::int32_t>{1, 3, 5 * metre + 7, 7}));
    EXPECT_EQ(test::editCount(held.edits), 1u);
    const auto shapedValues = document.storedValues().value();

    EXPECT_EQ(document.exchange(held), (ValueCellRange{0, 1, 0, 1}));
    EXPECT_EQ(document.storedValues().value(), before);
    EXPECT_EQ(test::editsOf(document), textsBefore);
    EXPECT_EQ(document.text({1, 1}), "1,5");
    EXPECT_FALSE(document.isUnwritten({0, 0}));

    // Exchanged again, the shaped values come back, and the held cells are those before.
    document.exchange(held);
    EXPECT_EQ(document.storedValues().value(), shapedValues);
    EXPECT_EQ(held.values, (std::vector<std::int32_t>{1, 3, 5 * metre + 7, 7}));
    EXPECT_EQ(held.edits.texts.at({1, 1}), "1,5");
    EXPECT_EQ(document.text({2, 3}), "kept");
    EXPECT_TRUE(document.isUnwritten({0, 0}));

    // After a write-back the file holds the shaped values; the cells given back what they held
    // before differ from it again.
    document.takeStoredValues(document.storedValues().value());
    document.exchange(held);
    EXPECT_EQ(document.storedValues().value(), before);
    EXPECT_TRUE(document.isUnwritten({0, 0}));
    EXPECT_EQ(document.valuesInFile()[0], -5);
}

TEST(QvDocument, ValuesGivenAsARectangleReplaceEditsButThoseThatStandForTheirNewValue)
{
    // Two records; Forward1 and Back1 of record 0 hold edits, and so does a cell outside.
    auto document = documentOf({1, 2, 3, 4, 5, 6, 7, 8});
    const std::vector<ValueText> texts{{{0, 0}, "12.5"}, {{0, 1}, "3"}, {{1, 3}, "outside"}};
    document.setTexts(texts);
    const std::int32_t twelveAndAHalf = *storedFileUnits("12.5");
    const auto before = document.storedValues().value();

    // Records 0 and 1, Forward1 and Back1, record by record: Forward1 of record 0 is given the
    // value its edit stands for; Back1 of record 0 another one than its edit's.
    auto given = document.withValues({0, 1, 0, 1}, {twelveAndAHalf, -5, 50, metre});
    EXPECT_EQ(given.values, (std::vector<std::int32_t>{1, -5, 50, metre}));
    EXPECT_EQ(given.edits.texts, (std::map<ValueCell, std::string>{{{0, 0}, "12.5"}}));

    EXPECT_EQ(document.exchange(given), (ValueCellRange{0, 1, 0, 1}));
    EXPECT_EQ(document.text({0, 0}), "12.5");
    EXPECT_EQ(document.value({0, 0}), 1);
    EXPECT_EQ(document.text({0, 1}), "-1"); // -5 file units, floored
    EXPECT_EQ(document.value({0, 1}), -5);
    EXPECT_EQ(document.text({1, 0}), "0");
    EXPECT_EQ(document.text({1, 1}), "1");
    EXPECT_EQ(document.text({1, 3}), "outside");
    EXPECT_EQ(document.editCount(), 2u);
    EXPECT_TRUE(document.isUnwritten({1, 0}));

    // Exchanged back, every cell holds what it held.
    document.exchange(given);
    EXPECT_EQ(document.storedValues().value(), before);
    EXPECT_EQ(document.text({0, 1}), "3");
    EXPECT_FALSE(document.isUnwritten({1, 0}));
}

// Every value compared with the file's, one by one.
void expectMarksAsEachValueIsFound(const QvDocument& document, const char* after)
{
    const auto values = document.values();
    const auto inFile = document.valuesInFile();
    std::size_t unlike = 0;
    for (int record = 0; record < document.recordCount(); ++record)
        for (int k = 0; k < valuesPerRecord; ++k) {
            const auto position = static_cast<std::size_t>(record * valuesPerRecord + k);
            unlike += values[position] != inFile[position];
            ASSERT_EQ(document.recordsUnlikeFile(k).isMarked(record),
                      values[position] != inFile[position])
                << after << ": record " << record << ", value " << k;
        }
    EXPECT_EQ(document.valuesUnlikeFile(), unlike) << after;
}

TEST(QvDocument, TheValuesUnlikeTheFilesAreMarkedAsALookAtEachValueFindsThem)
{
    // Thousands of records, so that a rectangle spans many words of marks and starts and ends
    // inside them; its two columns lie apart in the file's order.
    constexpr int records = 5000;
    std::vector<std::int32_t> read(records * valuesPerRecord);
    for (std::size_t position = 0; position < read.size(); ++position)
        read[position] = static_cast<std::int32_t>(position * 7 % 23);
    auto document = documentOf(read);
    const ValueCellRange rectangle{29, 4499, 1, 2};
    std::vector<std::int32_t> given;
    for (int record = rectangle.firstRecord; record <= rectangle.lastRecord; ++record)
        for (const int column : {2, 1}) // Forward2 comes before Back1 in the file
            // Every third the value the cell holds already.
            given.push_back(recordNumber(record) % 3 == 0 ? document.value({record, column})
                                                          : -recordNumber(record));
    auto held = document.withValues(rectangle, given);
    document.exchange(held);
    expectMarksAsEachValueIsFound(document, "a rectangle exchanged");
    EXPECT_EQ(document.value({30, 1}), -31);
    EXPECT_EQ(document.value({29, 2}), read[29 * valuesPerRecord + 1]);

    const std::vector<CellValue> values{{{0, 0}, 100}, {{4499, 1}, read[4499 * 4 + 2]}};
    document.setValues(values);
    expectMarksAsEachValueIsFound(document, "two values given, one of them the file's");
    document.exchange(held);
    expectMarksAsEachValueIsFound(document, "the rectangle exchanged back");
    EXPECT_EQ(document.valuesUnlikeFile(), 1u);

    document.takeStoredValues(document.storedValues().value());
    expectMarksAsEachValueIsFound(document, "after a write-back");
    document.exchange(held);
    expectMarksAsEachValueIsFound(document, "exchanged after the write-back");

    // Every value cell at once, one of them under an edit that stands for its new value.
    const ValueText edit{{6, 2}, "1"};
    document.setTexts({&edit, 1});
    std::vector<std::int32_t> every(read.size());
    for (std::size_t position = 0; position < every.size(); ++position)
        every[position] = position % 5 == 0 ? document.values()[position] : -7;
    every[6 * valuesPerRecord + 1] = metre;
    auto whole = document.withValues({0, records - 1, 0, valueColumnCount - 1}, every);
    const auto before = document.storedValues().value();
    document.exchange(whole);
    expectMarksAsEachValueIsFound(document, "every value cell exchanged");
    EXPECT_EQ(document.value({1, 1}), -7);
    EXPECT_EQ(document.value({0, 0}), before[0]);
    EXPECT_EQ(document.text({6, 2}), "1");
    document.exchange(whole);
    expectMarksAsEachValueIsFound(document, "every value cell exchanged back");
    EXPECT_EQ(document.storedValues().value(), before);

    document.load({{8, 4}, read}, 0);
    expectMarksAsEachValueIsFound(document, "after a load");
    EXPECT_EQ(document.valuesUnlikeFile(), 0u);
}

} // namespace
} // namespace tarvel
