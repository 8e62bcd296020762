/*
 * Checks that putting new bytes in a file's place is all or nothing: afterwards the target holds
 * either the whole new content or what it held before, and no leftover sits beside it. The tests
 * share a fixture folder, call replaceFile or drive PendingFile by hand, then read back the bytes
 * and the folder listing. An error code converts to true on failure, so EXPECT_FALSE on
 * replaceFile demands success. Failures are provoked with paths that cannot work and with real
 * file size limits, once in a forked child that dies in mid-write.
 */
#include "core/pending_file.h"
#include "core/replace_file.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvel {
namespace {

namespace fs = std::filesystem;

using test::bytesOf;

// Sorted because a directory iterator gives its entries in no set order. Names with a leading dot
// are listed too, so a hidden leftover would show in the comparisons.
std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ReplaceFileTest : public testing::Test
{
protected:
    // Must stay declared before target, whose initialiser calls folder.path: members are
    // initialised in the order of declaration.
    test::TempFolder folder;
    const fs::path target = folder.path("oval.qv");
};

TEST_F(ReplaceFileTest, CreatesAFileWithExactlyTheBytes)
{
    const auto bytes = bytesOf("12 -5 0 7 \r\n");
    EXPECT_FALSE(replaceFile(target, bytes));
    EXPECT_EQ(test::readFile(target), bytes);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"oval.qv"});
}

TEST_F(ReplaceFileTest, ReplacesAnExistingFileWhole)
{
    // The earlier content is longer than the new one, so an old tail left behind the new bytes
    // would show.
    folder.write("oval.qv", bytesOf("a much longer earlier export\r\n"));
    EXPECT_FALSE(replaceFile(target, bytesOf("1 2 3 4 \r\n")));
    EXPECT_EQ(test::readFile(target), bytesOf("1 2 3 4 \r\n"));
    EXPECT_FALSE(replaceFile(target, {}));
    EXPECT_EQ(fs::file_size(target), 0u);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"oval.qv"});
}

TEST_F(ReplaceFileTest, ATargetThatCannotBeCreatedLeavesNothingBehind)
{
    folder.write("plain", bytesOf("x"));
    fs::create_directory(folder.path("folder"));
    // In turn: the parent does not exist, the parent is a plain file, and the target itself is a
    // folder.
    const std::pair<fs::path, std::string> cases[] = {
        {folder.path("missing") / "oval.qv", "No such file or directory"},
        {folder.path("plain") / "oval.qv", "Not a directory"},
        {folder.path("folder"), "is a folder, not a file"},
    };
    for (const auto& [path, reason] : cases) {
        EXPECT_EQ(replaceFile(path, bytesOf("1 2 3 4 \r\n")).message(), reason) << path;
        EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"folder", "plain"})) << path;
        EXPECT_TRUE(fs::is_empty(folder.path("folder"))) << path;
        EXPECT_EQ(test::readFile(folder.path("plain")), bytesOf("x")) << path;
    }
}

TEST_F(ReplaceFileTest, AFailedWriteLeavesTheExistingFileAsItWas)
{
    const auto before = bytesOf("the earlier export\r\n");
    folder.write("oval.qv", before);
    std::error_code error;
    {
        // The limit lives only in this block, around the one write. The failure can come back as
        // file_too_large only while SIGXFSZ does not end the process, which is its default action.
        const test::FileSizeLimit limit(8);
        error = replaceFile(target, bytesOf("a new export longer than eight bytes\r\n"));
    }
    EXPECT_EQ(error, std::errc::file_too_large);
    EXPECT_EQ(test::readFile(target), before);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"oval.qv"});
}

TEST_F(ReplaceFileTest, ReplacesTheFileALinkLeadsTo)
{
    fs::create_directory(folder.path("exports"));
    const auto real = folder.write("exports/oval.qv", bytesOf("old\r\n"));
    fs::create_symlink(real, target);
    EXPECT_FALSE(replaceFile(target, bytesOf("new\r\n")));
    // Renaming a new file onto the link's own path would have put a plain file where the link was.
    EXPECT_TRUE(fs::is_symlink(target));
    EXPECT_EQ(test::readFile(real), bytesOf("new\r\n"));
    EXPECT_EQ(namesIn(folder.path("exports")), std::vector<std::string>{"oval.qv"});
}

