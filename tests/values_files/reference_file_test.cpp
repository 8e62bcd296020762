// A reference read from each kind of file: a model file exactly, a values file as an import
// would store it over our values, with as many records as the file holds, and the file itself
// never touched.

#include "core/failures.h"
#include "core/qv_block.h"
#include "core/store_rule.h"
#include "support/byte_image.h"
#include "support/metre.h"
#include "support/non_regular_files.h"
#include "support/temp_folder.h"
#include "values_files/reference_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tarvel {
namespace {

namespace fs = std::filesystem;
using test::bytesOf;
using test::metre;
using test::readFile;
using testing::HasSubstr;

// The text must be one that the store rule accepts, as the result is dereferenced without a check.
std::int32_t stored(std::string_view text)
{
    return *storedFileUnits(text);
}

// The two helpers wrap the same call and differ in which outcome they expect. Both compare the
// file's bytes before and after, so each test that uses them also checks that reading left the
// file alone.
class ReferenceFileTest : public testing::Test
{
protected:
    test::TempFolder folder;

    // The reference's values, checking that reading it left the file as it was.
    std::vector<std::int32_t> referenceOf(const fs::path& file, std::span<const std::int32_t> ours)
    {
        const auto before = readFile(file);
        auto read = readReferenceFile(file, ours);
        EXPECT_EQ(readFile(file), before) << file;
        // The result holds either a refusal text or the values. An unexpected refusal is recorded
        // as a failure, and the empty list returned lets the test go on to its own comparison.
        if (const auto* reason = std::get_if<std::string>(&read)) {
            ADD_FAILURE() << file << ": " << *reason;
            return {};
        }
        const auto& values = std::get<QvValues>(read);
        return {values.begin(), values.end()};
    }

