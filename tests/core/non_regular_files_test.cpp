// Names that lead to something other than a regular file, given to every core command that
// opens a file: each is refused at once with what the name leads to, and nothing waits on it.

#include "core/qv_block.h"
#include "core/qv_document.h"
#include "core/qv_export.h"
#include "core/qv_write_back.h"
#include "core/track_header.h"
#include "support/non_regular_files.h"
#include "support/temp_folder.h"

#include <functional>
#include <gtest/gtest.h>

namespace tarvel {
namespace {

namespace fs = std::filesystem;

TEST(NonRegularFiles, EveryCommandRefusesThemWithWhatTheyAre)
{
    const test::TempFolder folder;
    const test::Watchdog watchdog(60);
    const QvDocument document;
    const std::pair<const char*, std::function<Failure(const fs::path&)>> commands[] = {
        {"track header", [](const fs::path& path) { return readTrackLength(path).failure(); }},
        {"load", [](const fs::path& path) { return readQvBlock(path).failure(); }},
        {"write-back",
         [&](const fs::path& path) { return writeBackQvValues(path, {}, document).failure(); }},
        {"export",
         [](const fs::path& path) { return writeQvExport(path, "1 2 3 4 \r\n").failure(); }},
    };
    const auto files = test::makeNonRegularFiles(folder.path());
    for (const auto& [command, run] : commands) {
        for (const auto& [kind, path] : files) {
            const auto type = fs::symlink_status(path).type();
            EXPECT_EQ(run(path), (Failure{"File Error",
                                          '"' + path.string() + "\" is " + kind + ", not a file."}))
                << command << ", " << kind;
            EXPECT_EQ(fs::symlink_status(path).type(), type) << command << ", " << kind;
        }
    }
    // Through a link, too: what counts is where it leads.
    const auto link = folder.path("link.3do");
    fs::create_symlink(files.front().path, link);
    EXPECT_EQ(readQvBlock(link).failure().message,
              '"' + link.string() + "\" is a named pipe, not a file.");
    EXPECT_EQ(writeQvExport(link, "1 2 3 4 \r\n").failure().message,
              '"' + link.string() + "\" is a named pipe, not a file.");
    EXPECT_EQ(fs::status(files.front().path).type(), fs::file_type::fifo);
}

} // namespace
} // namespace tarvel
