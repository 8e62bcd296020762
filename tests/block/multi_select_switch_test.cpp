#include "loaded_block_window.h"
#include "window/control_names.h"

namespace tarvel {
namespace {

using test::clickCell;
using test::gridRange;

using MultiSelectSwitchTest = test::LoadedBlockWindow;

TEST_F(MultiSelectSwitchTest, EachClickFlipsTheSettingAndItsCaption)
{
    QPushButton& toggle = button(control::multiSelectSwitch);
    const struct
    {
        int setting;
        const char* caption;
        ValueCellRange afterShiftClick;
    } states[] = {
        {1, "Multi Select Enabled", gridRange(3, 6, 2, 4)},
        {0, "Multi Select Disabled", gridRange(6, 6, 4, 4)},
        {1, "Multi Select Enabled", gridRange(3, 6, 2, 4)},
    };
    for (const auto& [setting, caption, afterShiftClick] : states) {
        SCOPED_TRACE(caption);
        click(control::multiSelectSwitch);
        EXPECT_EQ(grid().multiSelect(), setting);
        EXPECT_EQ(toggle.text(), QString::fromLatin1(caption));
        clickCell(grid(), 3, 2);
        clickCell(grid(), 6, 4, Qt::ShiftModifier);
        EXPECT_EQ(grid().selectedRange(), afterShiftClick);
    }
}

TEST_F(MultiSelectSwitchTest, ASettingOtherThanZeroBecomesZero)
{
    grid().setMultiSelect(7);
    click(control::multiSelectSwitch);
    EXPECT_EQ(grid().multiSelect(), 0);
    EXPECT_EQ(button(control::multiSelectSwitch).text(), QStringLiteral("Multi Select Disabled"));
}

} // namespace
} // namespace tarvel
