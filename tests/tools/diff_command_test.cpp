// tarvel-qv diff: model files and values files on either side, its output in text and JSON, and
// its exit statuses 0 (the same), 1 (different) and 2 (trouble).

#include "../support/metre.h"
#include "core/value_differences.h"
#include "support/byte_image.h"
#include "support/temp_folder.h"
#include "tool_run.h"
#include "values_files/reference_file.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::runTool;

using test::metre;

using test::bytesOf;

class DiffCommandTest : public testing::Test
{
protected:
    // Declared first, since `before` is written into it from `values`, and members are initialised
    // in the order of their declaration.
    test::TempFolder folder;
    // File order Forward1, Forward2, Back1, Back2: in the grid's order 40.0158 m, -1 unit,
    // 5 m + 1 unit, 12.7 m; then 100 m, 0, 0, -3 m.
    const std::vector<std::int32_t> values{787711, 5 * metre + 1, -1, 250000, 100 * metre, 0,
                                           0,      -3 * metre};
    const fs::path before = folder.write("before.3do", test::modelFile(values));
};

TEST_F(DiffCommandTest, EqualValuesExitWithZeroWhateverTheFormOfEitherSide)
{
    // Both exports go by default beside the model file, as before.qv and before.csv, which the
    // pairs below rely on.
    ASSERT_EQ(runTool({"export", before}).status, 0);
    ASSERT_EQ(runTool({"export", "--csv", before}).status, 0);
    const auto copy = folder.write("copy.3do", test::modelFile(values, 40));
    const auto qv = folder.path("before.qv");
    const auto csv = folder.path("before.csv");
    // The .qv holds whole metres rounded down, 40 -1 5 12 for the first record, yet it equals the
    // model file on either side: a field that is what the export writes for a value counts as that
    // value, so 12 stands for 12.7 m. The last pair gives one file as both sides.
    const std::pair<fs::path, fs::path> pairs[] = {{before, copy}, {before, qv}, {qv, before},
                                                   {before, csv},  {csv, copy},  {qv, qv}};
    for (const auto& [a, b] : pairs) {
        const auto run = runTool({"diff", a, b});
        EXPECT_EQ(run.status, 0) << a << " " << b << run.err;
        EXPECT_EQ(run.out, "No value differs.\n");
        EXPECT_EQ(run.err, "");
    }
    // Two values files compare by the units their fields store: .qv whole metres are not the
    // CSV's exact values.
    EXPECT_EQ(runTool({"diff", qv, csv}).status, 1);
}

TEST_F(DiffCommandTest, ListsEachDifferingValueWithBothValuesAndSaysDifferentRecordCounts)
{
    // A value's index is 4 * (record - 1) plus its place in file order, Forward1, Forward2, Back1,
    // Back2. Index 7 is 4 * 1 + 3, so Back2 of record 2.
    auto changed = values;
    changed[2] = 0;          // record 1, Back1
    changed[4] = 99 * metre; // record 2, Forward1
    changed[7] = -2 * metre; // record 2, Back2
    // A third record that A lacks: it shows in the record counts at the end, not among the
    // differing values.
    changed.insert(changed.end(), {1, 2, 3, 4});
    const auto after = folder.write("after.3do", test::modelFile(changed));
    const auto run = runTool({"diff", before, after});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err, "");
    // The units columns tell apart what three decimals of a metre cannot: -1 unit is about
    // -0.00005 m and prints as -0.000, beside 0.000 for 0 units.
    EXPECT_EQ(run.out,
              "A: " + before.string() + "\nB: " + after.string() +
                  "\n"
                  "  Record  Column        A metres     B metres      A units      B units\n"
                  "       1  Back1           -0.000        0.000           -1            0\n"
                  "       2  Forward1       100.000       99.000      1968500      1948815\n"
                  "       2  Back2           -3.000       -2.000       -59055       -39370\n"
                  "3 values in 2 records differ.\n"
                  "A holds 2 records, B holds 3 records.\n");

    const auto json = runTool({"diff", before, after, "--json"});
    EXPECT_EQ(json.status, 1);
    // The JSON form is one line that carries the record counts and the verdict even when they
    // could be worked out from the list. The paths are expected just as they are, so the temporary
    // folder's path must hold no character that JSON escapes.
    EXPECT_EQ(json.out, "{\"a\":\"" + before.string() + "\",\"b\":\"" + after.string() +
                            "\",\"differences\":["
                            "{\"record\":1,\"column\":\"Back1\",\"a\":-1,\"b\":0,"
                            "\"aMetres\":-0.000,\"bMetres\":0.000},"
                            "{\"record\":2,\"column\":\"Forward1\",\"a\":1968500,\"b\":1948815,"
                            "\"aMetres\":100.000,\"bMetres\":99.000},"
                            "{\"record\":2,\"column\":\"Back2\",\"a\":-59055,\"b\":-39370,"
                            "\"aMetres\":-3.000,\"bMetres\":-2.000}],"
                            "\"recordsA\":2,\"recordsB\":3,\"same\":false}\n");

    const auto onlyCount = folder.write("longer.3do", test::modelFile(changed));
    // The one .qv record keeps all four values of the model's first record: 40 for 40.0158 m, 0
    // for 0, 5 for 5 m + 1 unit and 12 for 12.7 m. Only the record counts differ, which is enough
    // for status 1, and the table and its summary line are left out.
    const auto counted =
        runTool({"diff", after, folder.write("fewer.qv", bytesOf("40 0 5 12\r\n"))});
    EXPECT_EQ(counted.status, 1);
    EXPECT_EQ(counted.out, "A: " + after.string() + "\nB: " + folder.path("fewer.qv").string() +
                               "\nA holds 3 records, B holds 1 record.\n");
    // The same values under another file name are no difference.
    EXPECT_EQ(runTool({"diff", after, onlyCount}).status, 0);
}

