/*
 * Tests the import command of tarvel-qv, which puts the values of a .qv or CSV text back into the
 * QV block of a model file. The tests write their files into the fixture's temporary folder, run
 * the tool through runTool, and compare its exit status, its messages and the bytes left on disk.
 * Two rules shape the expected bytes: a field that still shows the stored value leaves it
 * untouched, and a field that shows something else is converted to file units and rounded. The
 * round trips rest on the first rule, since text in metres drops the odd units.
 */
#include "../support/metre.h"
#include "support/address_space_limit.h"
#include "support/byte_image.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"
#include "tool_run.h"

#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace tarvel {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::runTool;
using test::textOf;

// The columns stand in the grid's order, not in file order. The CR LF is part of the string, so a
// case can append its record lines directly.
constexpr std::string_view csvHeaderLine = "Record,Start,Forward1,Back1,Forward2,Back2\r\n";

using test::metre;
// One metre is 19685 file units, so neither extreme is a whole number of metres. This one is about
// -109092.39 m and shows as -109093, because metres are rounded down.
constexpr auto least = std::numeric_limits<std::int32_t>::min();
constexpr auto greatest = std::numeric_limits<std::int32_t>::max();

using test::bytesOf;

// GoogleTest builds a new fixture for every test, so a test may overwrite oval without harming the
// next one. Members are initialised in the order of their declaration, and that order counts here:
// oval needs folder and ovalBytes, values needs folder and edited.
class ImportCommandTest : public testing::Test
{
protected:
    test::TempFolder folder;
    // File order Forward1, Forward2, Back1, Back2. They show, in the grid's order Forward1,
    // Back1, Forward2, Back2: 5 -1 0 12 and 100 -109093 -4 109092.
    const std::vector<std::byte> ovalBytes = test::modelFile(
        {5 * metre + 1, 7, -1, 250000, 100 * metre, -3 * metre - 5, least, greatest});
    const fs::path oval = folder.write("oval.3do", ovalBytes);
    // Tabs, runs of blanks, CR LF and LF, no line end at the end.
    const std::string edited = "5\t-1  0.5 12.5\r\n"
                               "  +2 -109093 -4 .25";
    // Against the shown 5 -1 0 12 and 100 -109093 -4 109092 this text differs in four fields: 0.5
    // and 12.5 in record 1, +2 and .25 in record 2. A change to edited or ovalBytes must be
    // carried into the expected bytes, the counts and the dry run's table below.
    const fs::path values = folder.write("oval.qv", bytesOf(edited));
};

// The first field still reads 5, so 5 * metre + 1 stays; storing 5 afresh would give 5 * metre and
// lose the odd unit. 0.5 m is 9842.5 units and becomes 9842, 12.5 m is 246062.5 and becomes
// 246062, and .25 m is 4921.25 and becomes 4921. The field -109093 keeps least, although -109093 m
// itself would not fit in 32 bits.
TEST_F(ImportCommandTest, AFieldThatShowsTheValueKeepsItAndTheOthersAreStoredByTheStoreRule)
{
    const auto run = runTool({"import", oval, values});
    EXPECT_EQ(run.status, 0) << run.err;
    // A real import sends its summary to the error stream and leaves standard output empty. A dry
    // run does the reverse with its list.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Changed 4 values in 2 records of " + oval.string() + "\n");
    // 0.5 and 12.5 metres are exact halves of a file unit, which go to the even neighbour.
    EXPECT_EQ(readFile(oval), test::modelFile({5 * metre + 1, 9842, -1, 246062, 2 * metre,
                                               -3 * metre - 5, least, 4921}));
}

TEST_F(ImportCommandTest, BlankLinesAfterTheLastRecordAreNoRecords)
{
    // The text in edited has no line end, so the first LF only closes record 2. After it come an
    // empty CR LF line, a line of one blank and one tab, and another empty line. None of them may
    // count as a third record.
    const auto trailing = folder.write("trailing.qv", bytesOf(edited + "\n\r\n \t\n\n"));
    const auto run = runTool({"import", oval, trailing});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(oval), test::modelFile({5 * metre + 1, 9842, -1, 246062, 2 * metre,
                                               -3 * metre - 5, least, 4921}));
}

