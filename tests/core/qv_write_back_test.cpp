#include "core/qv_write_back.h"
#include "support/byte_image.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

namespace fs = std::filesystem;
using test::ByteImage;
using Row = std::array<std::string, 6>;

// The grid as the tests fill it: the header row, then one row of value texts per record.
class TextGrid
{
public:
    explicit TextGrid(std::vector<std::array<std::string, 4>> values)
    {
        m_rows.push_back({"Rec#", "Start", "Forward1", "Back1", "Forward2", "Back2"});
        for (const auto& [forward1, back1, forward2, back2] : values)
            m_rows.push_back({"", "", forward1, back1, forward2, back2});
    }

    GridCellText reader() const
    {
        return [this](int row, int column) -> std::string_view {
            return m_rows.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column));
        };
    }

private:
    std::vector<Row> m_rows;
};

// A model file whose model data holds every byte value but 16, so that a stray write shows.
std::vector<std::byte> modelFile(std::initializer_list<std::int32_t> values)
{
    ByteImage image;
    image.text("4OD3").int32(-7);
    for (int i = 0; i < 256; ++i)
        if (i != 16)
            image.fill(1, std::byte(i));
    while (image.bytes().size() % 4 != 0)
        image.fill(1);
    return image.qvBlock(values);
}

constexpr QvBlockPlace placeOfTwoRecords{8 + 256, 8};

class QvWriteBackTest : public testing::Test
{
protected:
    test::TempFolder folder;
    const fs::path oval = folder.write("oval.3do", modelFile({1, 2, 3, 4, 5, 6, 7, 8}));
    const LoadedQvBlock loaded{oval, placeOfTwoRecords};
    const TextGrid grid{{{"5", "-1", "12.5", "abc"}, {"", " 1 2", "0", "-109092.3875"}}};
    // File order Forward1, Forward2, Back1, Back2; grid order Forward1, Back1, Forward2, Back2.
    const std::vector<std::byte> writtenImage = modelFile({5 * 19685, 246062, -19685, 0, //
                                                           0, 0, 12 * 19685, -2147483647 - 1});
};

TEST_F(QvWriteBackTest, WritesEveryValueInFileOrderAndNothingElse)
{
    const auto outcome = writeBackQvValues(oval, loaded, grid.reader());
    ASSERT_TRUE(outcome) << outcome.failure().message;
    EXPECT_EQ(test::readFile(oval), writtenImage);
}

TEST_F(QvWriteBackTest, WritesTheLoadedFileByAnyOfItsNames)
{
    fs::create_directory(folder.path("sub"));
    const fs::path names[] = {folder.path("sub") / ".." / "oval.3do", folder.path("link.3do")};
    fs::create_hard_link(oval, names[1]);
    for (const auto& name : names) {
        folder.write("oval.3do", modelFile({1, 2, 3, 4, 5, 6, 7, 8}));
        ASSERT_TRUE(writeBackQvValues(name, loaded, grid.reader())) << name;
        EXPECT_EQ(test::readFile(oval), writtenImage) << name;
    }
}

TEST_F(QvWriteBackTest, ABlockWithoutValuesWritesNothing)
{
    const auto empty = folder.write("empty.3do", modelFile({}));
    const auto before = test::readFile(empty);
    EXPECT_TRUE(writeBackQvValues(empty, {empty, {8 + 256, 0}}, TextGrid({}).reader()));
    EXPECT_EQ(test::readFile(empty), before);
}

std::vector<std::byte> withByte(std::vector<std::byte> bytes, std::int64_t offset, int value)
{
    bytes[static_cast<std::size_t>(offset)] = std::byte(value);
    return bytes;
}

std::vector<std::byte> shortened(std::vector<std::byte> bytes)
{
    bytes.pop_back();
    return bytes;
}

// Writes `target` as other.3do, tries to write back into it, and expects `failure` with the
// file unchanged.
class QvWriteBackRefusalTest : public QvWriteBackTest
{
protected:
    void expectRefusal(const std::string& name, const std::vector<std::byte>& target,
                       const LoadedQvBlock& load, const TextGrid& cells, const Failure& failure)
    {
        folder.write("other.3do", target);
        const auto written = writeBackQvValues(other, load, cells.reader());
        ASSERT_FALSE(written) << name;
        EXPECT_EQ(written.failure(), failure) << name;
        EXPECT_EQ(test::readFile(other), target) << name;
    }

    const fs::path other = folder.path("other.3do");
    const std::string loadAgain = " Read its QV values again before writing them.";
};