TEST_F(DiffCommandTest, ListsDifferencesInEveryRunOfRecordsOfLargeModelFiles)
{
    // With runs of 64 records, 1000 records make 15 full runs and a last one of 40. The changes
    // sit at the start, just past the first boundary and in the final record, so a run skipped or
    // numbered from the wrong record would show. 7 and 8 units both print as 0.000 m.
    std::vector<std::int32_t> many(4 * 1000, 7);
    auto changed = many;
    changed[0] = 8;           // record 1, Forward1
    changed[4 * 64 + 3] = 8;  // record 65, the first of the second run, Back2
    changed[4 * 999 + 1] = 8; // record 1000, the last of a run cut short, Forward2
    const auto a = folder.write("a.3do", test::modelFile(many));
    const auto b = folder.write("b.3do", test::modelFile(changed));
    const auto run = runTool({"diff", a, b});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out,
              "A: " + a.string() + "\nB: " + b.string() +
                  "\n"
                  "  Record  Column        A metres     B metres      A units      B units\n"
                  "       1  Forward1         0.000        0.000            7            8\n"
                  "      65  Back2            0.000        0.000            7            8\n"
                  "    1000  Forward2         0.000        0.000            7            8\n"
                  "3 values in 3 records differ.\n");
}

// The command and countDifferences must agree for each kind of file on side B, so the expected
// numbers are computed here and not written out.
TEST_F(DiffCommandTest, CountsWhatTheComparisonWithTheSameFileAsAReferenceCounts)
{
    const auto plural = [](std::size_t count, const std::string& one) {
        return std::to_string(count) + " " + one + (count == 1 ? "" : "s");
    };
    // The three files give three different sentences. The model differs in Forward2 of record 1
    // and Back1 of record 2: 2 values in 2 records. The .qv differs only in Forward2 of record 2,
    // as 13 is 12.7 rounded to whole metres: 1 value in 1 record. The CSV differs in Forward1 and
    // Forward2 of record 2, as 5.0001 is 5 m + 1 unit at four decimals: 2 values in 1 record.
    auto changed = values;
    changed[1] += 1;
    changed[6] = 4 * metre;
    const auto model = folder.write("other.3do", test::modelFile(changed));
    const auto qv = folder.write("other.qv", bytesOf("40 -1 5 13\n100 0 1 -3\n7 7 7 7\n"));
    const auto csv =
        folder.write("other.csv", bytesOf("Record,Start,Forward1,Back1,Forward2,Back2\n"
                                          "1,0,40.0158,-0.00005,5.0001,12.7\n"
                                          "2,0,99,0,0.5,-3\n"));
    for (const auto& theirs : {model, qv, csv}) {
        auto reference = readReferenceFile(theirs, values);
        // The variant holds the reason as a string when the file could not be read; the message is
        // evaluated only if the assertion fails, when that string is there.
        ASSERT_TRUE(std::holds_alternative<QvValues>(reference))
            << std::get<std::string>(reference);
        // The range covers the two records that `values` holds; the third record of the .qv has no
        // counterpart there.
        const auto count = countDifferences(values, std::get<QvValues>(reference), 0, 2);
        // Equal files would make the command print another sentence, and the comparison below
        // would prove nothing.
        ASSERT_GT(count.values, 0u) << theirs;
        const auto run = runTool({"diff", before, theirs});
        EXPECT_EQ(run.status, 1) << run.err;
        // The verb goes by the number of values, not of records: "2 values in 1 record differ."
        EXPECT_NE(run.out.find("\n" + plural(count.values, "value") + " in " +
                               plural(count.records, "record") +
                               (count.values == 1 ? " differs.\n" : " differ.\n")),
                  std::string::npos)
            << theirs << "\n"
            << run.out;
    }
}