TEST_F(ImportCommandTest, TheRoundTripOfExportAndImportChangesNoByte)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<std::int32_t> anyValue(least, greatest);
    // Half of the random values lie within 300 m of zero, which is 5905500 units. Draws from the
    // whole 32-bit range would seldom land there, where the sign changes and the numbers are
    // short.
    std::uniform_int_distribution<std::int32_t> nearZero(-300 * metre, 300 * metre);
    // The picked values sit on the edges of rounding down: metre - 1 shows 0, -1 and -metre both
    // show -1, and -metre - 1 shows -2. With the 40000 random ones they make 40008 values; the
    // total must stay a multiple of four, as a record holds four. The name hides the fixture's
    // path of the same name.
    std::vector<std::int32_t> values{least, greatest, -1, 0, 1, metre - 1, -metre, -metre - 1};
    for (int i = 0; i < 40000; ++i)
        values.push_back(i % 2 ? anyValue(random) : nearZero(random));
    // Four bytes of text, four of the integer and 4001 of fill put the block at byte 4009. The
    // offset is odd, so the tool cannot count on a block aligned to four bytes.
    const auto bytes = test::ByteImage().text("4OD3").int32(3).fill(4001).qvBlock(values).bytes();
    const auto track = folder.write("ring.3do", bytes);

    // The export writes ring.qv beside ring.3do, where the imports below pick it up. Without that
    // file the rest has nothing to test, hence ASSERT.
    ASSERT_EQ(runTool({"export", track}).status, 0);
    const auto exported = readFile(folder.path("ring.qv"));
    const auto dryRun = runTool({"import", track, folder.path("ring.qv"), "--dry-run"});
    EXPECT_EQ(dryRun.status, 0) << dryRun.err;
    EXPECT_EQ(dryRun.out, "No value would change. Nothing was written.\n");
    const auto run = runTool({"import", track, folder.path("ring.qv")});
    EXPECT_EQ(run.status, 0) << run.err;
    // The comparison covers the whole file, so a stray write before the block would show up as
    // well as a changed value.
    EXPECT_EQ(readFile(track), bytes);
    EXPECT_EQ(readFile(folder.path("ring.qv")), exported);
}

TEST_F(ImportCommandTest, ADryRunListsTheValuesThatWouldChangeAndWritesNothing)
{
    const auto run = runTool({"import", "--dry-run", oval, values});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "  Record  Column      Old metres   New metres    Old units    New units\n"
                       "       1  Forward2         0.000        0.500            7         9842\n"
                       "       1  Back2           12.700       12.500       250000       246062\n"
                       "       2  Forward1       100.000        2.000      1968500        39370\n"
                       "       2  Back2       109092.387        0.250   2147483647         4921\n"
                       "4 values in 2 records would change. Nothing was written.\n");
    EXPECT_EQ(readFile(oval), ovalBytes);
}

// An empty text has no record lines and the block has no records, so the counts agree and the
// import succeeds with nothing to do.
TEST_F(ImportCommandTest, AnEmptyFileFitsABlockWithoutRecords)
{
    const auto bytes = test::modelFile({});
    const auto empty = folder.write("empty.3do", bytes);
    const auto run = runTool({"import", empty, folder.write("empty.qv", {})});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(empty), bytes);
}