TEST_F(QvWriteBackRefusalTest, RefusesAFileThatIsNotTheLoadedModelFile)
{
    const Failure notAModel{"Invalid File Format", "This is not a Track .3do file!"};
    const std::pair<std::string, std::vector<std::byte>> cases[] = {
        {"lower-case tag", withByte(modelFile({1, 2, 3, 4, 5, 6, 7, 8}), 1, 'o')},
        {"3 bytes", ByteImage().text("4OD")},
        {"empty", {}},
        {"track header", test::trackHeaderFile(19685)},
    };
    for (const auto& [name, target] : cases)
        expectRefusal(name, target, loaded, grid, notAModel);

    expectRefusal(
        "another model file of the same layout", modelFile({1, 2, 3, 4, 5, 6, 7, 8}), loaded, grid,
        {"Write Refused",
         '"' + other.string() + "\" is not the file whose QV values were read." + loadAgain});
}

TEST_F(QvWriteBackRefusalTest, RefusesTheLoadedFileWhenItsBlockIsNoLongerWhereItWasRead)
{
    const auto before = modelFile({1, 2, 3, 4, 5, 6, 7, 8});
    const std::pair<std::string, std::vector<std::byte>> cases[] = {
        {"moved", ByteImage().text("4OD3").int32(0).fill(268).qvBlock({1, 2, 3, 4, 5, 6, 7, 8})},
        {"another count", modelFile({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})},
        {"tag changed", withByte(before, placeOfTwoRecords.tagOffset, 17)},
        {"count changed", withByte(before, placeOfTwoRecords.tagOffset + 4, 4)},
        {"shortened", shortened(before)},
    };
    for (const auto& [name, target] : cases)
        expectRefusal(name, target, {other, placeOfTwoRecords}, grid,
                      {"Write Refused", "The QV block of \"" + other.string() +
                                            "\" is no longer where it was read." + loadAgain});
}

TEST_F(QvWriteBackRefusalTest, RefusesACellBeyondTheRangeOfAQvValue)
{
    const std::pair<TextGrid, std::string> cases[] = {
        {TextGrid({{"1", "2", "3", "4"}, {"1", "200000", "3", "4"}}),
         "Record 2, Back1: \"200000\""},
        {TextGrid({{"1", "2", "3", "4"}, {"1", "2", "3", "-109093"}}),
         "Record 2, Back2: \"-109093\""},
        {TextGrid({{"1e9", "2", "3", "4"}, {"1", "2", "3", "4"}}), "Record 1, Forward1: \"1e9\""},
        // Forward2 comes before Back1 in the file, and is tested first.
        {TextGrid({{"1", "200000", "&HFFFFFF", "4"}, {"1", "2", "3", "4"}}),
         "Record 1, Forward2: \"&HFFFFFF\""},
    };
    for (const auto& [cells, named] : cases)
        expectRefusal(named, modelFile({1, 2, 3, 4, 5, 6, 7, 8}), {other, placeOfTwoRecords}, cells,
                      {"Value Out of Range",
                       named + " is out of the range of a QV value. Nothing was written."});
}

TEST_F(QvWriteBackTest, RefusesAFileWhenTheLoadedOneIsGone)
{
    const auto other = folder.write("other.3do", modelFile({1, 2, 3, 4, 5, 6, 7, 8}));
    fs::remove(oval);
    const auto written = writeBackQvValues(other, loaded, grid.reader());
    ASSERT_FALSE(written);
    EXPECT_EQ(written.failure().title, "Write Refused");
    EXPECT_EQ(test::readFile(other), modelFile({1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(QvWriteBackTest, AFileThatCannotBeOpenedForWritingIsNamedWithTheSystemsReason)
{
    const std::pair<fs::path, std::string> cases[] = {
        {folder.path("gone.3do"), "No such file or directory."},
        {folder.path(), "Is a directory."},
        {oval / "x.3do", "Not a directory."},
    };
    for (const auto& [path, reason] : cases) {
        const auto written = writeBackQvValues(path, loaded, grid.reader());
        ASSERT_FALSE(written) << path;
        EXPECT_EQ(written.failure(),
                  (Failure{"File Error", "Cannot write \"" + path.string() + "\": " + reason}));
    }
    EXPECT_FALSE(fs::exists(folder.path("gone.3do")));
    EXPECT_EQ(test::readFile(oval), modelFile({1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(QvWriteBackTest, AWriteTheSystemRefusesIsReported)
{
    Outcome<Done> written = Done{};
    {
        const test::FileSizeLimit limit(static_cast<rlim_t>(placeOfTwoRecords.valuesOffset()));
        written = writeBackQvValues(oval, loaded, grid.reader());
    }
    ASSERT_FALSE(written);
    EXPECT_EQ(written.failure(),
              (Failure{"File Error", "Cannot write \"" + oval.string() + "\": File too large."}));
    EXPECT_EQ(test::readFile(oval), modelFile({1, 2, 3, 4, 5, 6, 7, 8}));
}

} // namespace
} // namespace tarvel