TEST_F(DiffCommandTest, AValuesFileComparesAtItsOwnPrecisionByTheImportsRule)
{
    // "40.02" keeps 40.0158 m, "40.1" does not; "-0.0" keeps -1 unit; 5.0 and 12.7 keep theirs.
    const auto qv = folder.write("edited.qv", bytesOf("40.02 -0.0 5.0 12.7\r\n100 0 0 -3\r\n"));
    EXPECT_EQ(runTool({"diff", before, qv}).status, 0);
    const auto edited = folder.write("moved.qv", bytesOf("40.1 -0.0 5.0 12.7\r\n100 0 0 -3\r\n"));
    const auto run = runTool({"diff", edited, before});
    EXPECT_EQ(run.status, 1);
    // The values file is side A here, so its own field fills the A columns. 40.1 m is 789368.5
    // units, and the store rule takes the even neighbour, 789368.
    EXPECT_NE(
        run.out.find("       1  Forward1        40.100       40.016       789368       787711\n"),
        std::string::npos)
        << run.out;
    // The seven other fields keep the model's values, so the count stays at one.
    EXPECT_TRUE(run.out.ends_with("1 value in 1 record differs.\n")) << run.out;
}

TEST_F(DiffCommandTest, TroubleExitsWithTwoAndNamesTheFile)
{
    // A well-formed file of the wrong kind: the refusal must say what it is, not report damage.
    const auto header = folder.write("oval.trk", test::trackHeaderFile(metre));
    const auto bad = folder.write("bad.qv", bytesOf("1 2 3\r\n"));
    // 200000 m would be 3,937,000,000 units, beyond the 32-bit range that ends near 109092.39 m.
    // The bad field stands on the second line to show that lines are counted from 1.
    const auto far = folder.write("far.qv", bytesOf("40 -1 5 12\r\n200000 0 0 -3\r\n"));
    const std::pair<std::vector<test::ToolArgument>, std::string> cases[] = {
        {{"diff", before, header},
         header.string() + ": This is a track header file (.trk); give the values file (.qv or "
                           ".csv)."},
        {{"diff", folder.path("gone.3do"), before},
         folder.path("gone.3do").string() + ": Cannot read \"" + folder.path("gone.3do").string() +
             "\": No such file or directory."},
        {{"diff", before, bad},
         bad.string() + ": line 1 holds 3 fields; a line holds four: Forward1, Back1, Forward2, "
                        "Back2."},
        {{"diff", far, before},
         far.string() + ": line 2, field 1 (Forward1): \"200000\" is out of the range of a QV "
                        "value."},
    };
    for (const auto& [arguments, reason] : cases) {
        const auto run = runTool(arguments);
        EXPECT_EQ(run.status, 2) << reason;
        // Nothing may reach standard output, even when the other side was read without trouble.
        EXPECT_EQ(run.out, "") << reason;
        EXPECT_EQ(run.err, "tarvel-qv: " + reason + "\n");
    }
    // One file alone is a usage error and shares the status of an unreadable file, apart from the
    // 1 that means different.
    EXPECT_EQ(runTool({"diff", before}).status, 2);
    // Standard input cannot be read as both sides.
    const auto twice = runTool({"diff", "-", "-"});
    EXPECT_EQ(twice.status, 2);
    EXPECT_EQ(twice.out, "");
    EXPECT_EQ(twice.err, "tarvel-qv: diff reads standard input once: give '-' as A or as B, not "
                         "as both\nTry 'tarvel-qv --help'.\n");
}

} // namespace
} // namespace tarvel