    std::string refusalOf(const fs::path& file, std::span<const std::int32_t> ours)
    {
        // The file must exist, since its bytes are read before the call under test.
        const auto before = readFile(file);
        auto read = readReferenceFile(file, ours);
        EXPECT_EQ(readFile(file), before) << file;
        if (std::holds_alternative<QvValues>(read)) {
            ADD_FAILURE() << file << " was read as a reference";
            return {};
        }
        return std::get<std::string>(read);
    }
};

TEST_F(ReferenceFileTest, AModelFileGivesItsBlockExactlyWhateverOurValuesAre)
{
    // The extremes of the 32-bit range and the lone units -1 and 7 would not survive any rounding
    // or conversion through metres, so equality shows that the block is taken over exactly.
    const std::vector<std::int32_t> theirs{787711,    -1, 5 * metre, INT32_MIN, INT32_MAX, 0,
                                           3 * metre, 7,  1,         2,         3,         4};
    const auto file = folder.write("good.3do", test::modelFile(theirs));
    // These have one record against the file's three and share none of its first values, so any
    // influence on the result would show.
    const std::vector<std::int32_t> ours{1, 2, 3, 4};
    EXPECT_EQ(referenceOf(file, ours), theirs);
    EXPECT_EQ(referenceOf(file, {}), theirs);
}

TEST_F(ReferenceFileTest, AModelFileReferenceHoldsLittleMoreThanItsValues)
{
    // The last piece the scan reads reaches far into the model data before a small block.
    std::vector<std::int32_t> theirs(4 * 2048);
    // The values run from -3000 to 5191 without repeating, so a block read from a shifted position
    // could not compare equal.
    for (std::size_t i = 0; i < theirs.size(); ++i)
        theirs[i] = static_cast<std::int32_t>(i) - 3000;
    const auto file = folder.write("far.3do", test::modelFile(theirs, 4 << 20));
    auto read = readReferenceFile(file, {});
    ASSERT_TRUE(std::holds_alternative<QvValues>(read));
    auto& values = std::get<QvValues>(read);
    EXPECT_TRUE(std::ranges::equal(values, theirs));
    // With 8192 values the limit is 9216, an eighth more. A reference that kept the whole last
    // piece in memory would exceed it.
    EXPECT_LE(values.memory().size(), theirs.size() + theirs.size() / 8);
}

TEST_F(ReferenceFileTest, AQvFileKeepsOurValueWhereAFieldStandsForItAndStoresTheRest)
{
    // In file order: Forward1 40.93 m, Forward2 0, Back1 -1 unit, Back2 5 m; then a record
    // the file does not reach.
    const std::vector<std::int32_t> ours{805707, 0, -1, 5 * metre, 1, 2, 3, 4};
    // Exported, the first record is "40 -1 0 5": every field but Back2 stands for our value.
    const auto file = folder.write("short.qv", bytesOf("40 -1 0 6\n"));
    // 805707 units are 40.93 m, which export as 40, so the field 40 keeps them instead of becoming
    // 40 whole metres. Likewise -1 keeps the single unit. Only 6 differs from the exported 5 and
    // is stored. The result has one record, as the file has, and is not filled up from ours.
    EXPECT_EQ(referenceOf(file, ours), (std::vector<std::int32_t>{805707, 0, -1, 6 * metre}));
}

TEST_F(ReferenceFileTest, RecordsBeyondOursAreStoredByTheStoreRuleAlone)
{
    const std::vector<std::int32_t> ours{805707, 0, -1, 5 * metre};
    // The same texts give different values in the two records. In the first, "40.0" keeps 805707
    // and "-1" keeps one unit; in the second there is no value of ours to keep, so they become 40
    // metres and minus one metre.
    const auto file = folder.write("long.qv", bytesOf("40.0 -1 0 5\n40 1.5 0 -1\n"));
    EXPECT_EQ(referenceOf(file, ours),
              (std::vector<std::int32_t>{805707, 0, -1, 5 * metre, 40 * metre, 0, stored("1.5"),
                                         -metre}));
}

TEST_F(ReferenceFileTest, ACsvFileKeepsByItsOwnDecimals)
{
    // Forward1 and Back1 44.07498 m, Forward2 -0.500025 m, Back2 3 m, in file order.
    const std::vector<std::int32_t> ours{867616, -9843, 867616, 3 * metre};
    const auto file =
        folder.write("sheet.csv", bytesOf("Record,Start,Forward1,Back1,Forward2,Back2\r\n"
                                          "1,0,44.07,44.09,-0.5,3\r\n"
                                          "2,10,1,2,3,4\r\n"));
    // The file's columns run Forward1, Back1, Forward2, Back2, so the last two expectations of the
    // second record are swapped against the text 1, 2, 3, 4. In the first record 44.07 keeps
    // 867616 in Forward1, while 44.09 in Back1 does not stand for the same number and is stored.
    EXPECT_EQ(referenceOf(file, ours),
              (std::vector<std::int32_t>{867616, -9843, stored("44.09"), 3 * metre, metre,
                                         3 * metre, 2 * metre, 4 * metre}));
    // Each kept value differs from what the store rule alone makes of its field.
    EXPECT_NE(stored("44.07"), 867616);
    // Half a metre is 9842.5 units, and the store rule does not settle on 9843. Without this check
    // the kept value could not be told from a newly stored one.
    EXPECT_NE(stored("-0.5"), -9843);
}

TEST_F(ReferenceFileTest, AnEmptyValuesFileIsAReferenceOfNoRecords)
{
    const auto file = folder.write("empty.qv", bytesOf(""));
    // No lines means no records, which is a valid reference and not a refusal, even though ours
    // has a record.
    EXPECT_EQ(referenceOf(file, std::vector<std::int32_t>{1, 2, 3, 4}),
              std::vector<std::int32_t>{});
}

TEST_F(ReferenceFileTest, RefusalsNameTheLineAndFieldAtFault)
{
    const struct
    {
        const char* name;
        const char* text;
        const char* reason;
    } cases[] = {
        {"word.qv", "40 -1 0 5\n40 x 0 5\n", "line 2, field 2 (Back1): \"x\" is not a decimal"},
        {"range.qv", "99999999 0 0 0\n", "line 1, field 1 (Forward1): \"99999999\" is out of"},
        {"beyond.qv", "40 -1 0 5\n1 2 3 99999999\n", "line 2, field 4 (Back2)"},
        {"three.qv", "1 2 3\n", "line 1 holds 3 fields"},
        {"blank.qv", "1 2 3 4\n\n1 2 3 4\n", "line 2 is blank"},
        {"order.csv", "Record,Start,Forward1,Back1,Forward2,Back2\n2,0,1,2,3,4\n",
         "line 2, field 1 (Record)"},
        {"cr.qv", "1 2 3 4\r1 2 3 4\r", "its lines end with CR alone"},
    };
    const std::vector<std::int32_t> ours{805707, 0, -1, 5 * metre};
    for (const auto& c : cases)
        EXPECT_THAT(refusalOf(folder.write(c.name, bytesOf(c.text)), ours), HasSubstr(c.reason))
            << c.name;
}

TEST_F(ReferenceFileTest, AModelFileIsRefusedAsTheLoadRefusesIt)
{
    const auto file = folder.write("broken.3do", test::ByteImage().text("4OD3").int32(7).fill(40));
    // The expected text comes from the load itself, so the two messages cannot drift apart. The
    // assertion below makes sure the file really is one that the load refuses.
    const auto load = readQvBlock(file);
    ASSERT_FALSE(load);
    EXPECT_EQ(refusalOf(file, {}), load.failure().message);
}

TEST_F(ReferenceFileTest, ATrackHeaderOrAMissingFileIsNamedForWhatItIs)
{
    const auto header = folder.write("oval.trk", test::trackHeaderFile(400 * metre));
    EXPECT_EQ(refusalOf(header, {}), "This is a track header file (.trk); give a model file "
                                     "(.3do) or a values file (.qv or .csv).");
    const auto missing = folder.path("gone.qv");
    // Called directly, because the helper for refusals would first read the file, and there is
    // none. The last check shows that the failed read did not create it.
    auto read = readReferenceFile(missing, {});
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_THAT(std::get<std::string>(read), HasSubstr("Cannot read"));
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(ReferenceFileTest, AFileNamedDashIsReadAsAFileNotAsStandardInput)
{
    folder.write("-", bytesOf("40 -1 0 6\n"));
    const auto workingFolder = fs::current_path();
    // The working folder belongs to the whole process. It is put back before the first assertion,
    // because a failed ASSERT leaves the test at once and later tests would run in the wrong
    // folder.
    fs::current_path(folder.path());
    auto read = readReferenceFile("-", std::vector<std::int32_t>{805707, 0, -1, 5 * metre});
    fs::current_path(workingFolder);
    ASSERT_TRUE(std::holds_alternative<QvValues>(read)) << std::get<std::string>(read);
    EXPECT_EQ(std::get<QvValues>(read), (QvValues{805707, 0, -1, 6 * metre}));
}

TEST_F(ReferenceFileTest, OnlyARegularFileIsRead)
{
    // Opening some non-regular files, such as a named pipe without a writer, can wait forever, so
    // the watchdog is in place before the first of them is read.
    const test::Watchdog watchdog(20);
    for (const auto& [kind, path] : test::makeNonRegularFiles(folder.path())) {
        // The type is taken without following links, so a link that had been replaced by its
        // target would show in the comparison at the end.
        const auto type = fs::symlink_status(path).type();
        auto read = readReferenceFile(path, {});
        ASSERT_TRUE(std::holds_alternative<std::string>(read)) << kind;
        EXPECT_EQ(std::get<std::string>(read),
                  '"' + path.string() + "\" is " + kind + ", not a file.");
        EXPECT_EQ(fs::symlink_status(path).type(), type) << kind;
    }
}

} // namespace
} // namespace tarvel
