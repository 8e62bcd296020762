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

constexpr std::int32_t metre = 19685;

std::vector<std::string> rowTexts(const QvDocument& document, int row)
{
    std::vector<std::string> texts;
    for (int column = 0; column < 6; ++column)
        texts.push_back(document.text({row, column}));
    return texts;
}

TEST(QvDocument, ShowsHeadersRecordNumbersStartsAndValuesFlooredToWholeMetres)
{
    // File order Forward1, Forward2, Back1, Back2; grid order Forward1, Back1, Forward2, Back2.
    const auto document = documentOf({5 * metre, 5 * metre + 1, -1, metre - 1, //
                                      12 * metre + 13780, 0, -metre - 1, 2147483647},
                                     101);
    EXPECT_EQ(document.rowCount(), 3);
    EXPECT_EQ(rowTexts(document, 0), (std::vector<std::string>{"Rec#", "Start", "Forward1", "Back1",
                                                               "Forward2", "Back2"}));
    EXPECT_EQ(rowTexts(document, 1), (std::vector<std::string>{"1", " 0", "5", "-1", "5", "0"}));
    EXPECT_EQ(rowTexts(document, 2),
              (std::vector<std::string>{"2", " 50", "12", "-2", "0", "109092"}));
    EXPECT_TRUE(document.edits().empty());
}

TEST(QvDocument, BeforeAnyLoadItHoldsTheHeaderRowAlone)
{
    const QvDocument document;
    EXPECT_EQ(document.rowCount(), 1);
    EXPECT_EQ(document.recordCount(), 0);
    EXPECT_EQ(document.text({0, 5}), "Back2");
}