TEST_F(ReplaceFileTest, AProgramKilledWhileWritingLeavesNothingBehind)
{
    const auto before = bytesOf("the earlier export\r\n");
    folder.write("oval.qv", before);
    const std::vector<std::byte> export8MiB(8 << 20, std::byte{'1'});
    // The size limit ends the program in the middle of its write, as kill -9 would.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Limits and signal action are changed in the child alone, so the test runner keeps its own.
    // If the write returns after all, _exit ends the child without running the destructors and
    // exit handlers it copied from the parent, and the WIFSIGNALED check fails.
    if (child == 0) {
        // The default action of SIGXFSZ also dumps core; a limit of zero keeps a core file from
        // being written.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        const rlimit oneMiB{1 << 20, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &oneMiB);
        // An ignored signal stays ignored across fork, and the write would then return an error
        // instead of ending the child.
        std::signal(SIGXFSZ, SIG_DFL);
        (void)replaceFile(target, export8MiB);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the write should have been stopped";
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    // A killed process cannot clean up after itself, so the unfinished file must not have had a
    // name in the folder.
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"oval.qv"});
    EXPECT_EQ(test::readFile(target), before);
}

TEST_F(ReplaceFileTest, AReplacedFileKeepsItsModeAndOwner)
{
    // With the common umask of 022 a new file gets 0644, which is none of these, so the mode must
    // have been carried over from the old file.
    for (const auto mode : {0600, 0640, 0604, 0660}) {
        folder.write("oval.qv", bytesOf("old\r\n"));
        ASSERT_EQ(::chmod(target.c_str(), static_cast<mode_t>(mode)), 0);
        EXPECT_FALSE(replaceFile(target, bytesOf("new\r\n")));
        struct stat status
        {
        };
        ASSERT_EQ(::stat(target.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, static_cast<mode_t>(mode)) << std::oct << mode;
        EXPECT_EQ(test::readFile(target), bytesOf("new\r\n"));
    }
    // Comes after the loop so that the mode checks run for every user and only the ownership part
    // is skipped.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another owner";
    ASSERT_EQ(::chown(target.c_str(), 1234, 5678), 0);
    EXPECT_FALSE(replaceFile(target, bytesOf("newer\r\n")));
    struct stat status
    {
    };
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 1234u);
    EXPECT_EQ(status.st_gid, 5678u);
}

TEST_F(ReplaceFileTest, APendingFileHasNoNameUntilItTakesTheTargetsPlace)
{
    folder.write("oval.qv", bytesOf("old\r\n"));
    std::error_code error;
    auto pending = PendingFile::create(target, error);
    ASSERT_TRUE(pending) << error.message();
    ASSERT_FALSE(pending->file().writeAt(0, bytesOf("new\r\n")));
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"oval.qv"});
    EXPECT_FALSE(pending->replace(target));
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"oval.qv"});
    EXPECT_EQ(test::readFile(target), bytesOf("new\r\n"));
}

TEST_F(ReplaceFileTest, WhereFilesNeedANameTheHiddenOneGoesWithAFailure)
{
    // Where the file system has no unnamed files, the file is hidden beside the target.
    folder.write("oval.qv", bytesOf("old\r\n"));
    std::error_code error;
    {
        auto pending = PendingFile::createNamed(target, error);
        ASSERT_TRUE(pending) << error.message();
        ASSERT_FALSE(pending->file().writeAt(0, bytesOf("lost\r\n")));
        // The target and the hidden file. Leaving the block without a call to replace must remove
        // the second.
        EXPECT_EQ(namesIn(folder.path()).size(), 2u);
    }
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"oval.qv"});
    EXPECT_EQ(test::readFile(target), bytesOf("old\r\n"));

    auto pending = PendingFile::createNamed(target, error);
    ASSERT_TRUE(pending) << error.message();
    ASSERT_FALSE(pending->file().writeAt(0, bytesOf("new\r\n")));
    EXPECT_FALSE(pending->replace(target));
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"oval.qv"});
    EXPECT_EQ(test::readFile(target), bytesOf("new\r\n"));
}

} // namespace
} // namespace tarvel
