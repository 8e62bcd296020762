#include "core/cut_short_write_back.h"
#include "core/failures.h"
#include "core/qv_write_back.h"
#include "support/byte_image.h"
#include "support/file_size_limit.h"
#include "support/journals.h"
#include "support/qv_documents.h"
#include "support/system_call_log.h"
#include "support/temp_folder.h"
#include "support/unsupported_allocation.h"
#include "../support/metre.h"

#include <algorithm>
#include <cerrno>
#include <gtest/gtest.h>

namespace tarvel {
namespace {

namespace fs = std::filesystem;
using test::metre;

// A loaded model file of two records, every value cell edited; its model data is long enough for
// the write-back's journal to stay below a size limit that stops the values.
class WriteBackDiskFaultsTest : public testing::Test
{
protected:
    WriteBackDiskFaultsTest()
    {
        auto block = readQvBlock(model);
        EXPECT_TRUE(block) << block.failure().message;
        document = QvDocument(std::move(block).value(), 0);
        test::editValueCells(document, {{"5", "6", "7", "8"}, {"1", "2", "3", "4"}});
    }

    test::TempFolder folder;
    const fs::path model = folder.write("oval.3do", test::modelFile({1, 2, 3, 4, 5, 6, 7, 8}, 200));
    const std::vector<std::byte> asLoaded = test::readFile(model);
    QvDocument document;
};

TEST_F(WriteBackDiskFaultsTest, AFileSystemThatCannotAllocateAheadStillTakesTheWrite)
{
    Outcome<std::vector<std::int32_t>> written = Failure{};
    {
        const test::UnsupportedAllocation unsupported;
        written = writeBackQvValues(model, test::identityOf(model), document);
        EXPECT_GT(unsupported.refused(), 0);
    }
    ASSERT_TRUE(written) << written.failure().message;
    // File order Forward1, Forward2, Back1, Back2.
    EXPECT_EQ(test::readFile(model), test::modelFile({5 * metre, 7 * metre, 6 * metre, 8 * metre, //
                                                      1 * metre, 3 * metre, 2 * metre, 4 * metre},
                                                     200));
}

TEST_F(WriteBackDiskFaultsTest, TheValuesPutBackAfterAWriteStoppedPartWayAreSynced)
{
    // The limit falls inside the run of values: five of its eight values could be written.
    const auto limit = static_cast<rlim_t>(asLoaded.size() - 12);
    const fs::path file = fs::canonical(model);
    std::vector<test::SystemCall> calls;
    {
        const test::FileSizeLimit stop(limit);
        const test::SystemCallRecording recording;
        const auto written = writeBackQvValues(model, test::identityOf(model), document);
        EXPECT_FALSE(written);
        calls = recording.calls();
    }
    EXPECT_EQ(test::readFile(model), asLoaded);
    // What reached the model file: the stopped write, the values put back, and then a sync, so
    // that what the disk holds is the file as it was.
    std::erase_if(calls, [&](const test::SystemCall& call) { return call.file != file; });
    const auto lastWrite = std::find_if(calls.rbegin(), calls.rend(),
                                        [](const auto& call) { return call.name == "write"; });
    ASSERT_GE(std::count_if(calls.begin(), calls.end(),
                            [](const auto& call) { return call.name == "write"; }),
              2)
        << testing::PrintToString(calls);
    EXPECT_TRUE(std::any_of(calls.rbegin(), lastWrite, [](const auto& call) {
        return call.name == "sync";
    })) << testing::PrintToString(calls);
}

// The index of the first call from `from` on named `name` on `file`; the end when there is none.
std::size_t callAt(const std::vector<test::SystemCall>& calls, std::size_t from,
                   const std::string& name, const fs::path& file)
{
    while (from < calls.size() && !(calls[from].name == name && calls[from].file == file))
        ++from;
    return from;
}

// The second record's first value written, then the write-back was cut short.
class CutShortDiskTest : public testing::Test
{
protected:
    test::TempFolder folder;
    const fs::path model = folder.write("oval.3do", test::modelFile({1, 2, 3, 4, 50, 6, 7, 8}));
    const fs::path file = fs::canonical(model);
    const fs::path journal = file.parent_path() / "oval.3do.tarvel-journal";
    const fs::path written = folder.write(
        "oval.3do.tarvel-journal",
        test::journalFor(test::headOf(model, {20, 8}), {{4, {5, 6, 7, 8}, {50, 60, 70, 80}}}));
};

TEST_F(CutShortDiskTest, RecoverSyncsTheValuesItPutBackThenRemovesTheJournalAndSyncsItsFolder)
{
    std::vector<test::SystemCall> calls;
    {
        const test::SystemCallRecording recording;
        const auto recovered = recoverCutShortWriteBack(model);
        ASSERT_TRUE(recovered) << recovered.failure().message;
        calls = recording.calls();
    }
    EXPECT_EQ(test::readFile(model), test::modelFile({1, 2, 3, 4, 5, 6, 7, 8}));
    const auto write = callAt(calls, 0, "write", file);
    const auto sync = callAt(calls, write, "sync", file);
    const auto unlink = callAt(calls, sync, "unlink", journal);
    const auto folderSync = callAt(calls, unlink, "sync", file.parent_path());
    EXPECT_LT(folderSync, calls.size()) << testing::PrintToString(calls);
}

TEST_F(CutShortDiskTest, KeepingTheFileRemovesTheJournalAndSyncsItsFolder)
{
    std::vector<test::SystemCall> calls;
    {
        const test::SystemCallRecording recording;
        ASSERT_TRUE(keepAfterCutShortWriteBack(model));
        calls = recording.calls();
    }
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_EQ(callAt(calls, 0, "write", file), calls.size()) << testing::PrintToString(calls);
    const auto unlink = callAt(calls, 0, "unlink", journal);
    EXPECT_LT(callAt(calls, unlink, "sync", file.parent_path()), calls.size())
        << testing::PrintToString(calls);
}

TEST_F(WriteBackDiskFaultsTest, AJournalThatCannotBeRemovedIsReportedNeverSuccess)
{
    const auto journal = fs::canonical(model).parent_path() / "oval.3do.tarvel-journal";
    {
        const test::FailingUnlink failing(journal, EIO);
        const auto written = writeBackQvValues(model, test::identityOf(model), document);
        EXPECT_EQ(written.failure(),
                  journalLeft(journal, std::error_code(EIO, std::system_category())));
        EXPECT_TRUE(fs::exists(journal));
    }
    // Every value is the new one: the journal is moot, and the next load removes it.
    EXPECT_NE(test::readFile(model), asLoaded);
    EXPECT_TRUE(readQvBlock(model));
    EXPECT_FALSE(fs::exists(journal));
}

} // namespace
} // namespace tarvel
