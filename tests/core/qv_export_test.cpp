/*
 * Checks the export of QV records as text, from the proposed file name to the write on disk. Most
 * tests build a document in memory, give its cells texts row by row, and compare the whole text or
 * failure that qvExportText returns. Making the text and writing it are separate steps, so the
 * last test passes writeQvExport a fixed text and needs no document.
 */
#include "core/qv_export.h"
#include "support/qv_documents.h"
#include "support/temp_folder.h"
#include "../support/metre.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

using test::documentOf;
using test::editValueCells;

using test::metre;

TEST(QvExport, ProposesTheTitleUpToItsFirstPoint)
{
    const std::pair<std::string, std::string> cases[] = {
        {"oval.3do", "oval.qv"}, {"my.oval.3do", "my.qv"}, {".3do", ".qv"},
        {"oval", "oval.qv"},     {"oval.qv", "oval.qv"},   {"", ""},
    };
    for (const auto& [title, name] : cases)
        EXPECT_EQ(defaultExportName(title), name) << '"' << title << '"';
}

TEST(QvExport, WritesOneLinePerRecordInGridColumnOrder)
{
    auto document = documentOf(std::vector<std::int32_t>(12, 0));
    editValueCells(document, {{"12", "-5", "0", "7"},
                              {"12.25", "-12.25", "0.5", "-0.5"},
                              {"007", "234.56", " 3 ", "-0.04"}});
    // Numbers keep at most one decimal, and the halves here round away from zero: 12.25 gives 12.3
    // and -12.25 gives -12.3. The zero before a point is dropped, and -0.04 becomes 0 without a
    // sign.
    const auto text = qvExportText(document);
    ASSERT_TRUE(text) << text.failure().message;
    EXPECT_EQ(text.value(), "12 -5 0 7 \r\n"
                            "12.3 -12.3 .5 -.5 \r\n"
                            "7 234.6 3 0 \r\n");
}

TEST(QvExport, UneditedCellsGiveTheWholeMetresTheyShow)
{
    // File order Forward1, Forward2, Back1, Back2.
    const auto document =
        documentOf({5 * metre + 19000, -1, 0, 2147483647, -2147483647 - 1, metre - 1, -metre, 3});
    // Metres are rounded down, not toward zero: -1 gives -1, while metre - 1 gives 0. The middle
    // two values of a record change places, so -1, 0 in the file becomes 0 -1 in the line.
    const auto text = qvExportText(document);
    ASSERT_TRUE(text) << text.failure().message;
    EXPECT_EQ(text.value(), "5 0 -1 109092 \r\n"
                            "-109093 -1 0 0 \r\n");
}

TEST(QvExport, ADocumentWithoutRecordsGivesAnEmptyFile)
{
    for (const auto& document : {QvDocument(), documentOf({})}) {
        const auto text = qvExportText(document);
        ASSERT_TRUE(text);
        EXPECT_EQ(text.value(), "");
    }
}

TEST(QvExport, RefusesTheFirstCellThatIsNotANumber)
{
    auto document = documentOf(std::vector<std::int32_t>(12, 0));
    editValueCells(document, {{"1", "2", "3", "4"}, {"1", "2", "3", "4"}, {"1", "2", "abc", ""}});
    // The third grid column is Forward2, and records count from 1. The empty cell after "abc" is
    // not named.
    const auto text = qvExportText(document);
    ASSERT_FALSE(text);
    EXPECT_EQ(text.failure(),
              (Failure{"Export Refused",
                       "Record 3, Forward2: \"abc\" is not a number. Nothing was exported."}));
}

TEST(QvExport, ACellOnlyTheStoreRuleReadsIsNotANumberHere)
{
    auto document = documentOf({0, 0, 0, 0});
    editValueCells(document, {{"1", "1,000", "3", "4"}});
    const auto text = qvExportText(document);
    ASSERT_FALSE(text);
    EXPECT_EQ(text.failure().message,
              "Record 1, Back1: \"1,000\" is not a number. Nothing was exported.");
}

TEST(QvExport, ATargetThatCannotBeWrittenIsNamedWithTheSystemsReason)
{
    const test::TempFolder folder;
    const auto target = folder.path("missing") / "oval.qv";
    const auto written = writeQvExport(target, "1 2 3 4 \r\n");
    ASSERT_FALSE(written);
    EXPECT_EQ(written.failure(), (Failure{"File Error", "Cannot write \"" + target.string() +
                                                            "\": No such file or directory."}));
    // A failed export must not create the folder it lacked.
    EXPECT_FALSE(std::filesystem::exists(folder.path("missing")));
}

} // namespace
} // namespace tarvel