TEST_F(ImportCommandTest, EveryRefusalNamesTheFileLineAndFieldAndChangesNoByte)
{
    const auto header = folder.write("oval.trk", test::trackHeaderFile(metre));
    // One valid record line. The oval holds two records, so cases pair this line with a faulty
    // one: the number of lines is then right, and the fault of the other line is what gets
    // reported.
    const std::string ok = "1 2 3 4\r\n";
    const auto refused = folder.path("refused.qv");
    // Refusals over the values file end with this sentence, and so does the one for swapped
    // arguments. Those for a model file that is missing or of the wrong kind do not, which is why
    // cannotRead leaves it to its caller.
    const auto nothing = std::string(" Nothing was written.");
    const auto lines = [&](int count) {
        return refused.string() + ": it holds " + std::to_string(count) +
               (count == 1 ? " record line" : " record lines") + ", but the QV block of \"" +
               oval.string() + "\" holds 2 records, one line each." + nothing;
    };
    const auto notANumber = [&](std::string_view where, std::string_view field) {
        return refused.string() + ": " + std::string(where) + ": " + std::string(field) +
               " is not a decimal number." + nothing;
    };
    // 109093 m would be 2147495705 units, more than the 2147483647 that 32 bits hold, while 109092
    // m still fits.
    const auto outOfRange = [&](std::string_view where, std::string_view field) {
        return refused.string() + ": " + std::string(where) + ": " + std::string(field) +
               " is out of the range of a QV value." + nothing;
    };
    const auto fields = [&](int line, int count) {
        return refused.string() + ": line " + std::to_string(line) + " holds " +
               std::to_string(count) + (count == 1 ? " field" : " fields") +
               "; a line holds four: Forward1, Back1, Forward2, Back2." + nothing;
    };
    const auto cannotRead = [](const fs::path& path, std::string_view reason) {
        return path.string() + ": Cannot read \"" + path.string() + "\": " + std::string(reason);
    };
    // The hint names the separator: 1;2;3,5;4 holds both marks and is reported as separated by
    // semicolons. A line split by blanks with a comma inside one field, such as 1 2 3 1,5, gets
    // notANumber instead.
    const auto qvHint = [&](std::string_view separators) {
        return refused.string() + ": line 1 holds fields separated by " + std::string(separators) +
               ", as a CSV file does; a .qv file separates them by blanks. A CSV file is read as "
               "one when its name ends in .csv or its first line is the header "
               "Record,Start,Forward1,Back1,Forward2,Back2, as tarvel-qv export --csv writes it." +
               nothing;
    };
    // The cases fill these members by position and the loop below unpacks them by position, so a
    // new member must fit both.
    struct Case
    {
        std::string name;
        std::string qv; // the text of refused.qv
        std::string reason;
        fs::path model = {};  // the oval model file when empty
        fs::path values = {}; // refused.qv when empty
    };
    // Some cases could be refused for several reasons and fix which one wins. A missing model file
    // is named even when the values argument is a model file. When refused.qv stands as the model
    // file, the plain reason is given, unless the values argument is a model file; then the order
    // of the arguments is blamed. In the line with a carriage return inside, the CR neither ends
    // the line nor splits a field, so the four fields are 1, 2\r3, 4 and 5. Control characters
    // appear escaped in the message.
    const Case cases[] = {
        {"one line too few", ok, lines(1)},
        {"one line too many", ok + ok + ok, lines(3)},
        {"a blank line with a record after it", ok + "\r\n" + ok,
         refused.string() +
             ": line 2 is blank, with records after it; only the lines after the "
             "last record may be blank." +
             nothing},
        {"lines that end with CR alone", "1 2 3 4\r5 6 7 8\r",
         refused.string() +
             ": its lines end with CR alone, which ends no line here; save it "
             "with LF or CR LF line ends." +
             nothing},
        {"a long file whose lines end with CR alone",
         [] {
             // 2000 lines of 8 bytes make 16000 bytes without a single LF, far beyond the 4096
             // bytes a line may have. The reason must still be the CR line ends and not an
             // overlong line.
             std::string text;
             for (int i = 0; i < 2000; ++i)
                 text += "1 2 3 4\r";
             return text;
         }(),
         refused.string() +
             ": its lines end with CR alone, which ends no line here; save it "
             "with LF or CR LF line ends." +
             nothing},
        {"letters", "1 abc 3 4\r\n" + ok, notANumber("line 1, field 2 (Back1)", "\"abc\"")},
        {"a comma", ok + "1 2 3 1,5\r\n", notANumber("line 2, field 4 (Back2)", "\"1,5\"")},
        {"an exponent", "1e3 2 3 4\n" + ok, notANumber("line 1, field 1 (Forward1)", "\"1e3\"")},
        {"a hexadecimal number", "1 2 &H10 4\n" + ok,
         notANumber("line 1, field 3 (Forward2)", "\"&H10\"")},
        {"a point alone", ok + ". 2 3 4\n", notANumber("line 2, field 1 (Forward1)", "\".\"")},
        {"two signs", ok + "1 --2 3 4\n", notANumber("line 2, field 2 (Back1)", "\"--2\"")},
        {"a carriage return inside a line", "1 2\r3 4 5\r\n" + ok,
         notANumber("line 1, field 2 (Back1)", "\"2\\r3\"")},
        {"a control character", "1 2 3 \x1b[1m\r\n" + ok,
         notANumber("line 1, field 4 (Back2)", "\"\\x1b[1m\"")},
        {"three fields", ok + "1 2 3\r\n", fields(2, 3)},
        {"five fields", "1 2 3 4 5\r\n" + ok, fields(1, 5)},
        {"an empty line", "\r\n" + ok,
         refused.string() +
             ": line 1 is blank, with records after it; only the lines after the "
             "last record may be blank." +
             nothing},
        {"beyond 32 bits", ok + "1 2 109093 4\r\n",
         outOfRange("line 2, field 3 (Forward2)", "\"109093\"")},
        // -109093 is what the least value shows, and so keeps it: only the field of a value
        // that shows another text goes through the store rule.
        {"below 32 bits where the value shows another text",
         "-109093 2 3 4\r\n100 -109093 -4 109092\r\n",
         outOfRange("line 1, field 1 (Forward1)", "\"-109093\"")},
        {"a spreadsheet's commas", "1,2,3,4\r\n" + ok, qvHint("commas")},
        {"a spreadsheet's semicolons", "1;2;3,5;4\r\n" + ok, qvHint("semicolons")},
        {"a model file that is not one", ok + ok,
         refused.string() + ": This is not a Track .3do file!", refused},
        {"a track header file for the model file", ok + ok,
         header.string() + ": This is a track header file (.trk); give the model file (.3do).",
         header},
        {"a track header file for the values file", ok + ok,
         header.string() +
             ": This is a track header file (.trk); give the values file (.qv or "
             ".csv)." +
             nothing,
         oval, header},
        {"the model file for the values file", ok + ok,
         oval.string() + ": This is a model file (.3do); give the values file (.qv or .csv)." +
             nothing,
         oval, oval},
        {"the arguments swapped", ok + ok,
         refused.string() + ": This is not a model file, but \"" + oval.string() +
             "\" is: the arguments are in the wrong order. Give the model file first: tarvel-qv "
             "import MODEL.3do VALUES [--dry-run] [-q]." +
             nothing,
         refused, oval},
        {"a missing model file", ok + ok,
         cannotRead(folder.path("gone.3do"), "No such file or directory."),
         folder.path("gone.3do")},
        {"a missing model file and a model file for values", ok + ok,
         cannotRead(folder.path("gone.3do"), "No such file or directory."), folder.path("gone.3do"),
         oval},
        {"a missing values file", ok + ok,
         cannotRead(folder.path("gone.qv"), "No such file or directory.") + nothing, oval,
         folder.path("gone.qv")},
        {"a folder for values", ok + ok,
         folder.path().string() + ": \"" + folder.path().string() + "\" is a folder, not a file." +
             nothing,
         oval, folder.path()},
        {"a line longer than any record line", ok + std::string(5000, '1') + "\r\n",
         refused.string() +
             ": line 2 is longer than 4096 bytes, longer than any line of values "
             "can be." +
             nothing},
    };
    for (const auto& [name, qv, reason, model, valuesFile] : cases) {
        folder.write("refused.qv", bytesOf(qv));
        // Both a dry run and a real import must refuse, in the same words. The bare -- ends the
        // options and otherwise leaves the command a plain import.
        for (const char* last : {"--dry-run", "--"}) {
            const auto run = runTool({"import", model.empty() ? oval : model,
                                      valuesFile.empty() ? refused : valuesFile, last});
            EXPECT_EQ(run.status, 1) << name;
            EXPECT_EQ(run.out, "") << name;
            EXPECT_EQ(run.err, "tarvel-qv: " + reason + "\n") << name;
        }
        // Some cases pass header or refused as the model file, so these are compared too: a
        // refused import must not touch whichever file it was given.
        EXPECT_EQ(readFile(oval), ovalBytes) << name;
        EXPECT_EQ(readFile(header), test::trackHeaderFile(metre)) << name;
        EXPECT_EQ(readFile(refused), bytesOf(qv)) << name;
    }
}

