/*
 * Checks the order of file system calls when values are written back into a model and when an
 * export replaces an earlier one. Each test prepares its files, starts a recording, runs one
 * operation and compares the whole recorded list with the expected one, so an extra, absent or
 * misplaced call fails it. Syncing a file before the step that relies on it keeps a crash from
 * leaving the later step on disk without the earlier.
 */
#include "core/qv_export.h"
#include "core/qv_write_back.h"
#include "support/byte_image.h"
#include "support/qv_documents.h"
#include "support/system_call_log.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

namespace fs = std::filesystem;
using test::SystemCall;

class DiskSyncTest : public testing::Test
{
protected:
    test::TempFolder folder;
    // Resolved because recorded paths are compared with it. It is initialized from folder, so it
    // must stay declared after it.
    const fs::path place = fs::canonical(folder.path());
};

TEST_F(DiskSyncTest, AWriteBackSyncsItsJournalBeforeTheValuesAndRemovesItOnlyAfterThem)
{
    const auto model = folder.write("oval.3do", test::modelFile({1, 2, 3, 4, 5, 6, 7, 8}));
    auto block = readQvBlock(model);
    ASSERT_TRUE(block);
    QvDocument document(std::move(block).value(), 0);
    test::editValueCells(document, {{"5", "6", "7", "8"}});

    const test::SystemCallRecording recording;
    const auto written = writeBackQvValues(model, test::identityOf(model), document);
    ASSERT_TRUE(written) << written.failure().message;
    const auto journal = place / "oval.3do.tarvel-journal";
    // The journal is written and synced before it has a name, then takes the journal's name.
    auto calls = recording.calls();
    // Calls made while the journal had no name are recorded in the folder under a name starting
    // with '#'. Mapping them to the journal's name lets one fixed list describe the run.
    for (auto& call : calls)
        if (call.file.parent_path() == place && call.file.filename().string().starts_with('#'))
            call.file = journal;
    // Syncing a file does not by itself make its folder entry durable, hence the folder syncs
    // after the journal gains its name and after it loses it.
    EXPECT_EQ(calls, (std::vector<SystemCall>{{"write", journal, {}},
                                              {"sync", journal, {}},
                                              {"sync", place, {}},
                                              {"write", place / "oval.3do", {}},
                                              {"sync", place / "oval.3do", {}},
                                              {"unlink", journal, {}},
                                              {"sync", place, {}}}));
}

TEST_F(DiskSyncTest, AnExportSyncsItsNewFileBeforeRenamingItOverTheTarget)
{
    folder.write("oval.qv", test::ByteImage().text("an earlier export\r\n"));
    const test::SystemCallRecording recording;
    ASSERT_TRUE(writeQvExport(folder.path("oval.qv"), "1 2 3 4 \r\n"));

    // The new file may have no name until it is complete: it is known by what was done to it.
    const auto& calls = recording.calls();
    // Stops the test here on a wrong count, since calls[0] and calls[2] are read below.
    ASSERT_EQ(calls.size(), 4u) << testing::PrintToString(calls);
    const fs::path created = calls[0].file;
    EXPECT_EQ(created.parent_path(), place);
    EXPECT_NE(created.filename(), "oval.qv");
    const fs::path renamed = calls[2].file;
    EXPECT_EQ(renamed.parent_path(), place);
    EXPECT_EQ(calls, (std::vector<SystemCall>{{"write", created, {}},
                                              {"sync", created, {}},
                                              {"rename", renamed, place / "oval.qv"},
                                              {"sync", place, {}}}));
}

} // namespace
} // namespace tarvel
