// How the tool reads a values file's lines: the byte order mark, the CSV form told by its name
// in any letter case or by its separators, and the records counted past the end of the other
// side, by import and diff alike.

#include "../support/metre.h"
#include "support/byte_image.h"
#include "support/temp_folder.h"
#include "tool_run.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::runTool;
using test::textOf;

using test::metre;

using test::bytesOf;

// The cut falls after the first LF, so a CR before it goes too. Without any LF, find gives npos,
// adding 1 wraps to 0, and the whole text comes back.
std::string withoutFirstLine(const std::string& text)
{
    return text.substr(text.find('\n') + 1);
}

// The members are initialized in the order they are declared, which matters here: the model needs
// both the folder and the bytes. The same bytes later serve as the measure of whether an import
// changed the file.
class ValuesFileReadingTest : public testing::Test
{
protected:
    test::TempFolder folder;
    // 40.0158 m, 12.7 m, -1 unit, 5 m; then 100 m, 0, 0, -3 m; then 1, 2, 3, 4 m.
    const std::vector<std::byte> bytes =
        test::modelFile({787711, 250000, -1, 5 * metre, 100 * metre, 0, 0, -3 * metre, metre,
                         2 * metre, 3 * metre, 4 * metre});
    const fs::path model = folder.write("t.3do", bytes);

    // Exports the model through the tool itself and returns the file's text. The header line that
    // a CSV export starts with is still in it, so callers that want bare records remove it.
    std::string exported(bool csv) const
    {
        const auto out = folder.path(csv ? "exported.csv" : "exported.qv");
        std::vector<test::ToolArgument> arguments{"export", model, "-o", out};
        if (csv)
            arguments.push_back("--csv");
        EXPECT_EQ(runTool(arguments).status, 0);
        return textOf(readFile(out));
    }
};

TEST_F(ValuesFileReadingTest, HeaderlessFilesInEveryFormTheirExportTakesKeepEveryValue)
{
    const auto csv = withoutFirstLine(exported(true));
    std::string semicolons = csv;
    // Both replacements happen in one pass over the characters. In two passes, the commas made
    // from decimal points could be turned into semicolons as well. "40.0158,12.7" becomes
    // "40,0158;12,7".
    for (auto& c : semicolons)
        c = c == ',' ? ';' : c == '.' ? ',' : c;
    const std::pair<std::string, std::string> files[] = {
        {"bom.qv", "\xEF\xBB\xBF" + exported(false)},
        {"bom.csv", "\xEF\xBB\xBF" + csv},
        {"UPPER.CSV", csv},
        {"mixed.Csv", csv},
        {"semicolons.csv", semicolons},
        {"bom-semicolons.csv", "\xEF\xBB\xBF" + semicolons},
    };
    for (const auto& [name, text] : files) {
        const auto file = folder.write(name, bytesOf(text));
        const auto run = runTool({"import", model, file});
        EXPECT_EQ(run.status, 0) << name << ": " << run.err;
        // An export shows some values shortened, yet reading it back must change nothing: a field
        // equal to what the export shows stands for the exact value in the model.
        EXPECT_EQ(run.err, "Changed 0 values in 0 records of " + model.string() + "\n") << name;
        EXPECT_EQ(readFile(model), bytes) << name;
        // The import has just left the model as it was, so diff compares the same values and has
        // to agree with it by exiting with 0.
        const auto diff = runTool({"diff", model, file});
        EXPECT_EQ(diff.status, 0) << name << ": " << diff.out << diff.err;
    }
}

TEST_F(ValuesFileReadingTest, SurplusLinesAreCountedToTheEndAndTheHeaderIsNoRecord)
{
    const auto qv = exported(false);
    const auto csv = exported(true);
    const auto extra = withoutFirstLine(csv);
    // The model has 3 records. Three copies of the .qv text make 9 lines; the CSV files have 3
    // records plus 4 added ones, 7 in both cases, since the header of the first is not counted.
    const std::pair<std::string, std::string> files[] = {
        {"surplus.qv", qv + qv + qv},
        {"surplus.csv", csv + "4,0,1,2,3,4\r\n5,0,1,2,3,4\r\n6,0,1,2,3,4\r\n7,0,1,2,3,4\r\n"},
        {"headerless.csv", extra + "4,0,1,2,3,4\r\n5,0,1,2,3,4\r\n6,0,1,2,3,4\r\n7,0,1,2,3,4\r\n"},
    };
    for (const auto& [name, text] : files) {
        const auto file = folder.write(name, bytesOf(text));
        const auto lines = name == "surplus.qv" ? "9" : "7";
        const auto run = runTool({"import", model, file});
        EXPECT_EQ(run.status, 1) << name;
        EXPECT_EQ(run.err, "tarvel-qv: " + file.string() + ": it holds " + lines +
                               " record lines, but the QV block of \"" + model.string() +
                               "\" holds 3 records, one line each. Nothing was written.\n")
            << name;
        // The first three lines would fit the model, but the refusal covers the whole file, so not
        // even those are stored.
        EXPECT_EQ(readFile(model), bytes);
    }
}

TEST_F(ValuesFileReadingTest, DiffCountsTheRecordsBeyondTheOtherSidesEnd)
{
    const auto qv = exported(false);
    const auto csv = exported(true);
    const auto empty = folder.write("empty.3do", test::modelFile({}));
    const auto longer = folder.write("longer.qv", bytesOf(qv + "1 2 3 4\r\n5 6 7 8\r\n"));
    const auto csvFile = folder.write("t.csv", bytesOf(csv));
    struct Case
    {
        fs::path a;
        fs::path b;
        std::string counts;
    };
    // Each pair of unequal length is tried with the longer side as A and as B, or with a values
    // file against an empty one. 3 exported records plus the 2 added lines give the 5 of the
    // longer file.
    const Case cases[] = {
        {model, longer, "A holds 3 records, B holds 5 records.\n"},
        {longer, model, "A holds 5 records, B holds 3 records.\n"},
        // B is counted before any of its lines is read: its header is no record.
        {empty, csvFile, "A holds 0 records, B holds 3 records.\n"},
        {csvFile, empty, "A holds 3 records, B holds 0 records.\n"},
        {folder.write("empty.qv", {}), csvFile, "A holds 0 records, B holds 3 records.\n"},
    };
    for (const auto& [a, b, counts] : cases) {
        const auto run = runTool({"diff", a, b});
        EXPECT_EQ(run.status, 1) << a << " " << b << run.err;
        // The whole output is compared, so the two names and the counts must be all that diff
        // prints: no value differences are listed when the counts differ.
        EXPECT_EQ(run.out, "A: " + a.string() + "\nB: " + b.string() + "\n" + counts)
            << a << " " << b;
    }
}

} // namespace
} // namespace tarvel