// Every separator and decimal mark a spreadsheet writes, and its other habits: a byte order mark,
// quotes around the header's names, blanks around fields, no line end at the end.
std::string asSpreadsheetWrites(std::string csv, char separator, char point)
{
    // One pass with else if changes a character at most once. For ';' and ',' the text 1,0,5.2
    // becomes 1;0;5,2; replacing points first and commas afterwards would turn the new decimal
    // comma into a separator as well.
    for (auto& c : csv) {
        if (c == ',')
            c = separator;
        else if (c == '.')
            c = point;
    }
    return csv;
}

TEST_F(ImportCommandTest, TheRoundTripThroughCsvChangesNoByteWhicheverSeparatorTheSpreadsheetUses)
{
    std::mt19937 random(5);
    std::uniform_int_distribution<std::int32_t> anyValue(least, greatest);
    // These 8 values and the 20000 below make 5002 records. The even steps run from -300000 to
    // 439926 units, about -15 m to 22 m, and metre / 2 is 9842, just under half a metre.
    std::vector<std::int32_t> values{least, greatest, -1, 0, 1, metre - 1, -metre, metre / 2};
    for (int i = 0; i < 20000; ++i)
        values.push_back(i % 2 ? anyValue(random) : i * 37 - 300000);
    const auto bytes = test::modelFile(values);
    const auto track = folder.write("ring.3do", bytes);
    ASSERT_EQ(runTool({"export", "--csv", track}).status, 0);
    const auto csv = textOf(readFile(folder.path("ring.csv")));
    ASSERT_TRUE(csv.starts_with("Record,Start,Forward1,Back1,Forward2,Back2\r\n1,0,"));

    // The last form cuts off the header line at its LF and, with the length size - find - 3, also
    // the two bytes of the closing CR LF. Its new header ends with LF alone while the records keep
    // CR LF, and BACK2 is in capitals, so neither mixed line ends nor letter case may matter.
    const std::pair<std::string, std::string> forms[] = {
        {"ring.csv", csv},
        {"semicolons.csv", asSpreadsheetWrites(csv, ';', ',')},
        {"points.csv", asSpreadsheetWrites(csv, ';', '.')},
        // Read as CSV by its header, whatever its name.
        {"header.txt", "\xEF\xBB\xBF\"Record\",\"Start\", Forward1 ,Back1,Forward2,BACK2\n" +
                           csv.substr(csv.find('\n') + 1, csv.size() - csv.find('\n') - 3)},
    };
    for (const auto& [name, text] : forms) {
        const auto file = folder.write(name, bytesOf(text));
        const auto dryRun = runTool({"import", track, file, "--dry-run"});
        EXPECT_EQ(dryRun.out, "No value would change. Nothing was written.\n") << name;
        const auto run = runTool({"import", track, file});
        EXPECT_EQ(run.status, 0) << name << run.err;
        EXPECT_EQ(readFile(track), bytes) << name;
    }
}

