#include "core/replace_file.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace tarvel {
namespace {

namespace fs = std::filesystem;

std::vector<std::byte> bytesOf(std::string_view text)
{
    const auto bytes = std::as_bytes(std::span(text));
    return {bytes.begin(), bytes.end()};
}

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
        const test::FileSizeLimit limit(8);
        error = replaceFile(target, bytesOf("a new export longer than eight bytes\r\n"));
    }
    EXPECT_EQ(error, std::errc::file_too_large);
    EXPECT_EQ(test::readFile(target), before);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"oval.qv"});
}

TEST_F(ReplaceFileTest, RefusesAReadOnlyFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    const auto before = bytesOf("kept\r\n");
    folder.write("oval.qv", before);
    fs::permissions(target, fs::perms::owner_read);
    EXPECT_EQ(replaceFile(target, bytesOf("1 2 3 4 \r\n")), std::errc::permission_denied);
    EXPECT_EQ(test::readFile(target), before);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"oval.qv"});
}

TEST_F(ReplaceFileTest, ReplacesTheFileALinkLeadsTo)
{
    fs::create_directory(folder.path("exports"));
    const auto real = folder.write("exports/oval.qv", bytesOf("old\r\n"));
    fs::create_symlink(real, target);
    EXPECT_FALSE(replaceFile(target, bytesOf("new\r\n")));
    EXPECT_TRUE(fs::is_symlink(target));
    EXPECT_EQ(test::readFile(real), bytesOf("new\r\n"));
    EXPECT_EQ(namesIn(folder.path("exports")), std::vector<std::string>{"oval.qv"});
}

} // namespace
} // namespace tarvel
