#include "block/block_window.h"
#include "support/control_layout.h"
#include "support/window_fixture.h"
#include "window/fitting_label.h"
#include "window/twips.h"

#include <QLineEdit>

namespace tarvel {
namespace {

using BlockWindowTest = test::WindowFixture<BlockWindow>;

TEST_F(BlockWindowTest, StartsWithTheControlsOfItsLayout)
{
    const test::ControlLayout layout[] = {
        {"Grid1", "Form1", {}, {135, 135, 6450, 6020}, true},
        {"Command2", "Form1", "Get Track Length from .trk", {6750, 135, 1635, 555}, true},
        {"Label1", "Form1", "???? Meters", {6750, 810, 1635, 285}, true},
        {"Command1", "Form1", "Read QV Values from 3DO", {6750, 1215, 1635, 555}, true, false},
        {"Label2", "Form1", "???? QV records", {6750, 1890, 1635, 285}, true},
        {"Frame1", "Form1", {}, {6720, 2160, 1635, 1770}, true},
        {"Label3", "Frame1", "<--Click a Cell", {120, 240, 1365, 285}, true},
        {"Label4", "Frame1", "Enter New Number", {135, 675, 1365, 285}, true},
        {"Label5", "Frame1", "v----------------------v", {135, 810, 1365, 285}, true},
        {"Text1", "Frame1", "", {135, 1080, 1365, 285}, true},
        {"Label6", "Frame1", "Press Enter", {135, 1485, 1365, 285}, true},
        {"Command3", "Form1", "Write QV Values to 3DO", {6720, 4080, 1635, 555}, true, false},
        {"Label7", "Form1", "Done!", {6750, 4680, 1635, 285}, false},
        {"Command4", "Form1", "Multi Select Disabled", {6720, 5040, 1635, 420}, true},
        {"Command5", "Form1", "Export QV Values to QV format file", {6720, 5520, 1635, 555}, true},
        {"Frame2", "Form1", {}, {4080, 1800, 735, 495}, false},
        {"Command6", "Frame2", "Copy", {0, 0, 735, 255}, false},
        {"Command7", "Frame2", "Paste", {0, 240, 735, 255}, false},
    };
    test::expectLayout(*window, layout);
    EXPECT_EQ(window->size(), pixelRect(0, 0, 8505, 6300).size());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tarvel"));
}

TEST_F(BlockWindowTest, StartsWithTheHeaderRowAndTheFocusOnTheGrid)
{
    EXPECT_TRUE(grid().hasFocus());
    EXPECT_EQ(test::rowTexts(grid(), 0),
              (QStringList{"Rec#", "Start", "Forward1", "Back1", "Forward2", "Back2"}));
    EXPECT_EQ(grid().currentRow(), 0);
    EXPECT_EQ(grid().currentColumn(), 5);
    EXPECT_EQ(grid().multiSelect(), 0);
}

TEST_F(BlockWindowTest, TabVisitsTheControlsInItsOrder)
{
    const QStringList order{"Grid1",    "Command1", "Command2", "Text1",   "Command3",
                            "Command4", "Command5", "Command6", "Command7"};
    EXPECT_EQ(test::tabOrder(*window, order), order);
}

TEST_F(BlockWindowTest, EveryLabelCaptionFitsItsWidth)
{
    for (const auto* label : window->findChildren<FittingLabel*>()) {
        const QFontMetrics metrics(label->fittedFont());
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->contentsRect().width())
            << label->objectName().toStdString();
    }
}

TEST_F(BlockWindowTest, ALoadLeavesTheExportButtonAndPanelAsTheyWere)
{
    readTrackLength(100 * 19685);
    loadValues({1, 2, 3, 4});
    EXPECT_TRUE(button("Command3").isEnabled());
    EXPECT_TRUE(button("Command5").isEnabled());
    EXPECT_FALSE(test::control<QWidget>(*window, "Frame2")->isVisible());
}

} // namespace
} // namespace tarvel
