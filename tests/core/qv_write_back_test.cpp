/*
 * Checks that edited QV values go back into the model file they were read from, in place and
 * without touching other bytes. A load yields a block and, from it, a document; identityOf records
 * which file that was, and writeBackQvValues needs both to decide whether the target may be
 * written. The refusal tests change the target, its identity or the cells and then compare the
 * file's bytes as well as the failure. Others limit the file size or fill a small file system to
 * make the system refuse the write.
 */
#include "core/qv_document.h"
#include "core/qv_write_back.h"
#include "support/byte_image.h"
#include "support/file_size_limit.h"
#include "support/qv_documents.h"
#include "support/small_file_system.h"
#include "support/temp_folder.h"
#include "../support/metre.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace tarvel {
namespace {

namespace fs = std::filesystem;
using test::ByteImage;
using test::identityOf;
using test::ValueRows;

// A model file whose model data holds every byte value but 16, so that a stray write shows.
std::vector<std::byte> modelFile(std::initializer_list<std::int32_t> values)
{
    // The value 16 is left out of the data because the block's own tag is the number 16.
    ByteImage image;
    image.text("4OD3").int32(-7);
    for (int i = 0; i < 256; ++i)
        if (i != 16)
            image.fill(1, std::byte(i));
    // The 4 bytes of text, the 4 of the number and the 255 data bytes make 263, so one more byte
    // brings the block to offset 264. placeOfTwoRecords relies on this sum.
    while (image.bytes().size() % 4 != 0)
        image.fill(1);
    return image.qvBlock(values);
}

// The tag lies at 264 and the block has 8 values, four to a record. Tag and count take 4 bytes
// each, so the values start at 272. This holds for files from modelFile with two records.
constexpr QvBlockPlace placeOfTwoRecords{8 + 256, 8};
using test::metre;

// The document of a load of `file`, its value cells given the texts of `rows`.
QvDocument loadedDocument(const fs::path& file, const ValueRows& rows = {})
{
    auto block = readQvBlock(file);
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns a document.
    EXPECT_TRUE(block) << block.failure().message;
    QvDocument document(std::move(block).value(), 0);
    test::editValueCells(document, rows);
    return document;
}

// Gives each test a fresh file of two records, a document already edited, and the identity of the
// file as loaded. Members are initialised in the order they are declared, so the folder must come
// first, then the file, then what is read from it.
class QvWriteBackTest : public testing::Test
{
protected:
    test::TempFolder folder;
    const fs::path oval = folder.write("oval.3do", modelFile({1, 2, 3, 4, 5, 6, 7, 8}));
    // Every value shows as 0. Where a cell still holds "0", its value goes back as it was read.
    const ValueRows edits{{"5", "-1", "12.5", "abc"}, {"", " 1 2", "0", "-109092.3875"}};
    // Traced by cell: "abc" and the empty text are stored as 0, and " 1 2" is read as 12. "12.5"
    // becomes 246062, "-109092.3875" just reaches the lowest 32-bit value, and the "0" in Forward2
    // of record 2 keeps the 6 that was read.
    const QvDocument document = loadedDocument(oval, edits);
    const FileIdentity loaded = identityOf(oval);
    // File order Forward1, Forward2, Back1, Back2; grid order Forward1, Back1, Forward2, Back2.
    const std::vector<std::int32_t> written{5 * metre, 246062, -metre,     0, //
                                            0,         6,      12 * metre, -2147483647 - 1};
};

TEST_F(QvWriteBackTest, WritesEveryValueInFileOrderAndNothingElse)
{
    const auto outcome = writeBackQvValues(oval, loaded, document);
    ASSERT_TRUE(outcome) << outcome.failure().message;
    EXPECT_EQ(outcome.value(), written);
    // Comparing the whole file also shows that the head, the model data, the tag and the count are
    // unchanged.
    EXPECT_EQ(test::readFile(oval), modelFile({5 * metre, 246062, -metre, 0, //
                                               0, 6, 12 * metre, -2147483647 - 1}));
}

TEST_F(QvWriteBackTest, UneditedValuesGoBackByteForByte)
{
    // 12.7 m, -0.5 m, a file unit below 3 m, and the two ends of the 32-bit range.
    const std::initializer_list<std::int32_t> values{
        250'000, -9843, 3 * metre - 1, 2147483647, -2147483647 - 1, 1, -1, 17};
    const auto file = folder.write("fractions.3do", modelFile(values));
    const auto before = test::readFile(file);

    const auto unedited = loadedDocument(file);
    ASSERT_TRUE(writeBackQvValues(file, identityOf(file), unedited));
    EXPECT_EQ(test::readFile(file), before);

    // One edit changes its own four bytes; a cell edited back to the text it showed keeps its
    // value to the file unit.
    auto edited = loadedDocument(file, {{"12", "2", "-1", "109092"}});
    // Positions are record and grid column from 0, so {1, 1} is Back1 of the second record. The
    // first cell goes to "13" and back to "12", the text it showed, and must give 250'000 again
    // rather than 12 * metre.
    const std::vector<ValueText> texts{{{1, 1}, "4"}, {{0, 0}, "13"}, {{0, 0}, "12"}};
    edited.setTexts(texts);
    ASSERT_TRUE(writeBackQvValues(file, identityOf(file), edited));
    auto expected = before;
    // One record takes 16 bytes, and Back1 is third in file order, hence 8 bytes more. The value
    // there was -1.
    const auto back1OfRecord2 = placeOfTwoRecords.valuesOffset() + 16 + 8;
    ByteImage four;
    four.int32(4 * metre);
    std::copy(four.bytes().begin(), four.bytes().end(),
              expected.begin() + static_cast<std::ptrdiff_t>(back1OfRecord2));
    EXPECT_EQ(test::readFile(file), expected);
}

TEST_F(QvWriteBackTest, WritesTheLoadedFileByAnyOfItsNames)
{
    fs::create_directory(folder.path("sub"));
    // One name reaches the file by a detour through a folder, the other is a second directory
    // entry for it. Both must match the identity taken from oval, so comparing path texts would
    // not do.
    const fs::path names[] = {folder.path("sub") / ".." / "oval.3do", folder.path("link.3do")};
    fs::create_hard_link(oval, names[1]);
    for (const auto& name : names) {
        // The first pass changed the values, and the document expects those it was loaded with.
        // Without this reset the second pass would be refused as a file changed since the load.
        // The rewrite has to keep the same file, since both the identity and the hard link refer
        // to it.
        folder.write("oval.3do", modelFile({1, 2, 3, 4, 5, 6, 7, 8}));
        ASSERT_TRUE(writeBackQvValues(name, loaded, document)) << name;
        EXPECT_EQ(readQvBlock(oval).value().values, written) << name;
    }
}

TEST_F(QvWriteBackTest, ABlockWithoutValuesWritesNothing)
{
    const auto empty = folder.write("empty.3do", modelFile({}));
    const auto before = test::readFile(empty);
    // A count of zero is a success with an empty list of values, not a failure.
    const auto written = writeBackQvValues(empty, identityOf(empty), loadedDocument(empty));
    ASSERT_TRUE(written);
    EXPECT_TRUE(written.value().empty());
    EXPECT_EQ(test::readFile(empty), before);
}

std::vector<std::byte> withByte(std::vector<std::byte> bytes, std::int64_t offset, int value)
{
    // The offset must lie inside the bytes, as the index is not checked. The caller's image stays
    // as it was, because the parameter is a copy.
    bytes[static_cast<std::size_t>(offset)] = std::byte(value);
    return bytes;
}

std::vector<std::byte> shortened(std::vector<std::byte> bytes)
{
    // Losing one byte leaves the last value with three of its four, while tag and count still read
    // as before. The bytes must not be empty.
    bytes.pop_back();
    return bytes;
}

// Writes `target` as other.3do, tries to write back into it, and expects `failure` with the
// file unchanged.
class QvWriteBackRefusalTest : public QvWriteBackTest
{
protected:
    // `loadedFile` decides how far the checks get: passing oval makes the target a different file,
    // while passing `other` lets it count as the loaded one, so that a later check must refuse it.
    // The identity is taken after the target has been written.
    void expectRefusal(const std::string& name, const std::vector<std::byte>& target,
                       const fs::path& loadedFile, const QvDocument& cells, const Failure& failure)
    {
        folder.write("other.3do", target);
        const auto written = writeBackQvValues(other, identityOf(loadedFile), cells);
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
    // None of these targets is the loaded file either, yet the failure speaks of the format. The
    // format is therefore tested before the identity.
    for (const auto& [name, target] : cases)
        expectRefusal(name, target, oval, document, notAModel);

    // Layout and values agree with what was read, which leaves the identity as the only ground for
    // refusal.
    expectRefusal(
        "another model file of the same layout", modelFile({1, 2, 3, 4, 5, 6, 7, 8}), oval,
        document,
        {"Write Refused",
         '"' + other.string() + "\" is not the file whose QV values were read." + loadAgain});
}

TEST_F(QvWriteBackRefusalTest, RefusesTheLoadedFileWhenItsBlockIsNoLongerWhereItWasRead)
{
    const auto before = modelFile({1, 2, 3, 4, 5, 6, 7, 8});
    // In the first case the block is whole but starts at 276 instead of 264, as 268 bytes of fill
    // follow the 8 of the head. It is refused rather than followed to its new place. The count
    // case turns 8 into 4 by its lowest byte.
    const std::pair<std::string, std::vector<std::byte>> cases[] = {
        {"moved", ByteImage().text("4OD3").int32(0).fill(268).qvBlock({1, 2, 3, 4, 5, 6, 7, 8})},
        {"another count", modelFile({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})},
        {"tag changed", withByte(before, placeOfTwoRecords.tagOffset, 17)},
        {"count changed", withByte(before, placeOfTwoRecords.tagOffset + 4, 4)},
        {"shortened", shortened(before)},
    };
    // Passing `other` as the loaded file makes the identity match, so the refusal must come from
    // the block's place, count or length.
    for (const auto& [name, target] : cases)
        expectRefusal(name, target, other, document,
                      {"Write Refused", "The QV block of \"" + other.string() +
                                            "\" is no longer where it was read." + loadAgain});
}

TEST_F(QvWriteBackRefusalTest, RefusesACellBeyondTheRangeOfAQvValue)
{
    // The lowest value is shown as -109093 because display rounds down, but the same text typed
    // into a cell lies below the 32-bit range; -109092.3875 still fits. "1e9" and "&HFFFFFF" are
    // read as numbers, so they are refused for their size and not stored as 0.
    const std::pair<ValueRows, std::string> cases[] = {
        {{{"1", "2", "3", "4"}, {"1", "200000", "3", "4"}}, "Record 2, Back1: \"200000\""},
        {{{"1", "2", "3", "4"}, {"1", "2", "3", "-109093"}}, "Record 2, Back2: \"-109093\""},
        {{{"1e9", "2", "3", "4"}, {"1", "2", "3", "4"}}, "Record 1, Forward1: \"1e9\""},
        // Forward2 comes before Back1 in the file, and is tested first.
        {{{"1", "200000", "&HFFFFFF", "4"}, {"1", "2", "3", "4"}},
         "Record 1, Forward2: \"&HFFFFFF\""},
    };
    const auto image = modelFile({1, 2, 3, 4, 5, 6, 7, 8});
    // The document is loaded from the same image that expectRefusal writes again, so the file
    // still holds the values as read and only the range can fail.
    for (const auto& [rows, named] : cases)
        expectRefusal(named, image, other, loadedDocument(folder.write("other.3do", image), rows),
                      {"Value Out of Range",
                       named + " is out of the range of a QV value. Nothing was written."});
}

TEST_F(QvWriteBackTest, RefusesAFileWhenTheLoadedOneIsGone)
{
    // The second file is made while the loaded one still exists, so the two cannot share an
    // identity.
    const auto other = folder.write("other.3do", modelFile({1, 2, 3, 4, 5, 6, 7, 8}));
    fs::remove(oval);
    const auto written = writeBackQvValues(other, loaded, document);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.failure().title, "Write Refused");
    EXPECT_EQ(test::readFile(other), modelFile({1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(QvWriteBackTest, AFileThatCannotBeOpenedForWritingIsNamedWithTheSystemsReason)
{
    // The second path uses a regular file as if it were a folder. In both cases opening fails
    // first, so the system's reason is reported and not a mismatch with the loaded file.
    const std::pair<fs::path, std::string> cases[] = {
        {folder.path("gone.3do"), "No such file or directory."},
        {oval / "x.3do", "Not a directory."},
    };
    for (const auto& [path, reason] : cases) {
        const auto written = writeBackQvValues(path, loaded, document);
        ASSERT_FALSE(written) << path;
        EXPECT_EQ(written.failure(),
                  (Failure{"File Error", "Cannot write \"" + path.string() + "\": " + reason}));
    }
    // Opening for the write must not create a file that was missing.
    EXPECT_FALSE(fs::exists(folder.path("gone.3do")));
    EXPECT_EQ(test::readFile(oval), modelFile({1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(QvWriteBackTest, AWriteTheSystemRefusesAtItsFirstByteIsReportedAsWritingNothing)
{
    // Declared outside the block so that the result outlives the limit; the Failure is a
    // placeholder until the call assigns it.
    Outcome<std::vector<std::int32_t>> written = Failure{};
    {
        // The limit ends where the values begin, at 272, so not even the first byte of the run can
        // be written. It lasts until the end of this block.
        const test::FileSizeLimit limit(static_cast<rlim_t>(placeOfTwoRecords.valuesOffset()));
        written = writeBackQvValues(oval, loaded, document);
    }
    ASSERT_FALSE(written);
    EXPECT_EQ(written.failure(), (Failure{"File Error", "Cannot write \"" + oval.string() +
                                                            "\": File too large. Nothing was "
                                                            "written."}));
    EXPECT_EQ(test::readFile(oval), modelFile({1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(QvWriteBackTest, AWriteThatFailsPartWayPutsBackTheValuesTheFileHeld)
{
    // The limit falls inside the run of values: five of its eight values could be written.
    const auto before = test::readFile(oval);
    Outcome<std::vector<std::int32_t>> outcome = Failure{};
    {
        // 20 bytes past the start of the values is room for five of them. Putting the old values
        // back touches just that part, which lies below the limit, so it can succeed while the
        // limit is still in force.
        const test::FileSizeLimit limit(static_cast<rlim_t>(placeOfTwoRecords.valuesOffset() + 20));
        outcome = writeBackQvValues(oval, loaded, document);
    }
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.failure(),
              (Failure{"File Error", "Cannot write \"" + oval.string() +
                                         "\": File too large. The values it held before were put "
                                         "back: the file is as it was."}));
    EXPECT_EQ(test::readFile(oval), before);
    // The document still holds the values as read, so a later write-back finds the file as
    // expected.
    const auto again = writeBackQvValues(oval, loaded, document);
    ASSERT_TRUE(again) << again.failure().message;
    EXPECT_EQ(readQvBlock(oval).value().values, written);
}

// A file that another program put where the loaded one was, or changed since the load.
class QvWriteBackChangedFileTest : public QvWriteBackTest
{
protected:
    // The target is always tried with the identity and document of the fixture, so a test needs
    // only to change what lies under the name beforehand.
    void expectRefused(const std::string& name, const fs::path& target, const std::string& refusal)
    {
        const auto before = test::readFile(target);
        const auto outcome = writeBackQvValues(target, loaded, document);
        ASSERT_FALSE(outcome) << name;
        EXPECT_EQ(outcome.failure(),
                  (Failure{"Write Refused", '"' + target.string() + "\" " + refusal + loadAgain}))
            << name;
        EXPECT_EQ(test::readFile(target), before) << name;
    }

    const std::string loadAgain = " Read its QV values again before writing them.";
    const std::string notRead = "is not the file whose QV values were read.";
};

TEST_F(QvWriteBackChangedFileTest, RefusesAnotherFileUnderTheNameThatWasRead)
{
    // The load went through a link, which now leads to another file of the same layout.
    const auto a = folder.write("a.3do", modelFile({1, 2, 3, 4, 5, 6, 7, 8}));
    const auto b = folder.write("b.3do", modelFile({1, 2, 3, 4, 5, 6, 7, 8}));
    const auto current = folder.path("cur.3do");
    fs::create_symlink(a, current);
    // The identity is that of the file the link leads to, here a, and not of the link itself. Once
    // the link leads to b, the same path gives another file.
    const auto viaLink = identityOf(current);
    fs::remove(current);
    fs::create_symlink(b, current);
    {
        const auto before = test::readFile(b);
        const auto outcome = writeBackQvValues(current, viaLink, document);
        ASSERT_FALSE(outcome);
        EXPECT_EQ(outcome.failure().message, '"' + current.string() + "\" " + notRead + loadAgain);
        EXPECT_EQ(test::readFile(b), before);
        EXPECT_EQ(test::readFile(a), before);
    }

    // An editor saved the file by writing a new one and renaming it over the old.
    folder.write("saved.3do", modelFile({1, 2, 3, 4, 5, 6, 7, 8}));
    // The name stays but now belongs to a different file. Its bytes equal those that were read, so
    // comparing contents alone would let the write through.
    fs::rename(folder.path("saved.3do"), oval);
    expectRefused("renamed over", oval, notRead);
}

TEST_F(QvWriteBackChangedFileTest, RefusesTheLoadedFileWhenAnotherProgramChangedAValue)
{
    // The same file, changed in place: one value of the second record.
    const int descriptor = ::open(oval.c_str(), O_WRONLY);
    const std::int32_t changed = 99;
    // Offset 28 is the eighth value, Back2 of record 2, which goes from 8 to 99. Writing in place
    // keeps the identity, so the change is found by comparing the values with those read. That
    // this cell has an edit of its own does not excuse it.
    ASSERT_EQ(::pwrite(descriptor, &changed, 4, placeOfTwoRecords.valuesOffset() + 28), 4);
    ::close(descriptor);
    expectRefused("a value changed", oval,
                  "was changed by another program since its QV values were read.");
}

TEST_F(QvWriteBackChangedFileTest, OfTwoLoadsOfOneFileOnlyTheFirstWriteGoesThrough)
{
    auto first = loadedDocument(oval, {{"1", "2", "3", "4"}});
    // Both loads come before the write, so both documents expect the values 1 to 8 in the file.
    const auto second = loadedDocument(oval, {{"7", "7", "7", "7"}});
    const auto written = writeBackQvValues(oval, loaded, first);
    ASSERT_TRUE(written) << written.failure().message;
    const auto afterFirst = test::readFile(oval);

    // The second would undo the first one's edits without knowing it.
    const auto refused = writeBackQvValues(oval, loaded, second);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.failure().title, "Write Refused");
    EXPECT_EQ(test::readFile(oval), afterFirst);

    // The first knows what it wrote, and may write again.
    first.takeStoredValues(written.value());
    const std::vector<ValueText> edit{{{1, 0}, "5"}};
    first.setTexts(edit);
    EXPECT_TRUE(writeBackQvValues(oval, loaded, first));
}

// A model file whose value run is a hole but for its first page: writing it needs new blocks.
std::vector<std::byte> sparseModelHead()
{
    // The fill brings the tag to offset 4096 and the values to 4104. The count of 8192 values
    // makes 2048 records, and the caller has to extend the file to cover them.
    return ByteImage().text("4OD3").int32(0).fill(4096 - 8, std::byte{0}).int32(16).int32(8192);
}

TEST(QvWriteBackFullDisk, AFullFileSystemRefusesTheWriteBeforeAnyValueChanges)
{
    const test::TempFolder folder;
    // Declared after the folder, so it is destroyed before the folder that contains its mount
    // point.
    const test::SmallFileSystem small(folder.path("small"), 256 * 1024);
    if (!small.mounted())
        GTEST_SKIP() << "no small file system to fill: " << small.failure();
    const auto model = folder.write("small/sparse.3do", sparseModelHead());
    // Extending the file adds zeros that take up no disk blocks. The size is the 4096 bytes before
    // the tag, 8 for tag and count, and 4 for each value.
    fs::resize_file(model, 4096 + 8 + 4 * 8192);
    // Must follow the making of the model, for it takes the space that the hole would need.
    small.fill();

    QvDocument document(readQvBlock(model).value(), 0);
    std::vector<ValueText> edits;
    // One edit in every record, in Back1, spreads the changes over the whole run, so they reach
    // both the page that exists and the hole.
    for (int record = 0; record < 2048; ++record)
        edits.push_back({{record, 1}, "12"});
    document.setTexts(edits);
    const auto before = test::readFile(model);
    // The start of the run already has its block, so a plain write from front to back could change
    // values there before it met the hole. The message and the unchanged bytes require that the
    // lack of space is found before that.
    const auto outcome = writeBackQvValues(model, identityOf(model), document);
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.failure(),
              (Failure{"File Error", "Cannot write \"" + model.string() +
                                         "\": No space left on device. Nothing was written."}));
    EXPECT_EQ(test::readFile(model), before);
}

} // namespace
} // namespace tarvel
