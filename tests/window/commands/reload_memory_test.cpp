// A load reads its values into the memory of the values loaded before the present ones where
// they fit, so that loading a large block again does not take fresh memory each time.

#include "../track_file_command_fixture.h"

namespace tarvel {
namespace {

template <class Window> class ReloadMemoryTest : public test::TrackFileCommandTest<Window>
{
protected:
    void SetUp() override { this->readTrackLength(100 * 19685); }

    // Where the values end, which is where the memory they were read into ends: the blocks here
    // end their files.
    const std::int32_t* valuesMemory() const
    {
        const auto values = this->window->document().values();
        return values.data() + values.size();
    }
};

TYPED_TEST_SUITE(ReloadMemoryTest, test::BothPrograms, test::ProgramName);

TYPED_TEST(ReloadMemoryTest, ALoadReadsIntoTheMemoryOfTheLoadBeforeTheLastWhereItFits)
{
    const std::vector<std::int32_t> eight{1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<std::int32_t> four{9, 10, 11, 12};
    const std::vector<std::int32_t> twelve(12, 19685);

    this->loadValues(eight, "eight.3do");
    const auto* firstMemory = this->valuesMemory();
    this->loadValues(four, "four.3do");
    const auto* secondMemory = this->valuesMemory();
    this->loadValues(four, "four.3do");
    EXPECT_EQ(this->valuesMemory(), firstMemory);
    EXPECT_EQ(this->grid().text(1, 2), QStringLiteral("0"));

    // Neither the memory of four values nor that of eight holds twelve.
    this->loadValues(twelve, "twelve.3do");
    EXPECT_NE(this->valuesMemory(), secondMemory);
    EXPECT_EQ(std::vector(this->window->document().values().begin(),
                          this->window->document().values().end()),
              twelve);
    EXPECT_EQ(this->grid().text(3, 5), QStringLiteral("1"));
}

} // namespace
} // namespace tarvel
