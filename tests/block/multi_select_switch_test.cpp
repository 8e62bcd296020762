/*
 * Clicks the multi-select switch and checks that the grid's setting, the switch's caption and the
 * effect of a shift click agree.
 */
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
        bool setting;
        const char* caption;
        // What a click on (3, 2) and a shift click on (6, 4) select: rows 3 to 6 and columns 2 to
        // 4 with the setting on, just (6, 4) with it off.
        ValueCellRange afterShiftClick;
    } states[] = {
        {true, "Multi Select Enabled", gridRange(3, 6, 2, 4)},
        {false, "Multi Select Disabled", gridRange(6, 6, 4, 4)},
        {true, "Multi Select Enabled", gridRange(3, 6, 2, 4)},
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

TEST_F(MultiSelectSwitchTest, AClickFlipsTheGridsOwnSettingWhoeverSetIt)
{
    // The setting is turned on past the switch, so a switch that kept a flag of its own would now
    // turn it on again.
    grid().setMultiSelect(true);
    click(control::multiSelectSwitch);
    EXPECT_FALSE(grid().multiSelect());
    EXPECT_EQ(button(control::multiSelectSwitch).text(), QStringLiteral("Multi Select Disabled"));
}

} // namespace
} // namespace tarvel