// A field here keeps the stored value when it equals that value rounded to the field's own number
// of decimals: 40.0158 gives 40.0 with one and 40.02 with two, and 40.8636 gives 40.9. 12.71 is
// not 12.70, so it is stored: 12.71 * 19685 = 250196.35, which becomes 250196.
TEST_F(ImportCommandTest, ASpreadsheetsNumberFormatMovesNoValueAndTheDryRunListsExactlyTheOthers)
{
    // 40.0158 m and 40.8636 m, shown as 40; 12.7 m shown as 12.
    const auto bytes = test::modelFile({787711, 804400, 250000, 5 * metre});
    const auto track = folder.write("track.3do", bytes);
    // Forward1, Back1, Forward2, Back2: 40.0158, 250000 (12.7 m), 40.8636, 5 m.
    const auto oneDecimal = folder.write("one.qv", bytesOf("40.0 12.7 40.9 5.0\r\n"));
    const auto dryRun = runTool({"import", track, oneDecimal, "--dry-run"});
    EXPECT_EQ(dryRun.out, "No value would change. Nothing was written.\n");
    EXPECT_EQ(runTool({"import", track, oneDecimal}).status, 0);
    EXPECT_EQ(readFile(track), bytes);

    // The Start field is empty and is accepted so. Semicolons separate the fields, which leaves
    // the comma free as the decimal mark.
    const auto edited =
        folder.write("edited.csv", bytesOf("Record;Start;Forward1;Back1;Forward2;Back2\r\n"
                                           "1;;40,02;12,71;40,9;5\r\n"));
    const auto listed = runTool({"import", track, edited, "--dry-run"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out,
              "  Record  Column      Old metres   New metres    Old units    New units\n"
              "       1  Back1           12.700       12.710       250000       250196\n"
              "1 value in 1 record would change. Nothing was written.\n");
    EXPECT_EQ(runTool({"import", track, edited}).status, 0);
    EXPECT_EQ(readFile(track), test::modelFile({787711, 804400, 250196, 5 * metre}));
}

TEST_F(ImportCommandTest, ACsvLineMustHoldItsRecordAndSixFields)
{
    const auto header = std::string(csvHeaderLine);
    const auto refused = folder.path("refused.csv");
    struct Case
    {
        std::string csv;
        std::string reason;
    };
    const Case cases[] = {
        {header + "1,0,1,2,3,4\r\n3,0,1,2,3,4\r\n",
         "line 3, field 1 (Record): \"3\" is not this line's record, 2; the lines hold the records "
         "in order, one each."},
        {header + "1,0,1,2,3\r\n2,0,1,2,3,4\r\n",
         "line 2 holds 5 fields; a CSV line holds six: Record, Start, Forward1, Back1, Forward2, "
         "Back2."},
        {header + "1,0,1,2,3,4\r\n2,0,1,2.5,3,4,5\r\n",
         "line 3 holds 7 fields; a CSV line holds six: Record, Start, Forward1, Back1, Forward2, "
         "Back2."},
        {header + "1,0,1,2,3,4\r\n2,0,1,2,3,4,5\r\n"
                  "3,0,1,2,3,4\r\n",
         "line 3 holds 7 fields; a CSV line holds six: Record, Start, Forward1, Back1, Forward2, "
         "Back2."},
        // With commas as separators, a decimal comma cannot be.
        {header + "1,0,1,2,3,4\r\n2,0,1,2,3,x\r\n",
         "line 3, field 6 (Back2): \"x\" is not a decimal number."},
        {header + "1,0,1,2,3,4\r\n", "it holds 1 record line, but the QV block of \"" +
                                         oval.string() + "\" holds 2 records, one line each."},
    };
    for (const auto& [csv, reason] : cases) {
        folder.write("refused.csv", bytesOf(csv));
        const auto run = runTool({"import", oval, refused});
        EXPECT_EQ(run.status, 1) << reason;
        EXPECT_EQ(run.err,
                  "tarvel-qv: " + refused.string() + ": " + reason + " Nothing was written.\n");
        EXPECT_EQ(readFile(oval), ovalBytes);
    }
}

TEST_F(ImportCommandTest, AHugeValuesFileIsRefusedAtItsFirstOverlongLineWithoutReadingItAll)
{
    const auto huge = folder.writeSparse("huge.qv", std::int64_t{1} << 36, {});
    const auto run = runTool({"import", oval, huge});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tarvel-qv: " + huge.string() +
                           ": line 1 is longer than 4096 bytes, longer than any line of values can "
                           "be. Nothing was written.\n");
    EXPECT_EQ(readFile(oval), ovalBytes);
}

