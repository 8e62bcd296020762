// A model file's values read through its mapping, and a file cut short while they are read.

#include "core/failures.h"
#include "support/byte_image.h"
#include "support/temp_folder.h"
#include "tools/diff_side.h"
#include "values_files/model_values.h"

#include <cstring>
#include <gtest/gtest.h>

namespace tarvel {
namespace {

TEST(ModelValues, AreTheFilesValuesInFileOrder)
{
    test::TempFolder folder;
    const std::vector<std::int32_t> values{1, -2, 300000, -400000};
    const auto path = folder.write("track.3do", test::modelFile(values));
    auto read = ModelValues::read(path);
    ASSERT_TRUE(std::holds_alternative<ModelValues>(read));
    const auto bytes = std::get<ModelValues>(read).bytes();
    // The expected bytes are the bare values, four bytes each, so 16 here. A match therefore also
    // shows that bytes() leaves out whatever modelFile puts before and after the values.
    const auto file = test::ByteImage().int32s(values).bytes();
    // memcmp below reads file.size() bytes from both sides, so unequal sizes must end the test
    // first.
    ASSERT_EQ(bytes.size(), file.size());
    EXPECT_EQ(std::memcmp(bytes.data(), file.data(), file.size()), 0);
}

TEST(ModelValues, AFileCutShortWhileItsRecordsAreTakenIsRefusedByName)
{
    test::TempFolder folder;
    const std::vector<std::int32_t> values(4 * 5000, 3);
    const auto path = folder.write("track.3do", test::modelFile(values));
    auto opened = DiffSide::open(path);
    ASSERT_TRUE(std::holds_alternative<DiffSide>(opened));
    auto& side = std::get<DiffSide>(opened);
    // One record is taken before the file shrinks, so the failure falls in the middle of the
    // reading and not in open().
    ASSERT_TRUE(side.next());
    std::filesystem::resize_file(path, 4096);
    // next() turns false at the end of the values as well as on a failure, so only refusal() tells
    // the two apart.
    while (side.next()) {
    }
    ASSERT_TRUE(side.refusal());
    EXPECT_EQ(*side.refusal(),
              refusalOf(path, cannotRead(path, std::make_error_code(std::errc::io_error))));
    EXPECT_LT(side.records(), 5000);
}

} // namespace
} // namespace tarvel
