// What the file permissions refuse. Root may write any file, so this program runs as an
// ordinary user (tests/support/run-unprivileged) and fails rather than skip when it is not.

#include "core/qv_export.h"
#include "core/qv_write_back.h"
#include "support/byte_image.h"
#include "support/qv_documents.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace tarvel {
namespace {

namespace fs = std::filesystem;

class ReadOnlyFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp() keeps GoogleTest from running the test body, so under root no
        // test goes on to fail for a misleading reason.
        ASSERT_NE(::geteuid(), 0u) << "run as an ordinary user: root may write any file";
    }

    // Lets a test see that a refused export left no partial or extra file beside the target.
    // directory_iterator gives names in no specified order, so comparing with a list works as long
    // as one name is expected.
    std::vector<std::string> namesInFolder() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    test::TempFolder folder;
};

TEST_F(ReadOnlyFileTest, AnExportIsRefusedAndTheReadOnlyFileKept)
{
    const auto before = test::ByteImage().text("kept\r\n").bytes();
    const auto target = folder.write("oval.qv", before);
    // The folder still takes new files, and renaming a new file over this one would need no write
    // permission on it. The refusal therefore shows that writeQvExport() respects the permission
    // of the target itself.
    fs::permissions(target, fs::perms::owner_read);
    const auto written = writeQvExport(target, "1 2 3 4 \r\n");
    ASSERT_FALSE(written);
    EXPECT_EQ(written.failure(), (Failure{"File Error", "Cannot write \"" + target.string() +
                                                            "\": Permission denied."}));
    EXPECT_EQ(test::readFile(target), before);
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"oval.qv"});
}

TEST_F(ReadOnlyFileTest, AnExportIntoAFolderThatTakesNoNewFilesNamesTheFolder)
{
    const auto before = test::ByteImage().text("kept\r\n").bytes();
    const auto target = folder.write("oval.qv", before);
    // Read and execute permission keep the old file within reach, and that file is still writable.
    // What fails is adding a new name to the folder.
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    const auto written = writeQvExport(target, "1 2 3 4 \r\n");
    // Comes before the first ASSERT, which leaves the test when it fails. An ordinary user cannot
    // remove files from a folder without write permission on it.
    fs::permissions(folder.path(), fs::perms::owner_all);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.failure(),
              (Failure{"File Error", "Cannot write \"" + target.string() + "\": its folder \"" +
                                         folder.path().string() +
                                         "\" takes no new files (Permission denied). An export "
                                         "is written whole as a new file beside the old one."}));
    EXPECT_EQ(test::readFile(target), before);
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"oval.qv"});
}

TEST_F(ReadOnlyFileTest, AWriteBackIntoAReadOnlyModelFileWritesNothing)
{
    const auto before = test::modelFile({1, 2, 3, 4});
    const auto model = folder.write("oval.3do", before);
    auto block = readQvBlock(model);
    ASSERT_TRUE(block);
    QvDocument document(std::move(block).value(), 0);
    test::editValueCells(document, {{"5", "6", "7", "8"}});
    // Reading stays allowed, so the file's identity can still be taken and the refusal comes from
    // opening the file for writing.
    fs::permissions(model, fs::perms::owner_read);
    const auto written = writeBackQvValues(model, test::identityOf(model), document);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.failure(), (Failure{"File Error", "Cannot write \"" + model.string() +
                                                            "\": Permission denied."}));
    EXPECT_EQ(test::readFile(model), before);
}

TEST_F(ReadOnlyFileTest, AWriteBackInAFolderThatTakesNoNewFilesIsRefusedForItsJournal)
{
    const auto before = test::modelFile({1, 2, 3, 4});
    const auto model = folder.write("oval.3do", before);
    QvDocument document(readQvBlock(model).value(), 0);
    test::editValueCells(document, {{"5", "6", "7", "8"}});
    // The model file itself stays writable, so the refusal concerns the journal, a new file beside
    // the model with ".tarvel-journal" added to its name. The journal has to exist before the
    // first value changes, so failing to create it leaves the model as it was.
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    const auto written = writeBackQvValues(model, test::identityOf(model), document);
    fs::permissions(folder.path(), fs::perms::owner_all);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.failure(),
              (Failure{"File Error", "Cannot write \"" + model.string() +
                                         ".tarvel-journal\": Permission denied. Nothing was "
                                         "written."}));
    EXPECT_EQ(test::readFile(model), before);
}

} // namespace
} // namespace tarvel