TEST_F(ImportCommandTest, MemoryThatRunsOutIsAMessageAndExitOneWithTheFileUnchanged)
{
    if (!test::failedAllocationsThrow)
        GTEST_SKIP() << "a failed allocation ends a process under AddressSanitizer";
    // 800000 zeros, each shown as 0, meet lines of 1 2 3 4, so every value of the block would
    // change.
    const auto bytes = test::modelFile(std::vector<std::int32_t>(4 * 200000, 0));
    const auto track = folder.write("large.3do", bytes);
    std::string every;
    for (int record = 0; record < 200000; ++record)
        every += "1 2 3 4\n";
    const auto values = folder.write("every.qv", bytesOf(every));
    // The limit lives inside the lambda, which is called at once. It ends when the lambda returns,
    // so the checks and readFile below are not held to it.
    const auto run = [&] {
        const test::AddressSpaceLimit limit(4 << 20);
        return runTool({"import", track, values});
    }();
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("memory"), std::string::npos) << run.err;
    EXPECT_EQ(readFile(track), bytes);
}

TEST_F(ImportCommandTest, AModelFileThatCannotBeWrittenIsNamedAndKeepsItsBytes)
{
    const auto run = [&] {
        const test::FileSizeLimit limit(16);
        return runTool({"import", oval, values});
    }();
    EXPECT_EQ(run.status, 1);
    // The journal of the old values, written first, is what the limit stops.
    EXPECT_EQ(run.err, "tarvel-qv: " + oval.string() + ": Cannot write \"" + oval.string() +
                           ".tarvel-journal\": File too large. Nothing was written.\n");
    // The journal comes before the first write to the model file, so a failure at this point
    // leaves nothing to undo. In the reverse order a model file could be left half written without
    // a record of its old values.
    EXPECT_EQ(readFile(oval), ovalBytes);
}

} // namespace
} // namespace tarvel
