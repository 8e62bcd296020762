// The import's rule through the tool: which fields of a .qv file and of a CSV file keep the
// model file's values, what the import then writes and says, and diff finding the same values
// different that the import would change.

#include "../support/metre.h"
#include "core/store_rule.h"
#include "support/byte_image.h"
#include "support/temp_folder.h"
#include "tool_run.h"

#include <gtest/gtest.h>
#include <sstream>

namespace tarvel {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::runTool;
using test::textOf;

using test::metre;

using test::bytesOf;

// The lines of a listing that give a value each: their record stands right-aligned after
// blanks, where the heading has a name and the last line a count.
std::vector<std::string> valueLines(const std::string& listing)
{
    std::vector<std::string> lines;
    std::istringstream in(listing);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(' ') &&
            std::isdigit(static_cast<unsigned char>(line[line.find_first_not_of(' ')])))
            lines.push_back(line);
    return lines;
}

struct Case
{
    std::int32_t value;
    std::string_view field;
    bool keepsInQv;
    bool keepsInCsv;
};

// 805 706 file units are 40.92995 m, exported "40" in a .qv file and "40.92995" in CSV;
// 867 616 are 44.07498 m, exported "44" and "44.075"; 804 400 are 40.8636 m.
const Case cases[] = {
    {805706, "40.0", true, false},  {805706, "40", true, false},   {805706, "41", true, true},
    {867616, "44.08", false, true}, {867616, "44.07", true, true}, {867616, "44.09", false, false},
    {867616, "44.075", true, true}, {804400, "40.86", true, true}, {804400, "40.8", false, false},
    {-1, "-1", true, false},        {-1, "0", true, true},         {-1, "-0.00005", true, true},
};

class KeepRuleTest : public testing::Test
{
protected:
    // Record r holds case r in Forward1 and zeros elsewhere.
    std::vector<std::int32_t> values() const
    {
        std::vector<std::int32_t> values;
        for (const auto& each : cases)
            values.insert(values.end(), {each.value, 0, 0, 0});
        return values;
    }

    fs::path valuesFile(bool csv) const
    {
        std::string text = csv ? "Record,Start,Forward1,Back1,Forward2,Back2\r\n" : "";
        int record = 0;
        for (const auto& each : cases) {
            ++record;
            if (csv)
                text += std::to_string(record) + ",0," + std::string(each.field) + ",0,0,0\r\n";
            else
                text += std::string(each.field) + " 0 0 0 \r\n";
        }
        return folder.write(csv ? "t.csv" : "t.qv", bytesOf(text));
    }

    test::TempFolder folder;
};

TEST_F(KeepRuleTest, AFieldKeepsWhatTheExportWroteForItsValueOrTheValueRoundedAndDiffAgrees)
{
    for (const bool csv : {false, true}) {
        const auto model = folder.write("t.3do", test::modelFile(values()));
        const auto before = folder.write("before.3do", test::modelFile(values()));
        const auto file = valuesFile(csv);
        std::vector<std::int32_t> expected;
        int changed = 0;
        for (const auto& each : cases) {
            const bool keeps = csv ? each.keepsInCsv : each.keepsInQv;
            const auto imported = keeps ? each.value : storedFileUnits(each.field).value();
            changed += imported != each.value;
            expected.insert(expected.end(), {imported, 0, 0, 0});
        }
        ASSERT_GT(changed, 0);

        const auto dryRun = runTool({"import", model, file, "--dry-run"});
        EXPECT_EQ(dryRun.status, 0) << dryRun.err;
        EXPECT_EQ(dryRun.err, "");
        const auto diff = runTool({"diff", before, file});
        EXPECT_EQ(diff.status, 1) << diff.err;
        const auto listed = valueLines(dryRun.out);
        EXPECT_EQ(listed.size(), static_cast<std::size_t>(changed)) << dryRun.out;
        EXPECT_EQ(valueLines(diff.out), listed) << diff.out;
        // And with the sides swapped, the same values, A's and B's the other way round.
        EXPECT_EQ(valueLines(runTool({"diff", file, before}).out).size(), listed.size());

        const auto run = runTool({"import", model, file});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "Changed " + std::to_string(changed) + " values in " +
                               std::to_string(changed) + " records of " + model.string() + "\n");
        EXPECT_EQ(readFile(model), test::modelFile(expected)) << (csv ? "CSV" : ".qv");
        EXPECT_EQ(runTool({"diff", model, file}).status, 0);
    }
}

TEST_F(KeepRuleTest, AnExportSavedAgainWithOneDecimalMovesNothingAndSaysSo)
{
    std::vector<std::int32_t> track;
    for (int i = 0; i < 120; ++i)
        track.push_back(40 * metre + 931 * i % metre - 20 * metre * (i % 3));
    const auto bytes = test::modelFile(track);
    const auto model = folder.write("t.3do", bytes);
    ASSERT_EQ(runTool({"export", model}).status, 0);
    // "40" saved as "40.0", as a spreadsheet's 0.0 format writes it.
    std::string resaved;
    for (const char c : textOf(readFile(folder.path("t.qv"))))
        resaved += c == ' ' ? std::string(".0 ") : std::string(1, c);
    const auto file = folder.write("resaved.qv", bytesOf(resaved));

    const auto run = runTool({"import", model, file});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "Changed 0 values in 0 records of " + model.string() + "\n");
    EXPECT_EQ(readFile(model), bytes);
    EXPECT_EQ(runTool({"diff", model, file}).out, "No value differs.\n");
}

TEST_F(KeepRuleTest, QuietSaysNothingAndADryRunStillListsEveryChange)
{
    const auto model = folder.write("t.3do", test::modelFile(values()));
    const auto file = valuesFile(false);
    const auto dryRun = runTool({"import", "-q", model, file, "--dry-run"});
    EXPECT_EQ(dryRun.status, 0) << dryRun.err;
    EXPECT_EQ(dryRun.err, "");
    EXPECT_EQ(valueLines(dryRun.out).size(), 3u) << dryRun.out;
    EXPECT_EQ(readFile(model), test::modelFile(values()));

    const auto run = runTool({"import", model, file, "-q"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_NE(readFile(model), test::modelFile(values()));
}

} // namespace
} // namespace tarvel