TEST(QvDocument, ALoadHandsBackTheValuesItReplaces)
{
    auto document = documentOf({1, 2, 3, 4, 5, 6, 7, 8});
    const auto* memory = document.values().data();
    const auto replaced = document.load({{20, 4}, {9, 10, 11, 12}, {}}, 100);
    EXPECT_EQ(replaced, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(replaced.data(), memory);
    EXPECT_EQ(document.recordCount(), 1);
    EXPECT_EQ(document.value({1, 2}), 9);
}

TEST(QvDocument, AnEditChangesOneCellAndATextTheCellShowsAnywayIsNoEdit)
{
    auto document = documentOf({metre, 2 * metre, 3 * metre, 4 * metre}, 10);
    const std::vector<CellText> texts{{{1, 2}, "12.5"}, {{1, 3}, "3"}, {{1, 0}, "x"}};
    EXPECT_EQ(document.setTexts(texts), (CellRange{1, 1, 0, 2}));
    EXPECT_EQ(rowTexts(document, 1), (std::vector<std::string>{"x", " 0", "12.5", "3", "2", "4"}));
    EXPECT_EQ(document.edits().size(), 2u);

    // Back to the text the cell showed: no edit is left, and nothing else changed.
    const std::vector<CellText> back{{{1, 2}, "1"}, {{1, 3}, "3"}};
    EXPECT_EQ(document.setTexts(back), (CellRange{1, 1, 2, 2}));
    EXPECT_EQ(document.text({1, 2}), "1");
    EXPECT_EQ(document.edits().size(), 1u);
    EXPECT_TRUE(document.setTexts(back).isEmpty());
}

TEST(QvDocument, ACellTakesTheLastOfSeveralTextsGivenAtOnce)
{
    auto document = documentOf({0, 0, 0, 0});
    const std::vector<CellText> texts{{{1, 4}, "7"}, {{0, 5}, "B2"}, {{1, 4}, "8"}};
    EXPECT_EQ(document.setTexts(texts), (CellRange{0, 1, 4, 5}));
    EXPECT_EQ(document.text({1, 4}), "8");
    EXPECT_EQ(document.text({0, 5}), "B2");
}

TEST(QvDocument, StoresUneditedValuesAsReadAndEditedOnesByTheStoreRule)
{
    const std::vector<std::int32_t> read{250'000, -1, 7, 123'456'789, 19'684, 5, 6, 8};
    auto document = documentOf(read);
    EXPECT_EQ(document.storedValues().value(), read);

    // Given in grid order. "12" is what 250 000 shows, "0" what 7 and 8 show: those keep their
    // values to the file unit. The others are read by the store rule.
    test::editValueCells(document, {{"12", "0", "12.5", "6"}, {"abc", "", "1,5", "0"}});
    EXPECT_EQ(document.storedValues().value(),
              (std::vector<std::int32_t>{250'000, 246'062, 7, 6 * metre, //
                                         0, metre, 0, 8}));
}

TEST(QvDocument, AValueCellStandsForItsEditByTheStoreRuleElseForItsValue)
{
    auto document = documentOf({250'000, -1, 7, 123'456'789, 19'684, 5, 6, 8});
    const CellValue given{{2, 5}, -3 * metre};
    document.setValues({&given, 1});
    test::editValueCells(document, {{"12", "0", "12.5", "6"}, {"abc", "", "200000", "-3"}});
    // In grid order, Forward1, Back1, Forward2, Back2 of each record; "200000" metres is
    // beyond 32 bits.
    const std::optional<std::int32_t> stoodFor[2][4] = {
        {250'000, 7, 246'062, 6 * metre},
        {0, 0, std::nullopt, -3 * metre}, // "-3" is what the value given shows: no edit
    };
    for (int row = 1; row <= 2; ++row)
        for (int column = 2; column < 6; ++column)
            EXPECT_EQ(document.valueStoodFor({row, column}), stoodFor[row - 1][column - 2])
                << "row " << row << ", column " << column;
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

TEST(QvDocument, NeverWritesTheHeaderRowOrTheFixedColumns)
{
    auto document = documentOf({1, 2, 3, 4});
    // Nor refuses them: a text out of a value's range there is no value.
    const std::vector<CellText> texts{
        {{0, 2}, "99"}, {{0, 3}, "1e20"}, {{0, 5}, "-1e20"}, {{1, 0}, "1e20"}, {{1, 1}, "99"}};
    document.setTexts(texts);
    const auto stored = document.storedValues();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored.value(), (std::vector<std::int32_t>{1, 2, 3, 4}));
}

TEST(QvDocument, WrittenValuesBecomeTheValuesAndOnlyPlainNumberEditsKeepTheirTexts)
{
    auto document = documentOf({1, 2, 3, 4, 5, 6, 7, 8});
    test::editValueCells(document, {{"12", "12.5", "abc", "0"}, {"1,5", " -3 ", "7 m", "$40"}});
    const auto stored = document.storedValues().value();
    EXPECT_EQ(document.takeStoredValues(stored), (CellRange{1, 2, 2, 5}));

    EXPECT_TRUE(std::ranges::equal(document.values(), stored));
    // "12" is what its value shows now; the plain numbers "12.5" and " -3 " keep their texts;
    // "abc", "1,5", "7 m" and "$40" show what the file now holds, as a loaded value is shown.
    EXPECT_EQ(rowTexts(document, 1), (std::vector<std::string>{"1", " 0", "12", "12.5", "0", "0"}));
    EXPECT_EQ(rowTexts(document, 2), (std::vector<std::string>{"2", " 0", "1", " -3 ", "7", "0"}));
    EXPECT_EQ(document.edits().size(), 2u);
    EXPECT_EQ(document.storedValues().value(), stored);
    for (int row : {1, 2})
        for (int column = 2; column < 6; ++column)
            EXPECT_FALSE(document.isUnwritten({row, column})) << row << ", " << column;
}

TEST(QvDocument, AWriteBackTellsTheCellsWhoseTextOrMarkItChanged)
{
    auto document = documentOf(std::vector<std::int32_t>(4 * 10, 0));
    // A plain number that stores what the file holds changes neither its text nor its mark.
    test::editValueCells(document, {{"0.00001", "0", "0", "0"}});
    EXPECT_TRUE(document.takeStoredValues(document.storedValues().value()).isEmpty());

    // Given values mark cells too; written, they are no longer marked.
    const std::vector<CellValue> given{{{3, 4}, 5}, {{7, 3}, -5}};
    document.setValues(given);
    const CellText notANumber{{5, 5}, "x"};
    document.setTexts({&notANumber, 1});
    EXPECT_EQ(document.takeStoredValues(document.storedValues().value()), (CellRange{3, 7, 3, 5}));
    EXPECT_TRUE(document.takeStoredValues(document.storedValues().value()).isEmpty());
}

TEST(QvDocument, AContentHoldsTheTextAndTheValueBehindAValueCell)
{
    auto document = documentOf({5 * metre + 13780, 2, 3, 4});
    const std::vector<CellText> texts{{{1, 3}, "abc"}, {{0, 2}, "F1"}};
    document.setTexts(texts);
    EXPECT_EQ(document.content({1, 2}), (CellContent{{1, 2}, "5", 5 * metre + 13780}));
    EXPECT_EQ(document.content({1, 3}), (CellContent{{1, 3}, "abc", 3}));
    EXPECT_EQ(document.content({0, 2}), (CellContent{{0, 2}, "F1", std::nullopt}));
    EXPECT_EQ(document.content({1, 1}), (CellContent{{1, 1}, " 0", std::nullopt}));
}

TEST(QvDocument, AContentGivenBackRestoresTheCellExactlyAfterAWriteBack)
{
    // 5.7 m shows as 5; the user makes it 8 and writes it.
    const std::int32_t read = 5 * metre + 13780;
    auto document = documentOf({read, 0, 0, 0});
    const CellContent before = document.content({1, 2});
    const CellText eight{{1, 2}, "8"};
    document.setTexts({&eight, 1});
    document.takeStoredValues(document.storedValues().value());
    ASSERT_TRUE(document.edits().empty());
    const CellContent written = document.content({1, 2});
    EXPECT_EQ(written, (CellContent{{1, 2}, "8", 8 * metre}));

    // Given back its text alone, the cell would write 5 m; given back its content, it writes the
    // value as it was read and holds no edit.
    EXPECT_EQ(document.setContents({&before, 1}), (CellRange{1, 1, 2, 2}));
    EXPECT_EQ(document.text({1, 2}), "5");
    EXPECT_TRUE(document.edits().empty());
    EXPECT_EQ(document.storedValues().value()[0], read);

    EXPECT_EQ(document.setContents({&written, 1}), (CellRange{1, 1, 2, 2}));
    EXPECT_EQ(document.storedValues().value()[0], 8 * metre);
    EXPECT_TRUE(document.edits().empty());
    EXPECT_TRUE(document.setContents({&written, 1}).isEmpty());
}

TEST(QvDocument, AContentKeepsAnEditOnlyWhereItsValueShowsAnotherText)
{
    auto document = documentOf({5 * metre, 0, 0, 0});
    const std::vector<CellContent> contents{
        {{1, 2}, "8", 8 * metre},     // the text its value shows: no edit
        {{1, 3}, "4.5", 4 * metre},   // an edit over a new value
        {{1, 4}, "x", std::nullopt},  // the value stays as it is
        {{0, 5}, "B2", std::nullopt}, // the header row has no value
    };
    EXPECT_EQ(document.setContents(contents), (CellRange{0, 1, 2, 5}));
    EXPECT_EQ(rowTexts(document, 1), (std::vector<std::string>{"1", " 0", "8", "4.5", "x", "0"}));
    EXPECT_EQ(document.text({0, 5}), "B2");
    EXPECT_EQ(document.edits().size(), 3u);
    EXPECT_EQ(document.storedValues().value(), (std::vector<std::int32_t>{8 * metre, 0, 88582, 0}));
}

TEST(QvDocument, ALoadStartsTheRecordsAnewAndKeepsTheHeaderRow)
{
    auto document = documentOf({0, 0, 0, 0, 0, 0, 0, 0});
    const std::vector<CellText> texts{{{0, 5}, "typed"}, {{2, 3}, "9"}};
    document.setTexts(texts);
    document.load({{100, 4}, {metre, metre, metre, metre}}, 40);

    EXPECT_EQ(document.rowCount(), 2);
    EXPECT_EQ(document.place(), (QvBlockPlace{100, 4}));
    EXPECT_EQ(document.startStep(), 40);
    EXPECT_EQ(document.text({0, 5}), "typed");
    EXPECT_EQ(rowTexts(document, 1), (std::vector<std::string>{"1", " 0", "1", "1", "1", "1"}));
    EXPECT_EQ(document.edits().size(), 1u);
}

TEST(QvDocument, MemoryThatRunsOutDuringAnEditChangesNoCell)
{
    if (!test::failedAllocationsThrow)
        GTEST_SKIP() << "under AddressSanitizer an allocation that fails ends the process";
    auto document = documentOf(std::vector<std::int32_t>(8, 0));
    const std::vector<CellText> texts{{{1, 2}, "5"}, {{2, 3}, std::string(256 << 20, '1')}};
    {
        const test::AddressSpaceLimit limit(64 << 20);
        EXPECT_THROW(document.setTexts(texts), std::bad_alloc);
    }
    EXPECT_TRUE(document.edits().empty());
    EXPECT_EQ(document.text({1, 2}), "0");
}

TEST(QvDocument, MemoryThatRunsOutDuringALoadLeavesTheDocumentAsItWas)
{
    if (!test::failedAllocationsThrow)
        GTEST_SKIP() << "under AddressSanitizer an allocation that fails ends the process";
    auto document = documentOf({1, 2, 3, 4});
    const CellText edit{{1, 3}, "7"};
    document.setTexts({&edit, 1});
    // 16 million records, whose marks of values unlike the file's take 2 MB a value.
    QvBlock large{{8, 1 << 26}, std::vector<std::int32_t>(std::size_t{1} << 26, 9)};
    {
        const test::AddressSpaceLimit limit(1 << 20);
        EXPECT_THROW(document.load(std::move(large), 0), std::bad_alloc);
    }
    EXPECT_EQ(document.recordCount(), 1);
    EXPECT_EQ(document.value({1, 2}), 1);
    EXPECT_EQ(document.text({1, 3}), "7");
}

TEST(QvDocument, ACellGivenBackAValueAWriteBackReplacedLeavesTheFilesValueKnown)
{
    auto document = documentOf({5 * metre + 13780, 2, 3, 4});
    const auto before = document.content({1, 2});
    test::editValueCells(document, {{"8", "0", "0", "0"}});
    const auto after = document.content({1, 2});
    document.takeStoredValues(document.storedValues().value());
    const std::vector<std::int32_t> written{8 * metre, 2, 3, 4};
    EXPECT_TRUE(std::ranges::equal(document.valuesInFile(), written));

    // Given back its content as loaded, the cell shows "5" over 5.7 m again; the file still
    // holds 8 m there until the next write-back.
    EXPECT_EQ(document.setContents({&before, 1}), (CellRange{1, 1, 2, 2}));
    EXPECT_EQ(document.text({1, 2}), "5");
    EXPECT_EQ(document.storedValues().value(),
              (std::vector<std::int32_t>{5 * metre + 13780, 2, 3, 4}));
    EXPECT_TRUE(std::ranges::equal(document.valuesInFile(), written));

    // Given its edited content again, the cell shows "8" and would write it; the file holds 8 m.
    document.setContents({&after, 1});
    EXPECT_EQ(document.text({1, 2}), "8");
    EXPECT_EQ(document.storedValues().value(), written);
    EXPECT_TRUE(std::ranges::equal(document.valuesInFile(), written));
}

TEST(QvDocument, ValuesGivenInFileUnitsShowAsLoadedValuesAndReplaceTheCellsEdits)
{
    auto document = documentOf({5 * metre, 0, 0, 0, 0, 0, 0, 0});
    const std::vector<CellText> texts{{{1, 2}, "abc"}, {{2, 5}, "7.5"}, {{1, 4}, "3"}};
    document.setTexts(texts);
    const std::vector<CellValue> values{
        {{1, 2}, 12 * metre + 5}, // over an edit
        {{1, 3}, 0},              // the value it holds, without an edit: no change
        {{2, 4}, -1},             // Forward2 of record 2, file position 5
        {{0, 2}, 99},             // the header row and the fixed columns hold no value
        {{2, 1}, 99},
    };
    EXPECT_EQ(document.setValues(values), (CellRange{1, 2, 2, 4}));

    EXPECT_EQ(rowTexts(document, 1), (std::vector<std::string>{"1", " 0", "12", "0", "3", "0"}));
    EXPECT_EQ(rowTexts(document, 2), (std::vector<std::string>{"2", " 0", "0", "0", "-1", "7.5"}));
    EXPECT_EQ(document.edits().size(), 2u);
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
    const std::vector<CellText> texts{{{1, 2}, "12.5"}, {{1, 3}, "0.0"}, {{0, 4}, "typed"}};
    document.setTexts(texts);
    const CellValue given{{1, 5}, 2 * metre};
    document.setValues({&given, 1});

    EXPECT_TRUE(document.isUnwritten({1, 2}));  // an edit that stores another value
    EXPECT_FALSE(document.isUnwritten({1, 3})); // an edit that stores what the file holds
    EXPECT_FALSE(document.isUnwritten({1, 4})); // untouched
    EXPECT_TRUE(document.isUnwritten({1, 5}));  // given another value
    EXPECT_FALSE(document.isUnwritten({0, 4})); // no value cell: never written
    EXPECT_FALSE(document.isUnwritten({1, 1}));

    const auto before = document.content({1, 2});
    document.takeStoredValues(document.storedValues().value());
    for (int column = 2; column < 6; ++column)
        EXPECT_FALSE(document.isUnwritten({1, column})) << column;

    // An undo past the write-back gives the cell back its text and value: unwritten again.
    const CellContent loaded{{1, 2}, "5", read};
    document.setContents({&loaded, 1});
    EXPECT_TRUE(document.isUnwritten({1, 2}));
    document.setContents({&before, 1});
    EXPECT_FALSE(document.isUnwritten({1, 2}));
}

TEST(QvDocument, HeldValueCellsExchangedGiveTheRectangleBackExactlyAndLeaveTheRestAlone)
{
    // Three records; record 2's Back1 holds an edit, and so does a cell outside the rectangle.
    auto document = documentOf({1, 2, 3, 4, 5 * metre + 7, 6, 7, 8, 9, 10, 11, 12});
    const std::vector<CellText> texts{{{2, 3}, "1,5"}, {{3, 5}, "kept"}, {{0, 3}, "Header"}};
    document.setTexts(texts);
    const auto before = document.storedValues().value();
    const auto textsBefore = document.edits();

    // Shaped: records 1 and 2, Forward1 and Back1, take exact values and lose their edits; the
    // rectangle then holds what they held.
    auto held = document.withValues({1, 2, 2, 3}, {-5, 2147483647, -2147483647 - 1, 2 * metre});
    EXPECT_EQ(document.exchange(held), (CellRange{1, 2, 2, 3}));
    EXPECT_EQ(document.text({2, 3}), "2");
    EXPECT_EQ(held.values, (std::vector<std::int32_t>{1, 3, 5 * metre + 7, 7}));
    EXPECT_EQ(held.edits.size(), 1u);
    const auto shapedValues = document.storedValues().value();

    EXPECT_EQ(document.exchange(held), (CellRange{1, 2, 2, 3}));
    EXPECT_EQ(document.storedValues().value(), before);
    EXPECT_EQ(document.edits(), textsBefore);
    EXPECT_EQ(document.text({2, 3}), "1,5");
    EXPECT_FALSE(document.isUnwritten({1, 2}));

    // Exchanged again, the shaped values come back, and the held cells are those before.
    document.exchange(held);
    EXPECT_EQ(document.storedValues().value(), shapedValues);
    EXPECT_EQ(held.values, (std::vector<std::int32_t>{1, 3, 5 * metre + 7, 7}));
    EXPECT_EQ(held.edits.at({2, 3}), "1,5");
    EXPECT_EQ(document.text({3, 5}), "kept");
    EXPECT_TRUE(document.isUnwritten({1, 2}));

    // After a write-back the file holds the shaped values; the cells given back what they held
    // before differ from it again.
    document.takeStoredValues(document.storedValues().value());
    document.exchange(held);
    EXPECT_EQ(document.storedValues().value(), before);
    EXPECT_TRUE(document.isUnwritten({1, 2}));
    EXPECT_EQ(document.valuesInFile()[0], -5);
}

TEST(QvDocument, ValuesGivenAsARectangleReplaceEditsButThoseThatStandForTheirNewValue)
{
    // Two records; Forward1 and Back1 of record 1 hold edits, and so does a cell outside.
    auto document = documentOf({1, 2, 3, 4, 5, 6, 7, 8});
    const std::vector<CellText> texts{{{1, 2}, "12.5"}, {{1, 3}, "3"}, {{2, 5}, "outside"}};
    document.setTexts(texts);
    const std::int32_t twelveAndAHalf = *storedFileUnits("12.5");
    const auto before = document.storedValues().value();

    // Records 1 and 2, Forward1 and Back1, row by row: Forward1 of record 1 is given the value
    // its edit stands for; Back1 of record 1 another one than its edit's.
    auto given = document.withValues({1, 2, 2, 3}, {twelveAndAHalf, -5, 50, metre});
    EXPECT_EQ(given.values, (std::vector<std::int32_t>{1, -5, 50, metre}));
    EXPECT_EQ(given.edits, (std::map<GridCell, std::string>{{{1, 2}, "12.5"}}));

    EXPECT_EQ(document.exchange(given), (CellRange{1, 2, 2, 3}));
    EXPECT_EQ(document.text({1, 2}), "12.5");
    EXPECT_EQ(document.value({1, 2}), 1);
    EXPECT_EQ(document.text({1, 3}), "-1"); // -5 file units, floored
    EXPECT_EQ(document.value({1, 3}), -5);
    EXPECT_EQ(document.text({2, 2}), "0");
    EXPECT_EQ(document.text({2, 3}), "1");
    EXPECT_EQ(document.text({2, 5}), "outside");
    EXPECT_EQ(document.edits().size(), 2u);
    EXPECT_TRUE(document.isUnwritten({2, 2}));

    // Exchanged back, every cell holds what it held.
    document.exchange(given);
    EXPECT_EQ(document.storedValues().value(), before);
    EXPECT_EQ(document.text({1, 3}), "3");
    EXPECT_FALSE(document.isUnwritten({2, 2}));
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
    const CellRange rectangle{30, 4500, 3, 4};
    std::vector<std::int32_t> given;
    for (int row = rectangle.startRow; row <= rectangle.endRow; ++row)
        for (const int column : {4, 3}) // Forward2 comes before Back1 in the file
            // Every third the value the cell holds already.
            given.push_back(row % 3 == 0 ? document.value({row, column}) : -row);
    auto held = document.withValues(rectangle, given);
    document.exchange(held);
    expectMarksAsEachValueIsFound(document, "a rectangle exchanged");
    EXPECT_EQ(document.value({31, 3}), -31);
    EXPECT_EQ(document.value({30, 4}), read[29 * valuesPerRecord + 1]);

    const std::vector<CellValue> values{{{1, 2}, 100}, {{4500, 3}, read[4499 * 4 + 2]}};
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
    const CellText edit{{7, 4}, "1"};
    document.setTexts({&edit, 1});
    std::vector<std::int32_t> every(read.size());
    for (std::size_t position = 0; position < every.size(); ++position)
        every[position] = position % 5 == 0 ? document.values()[position] : -7;
    every[6 * valuesPerRecord + 1] = metre;
    auto whole = document.withValues({1, records, 2, 5}, every);
    const auto before = document.storedValues().value();
    document.exchange(whole);
    expectMarksAsEachValueIsFound(document, "every value cell exchanged");
    EXPECT_EQ(document.value({2, 3}), -7);
    EXPECT_EQ(document.value({1, 2}), before[0]);
    EXPECT_EQ(document.text({7, 4}), "1");
    document.exchange(whole);
    expectMarksAsEachValueIsFound(document, "every value cell exchanged back");
    EXPECT_EQ(document.storedValues().value(), before);

    document.load({{8, 4}, read}, 0);
    expectMarksAsEachValueIsFound(document, "after a load");
    EXPECT_EQ(document.valuesUnlikeFile(), 0u);
}

} // namespace
} // namespace tarvel
