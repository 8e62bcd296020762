// What keeps the track files whole in both programs: an export never replaces them, and a load
// of a file whose write-back was cut short asks what becomes of it first.

#include "../track_file_command_fixture.h"
#include "support/journals.h"

#include <limits>

namespace tarvel {
namespace {

namespace fs = std::filesystem;
using test::readFile;

// Adds the three paths the tests share: the model file, the track header file and the journal,
// which lies beside the model file under its name with .tarvel-journal put after it.
template <class Window> class TrackFileSafetyTest : public test::TrackFileCommandTest<Window>
{
protected:
    // A metre is 19685 file units, so the track is 100 m long.
    void SetUp() override { this->readTrackLength(100 * 19685); }

    fs::path oval() const { return this->folder.path("oval.3do"); }
    fs::path header() const { return this->folder.path("oval.trk"); }
    fs::path journal() const { return this->folder.path("oval.3do.tarvel-journal"); }
};

TYPED_TEST_SUITE(TrackFileSafetyTest, test::BothPrograms, test::ProgramName);

// The targets reach two files by a plain path, a symbolic link, a path through .. and a hard link.
// Comparing path texts would catch only the first, and resolving links would still miss the hard
// link, which is a full name of the file in its own right.
TYPED_TEST(TrackFileSafetyTest, AnExportOverATrackFileReadIsRefusedByAnyNameThatLeadsToIt)
{
    this->loadValues({1, 2, 3, 4});
    const auto before = this->folderContents();
    fs::create_directory(this->folder.path("other"));
    fs::create_symlink(this->oval(), this->folder.path("other/link.qv"));
    fs::create_hard_link(this->header(), this->folder.path("other/hard.qv"));
    const std::pair<fs::path, const char*> targets[] = {
        {this->oval(), "track model file whose QV values were read"},
        {this->folder.path("other/link.qv"), "track model file whose QV values were read"},
        {this->folder.path("other/../oval.trk"), "track header file whose track length was read"},
        {this->folder.path("other/hard.qv"), "track header file whose track length was read"},
    };
    for (const auto& [target, what] : targets) {
        this->messages.clear();
        this->exportTo(target);
        // The message names the path the user chose, not the file it leads to.
        EXPECT_EQ(this->messageTexts(),
                  QStringList{QStringLiteral("Export Refused: \"") + this->pathText(target) +
                              QStringLiteral("\" is the ") + QString::fromLatin1(what) +
                              QStringLiteral("; the export would replace it with text. Nothing "
                                             "was exported.")});
        // Read through the original names: text written through either link would show here.
        EXPECT_EQ(readFile(this->oval()), before.at(this->oval()));
        EXPECT_EQ(readFile(this->header()), before.at(this->header()));
        // An export that put a new file in the link's place would leave oval.3do whole, so the
        // link is checked by itself.
        EXPECT_TRUE(fs::is_symlink(this->folder.path("other/link.qv")));
    }
    // Another file by the same name in its place is no longer the file read.
    fs::remove(this->folder.path("other/hard.qv"));
    // Removing the hard link took away one name only; oval.trk is still there. A check that went
    // by remembered paths would refuse this export.
    this->messages.clear();
    this->exportTo(this->folder.path("other/hard.qv"));
    EXPECT_TRUE(this->messages.messages().isEmpty());
}

TYPED_TEST(TrackFileSafetyTest, ALoadAfterACutShortWriteBackPutsTheOldValuesBackWhenAsked)
{
    // The second record's first value was written, then the program was stopped.
    const auto old = test::modelFile({1, 2, 3, 4, 5 * 19685, 6, 7, 8});
    this->folder.write("oval.3do", test::modelFile({1, 2, 3, 4, 9 * 19685, 6, 7, 8}));
    // The journal covers the fifth and sixth values, index 4 on: 5 m and 6 before, 9 m and 60
    // after. The file already has the 9 m but still the 6, so the write stopped between the two.
    this->folder.write("oval.3do.tarvel-journal",
                       test::journalFor(test::headOf(this->oval(), {20, 8}),
                                        {{4, {5 * 19685, 6}, {9 * 19685, 60}}}));

    // Cancel reads nothing and leaves the file and its journal.
    this->messages.answer(Answer::cancel);
    this->open(control::readButton, this->oval());
    ASSERT_EQ(this->messages.questions().size(), 1);
    const auto& question = this->messages.questions().front();
    EXPECT_EQ(question.title, QStringLiteral("Write-Back Cut Short"));
    EXPECT_TRUE(question.text.startsWith(QStringLiteral("A write-back into \"") +
                                         this->pathText(this->oval()) + QLatin1Char('"')));
    EXPECT_EQ(question.answers, (QList<Answer>{Answer::putBack, Answer::keep, Answer::cancel}));
    EXPECT_EQ(this->grid().rowCount(), 1);
    // The journal has to outlast a Cancel, since the load below must ask again.
    EXPECT_TRUE(fs::exists(this->journal()));

    this->messages.answer(Answer::putBack);
    this->open(control::readButton, this->oval());
    EXPECT_TRUE(this->messages.messages().isEmpty());
    EXPECT_EQ(readFile(this->oval()), old);
    EXPECT_FALSE(fs::exists(this->journal()));
    // Row 0 is the header, so row 2 is the second record. The same load that put the values back
    // went on to show them.
    EXPECT_EQ(this->grid().text(2, 2), QStringLiteral("5"));
    EXPECT_TRUE(this->messages.scriptDone());
}

TYPED_TEST(TrackFileSafetyTest, ALoadAfterACutShortWriteBackCanKeepTheFileAsItIs)
{
    const auto old = test::modelFile({1, 2, 3, 4});
    // The first value is the journal's new one, 9 m; the second is still 2, where the journal has
    // 20 as the new value.
    const auto mixed = test::modelFile({9 * 19685, 2, 3, 4});
    this->folder.write("oval.3do", mixed);
    this->folder.write(
        "oval.3do.tarvel-journal",
        test::journalFor(test::headOf(this->oval(), {20, 4}), {{0, {1, 2}, {9 * 19685, 20}}}));
    this->messages.answer(Answer::keep);
    this->open(control::readButton, this->oval());
    EXPECT_TRUE(this->messages.messages().isEmpty());
    EXPECT_EQ(readFile(this->oval()), mixed);
    // Keeping settles the matter as well: the journal goes although no value was put back.
    EXPECT_FALSE(fs::exists(this->journal()));
    EXPECT_EQ(this->grid().text(1, 2), QStringLiteral("9"));
}

TYPED_TEST(TrackFileSafetyTest, ABlockOfMoreRecordsThanTheGridCanShowIsRefusedBeforeItIsRead)
{
    // Gives the grid a record row to measure and a track that the refusal must leave loaded.
    this->loadValues({1, 2, 3, 4});
    // Row after row, each its height in pixels below the one before, counted in 32 bits.
    const int rowHeight = this->grid().rowHeightTwips(1) / 15;
    const std::int64_t most = this->grid().mostRecordsShown();
    // Rounded down, so that the summed height of the rows fits an int: at 20 pixels a row,
    // 2147483647 / 20 gives 107374182 records.
    EXPECT_EQ(most, std::numeric_limits<int>::max() / rowHeight);
    // A sparse file: the values are holes, never read.
    const std::int64_t records = most + 1;
    const auto head = test::ByteImage()
                          .text("4OD3")
                          .int32(0)
                          .fill(12)
                          .int32(16)
                          .int32(static_cast<std::int32_t>(4 * records))
                          .bytes();
    // Each record takes 16 bytes, four 32-bit values, so the file has the full length its count
    // claims while only the head is written.
    const auto huge = this->folder.writeSparse(
        "huge.3do", static_cast<std::int64_t>(head.size()) + 16 * records, {{0, head}});
    this->messages.clear();
    this->open(control::readButton, huge);
    // The two numbers are filled into the last literal alone, before the joining, so a % in the
    // path is left as it is.
    EXPECT_EQ(this->messageTexts(),
              QStringList{QStringLiteral("QV Block Too Large: The QV block of \"") +
                          this->pathText(huge) +
                          QStringLiteral("\" holds %1 records; the grid can show at most %2. "
                                         "Nothing was loaded. tarvel-qv reads blocks of any size.")
                              .arg(records)
                              .arg(most)});
    // The header row and the one record loaded at the start.
    EXPECT_EQ(this->grid().rowCount(), 2);
}

} // namespace
} // namespace tarvel
