#include "core/qv_export.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

using Row = std::array<std::string, 6>;

GridCellText cellsOf(const std::vector<Row>& rows)
{
    return [&rows](int row, int column) -> std::string_view {
        return rows.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column));
    };
}

const Row header{"Rec#", "Start", "Forward1", "Back1", "Forward2", "Back2"};

TEST(QvExport, ProposesTheTitleUpToItsFirstPoint)
{
    const std::pair<std::string, std::string> cases[] = {
        {"oval.3do", "oval.qv"}, {"my.oval.3do", "my.qv"}, {".3do", ".qv"},
        {"oval", "oval.qv"},     {"oval.qv", "oval.qv"},   {"", ""},
    };
    for (const auto& [title, name] : cases)
        EXPECT_EQ(defaultExportName(title), name) << '"' << title << '"';
}

TEST(QvExport, WritesOneLinePerRowInGridColumnOrder)
{
    const std::vector<Row> grid{
        header,
        {"1", " 0", "12", "-5", "0", "7"},
        {"2", " 50", "12.25", "-12.25", "0.5", "-0.5"},
        {"3", " 100", "007", "234.56", " 3 ", "-0.04"},
    };
    const auto text = qvExportText(3, cellsOf(grid));
    ASSERT_TRUE(text) << text.failure().message;
    EXPECT_EQ(text.value(), "12 -5 0 7 \r\n"
                            "12.3 -12.3 .5 -.5 \r\n"
                            "7 234.6 3 0 \r\n");
}

TEST(QvExport, AGridWithoutDataRowsGivesAnEmptyFile)
{
    const std::vector<Row> grid{header};
    const auto text = qvExportText(0, cellsOf(grid));
    ASSERT_TRUE(text);
    EXPECT_EQ(text.value(), "");
}

TEST(QvExport, RefusesTheFirstCellThatIsNotANumber)
{
    const std::vector<Row> grid{
        header,
        {"1", " 0", "1", "2", "3", "4"},
        {"2", " 0", "1", "2", "3", "4"},
        {"3", " 0", "1", "2", "abc", ""},
    };
    const auto text = qvExportText(3, cellsOf(grid));
    ASSERT_FALSE(text);
    EXPECT_EQ(text.failure(),
              (Failure{"Export Refused",
                       "Record 3, Forward2: \"abc\" is not a number. Nothing was exported."}));
}

TEST(QvExport, ACellOnlyTheStoreRuleReadsIsNotANumberHere)
{
    const std::vector<Row> grid{header, {"1", " 0", "1", "1,000", "3", "4"}};
    const auto text = qvExportText(1, cellsOf(grid));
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
    EXPECT_FALSE(std::filesystem::exists(folder.path("missing")));
}

} // namespace
} // namespace tarvel
