/*
 * Pins down the block window as it first appears: where its controls stand and what they read,
 * which cell is current, the order Tab takes and whether captions fit. The last test then loads
 * one record and looks at what that changes. Each test gets a fresh window from the fixture, so
 * none depends on what another did.
 */
#include "block/block_window.h"
#include "support/control_layout.h"
#include "support/window_fixture.h"
#include "window/control_names.h"
#include "window/twips.h"
#include "window/widgets/fitting_label.h"

#include <QLineEdit>

namespace tarvel {
namespace {

using BlockWindowTest = test::WindowFixture<BlockWindow>;

TEST_F(BlockWindowTest, StartsWithTheControlsOfItsLayout)
{
    // Each entry gives name, parent, caption, rectangle, visibility and, at the end, false where
    // the control starts disabled, as reading and writing do. Rectangles are relative to the named
    // parent: Paste at 240 with a height of 255 ends at 495, the height of its popup. Copy and
    // Paste count as hidden because their popup is.
    const test::ControlLayout layout[] = {
        {control::grid, control::clientArea, {}, {135, 135, 6450, 6020}, true},
        {control::trackLengthButton,
         control::clientArea,
         "Get Track Length from .trk",
         {6750, 135, 1635, 555},
         true},
        {control::lengthLabel, control::clientArea, "???? Meters", {6750, 810, 1635, 285}, true},
        {control::readButton,
         control::clientArea,
         "Read QV Values from 3DO",
         {6750, 1215, 1635, 555},
         true,
         false},
        {control::recordsLabel,
         control::clientArea,
         "???? QV records",
         {6750, 1890, 1635, 285},
         true},
        {control::entryPanel, control::clientArea, {}, {6720, 2160, 1635, 1770}, true},
        {control::clickHint, control::entryPanel, "<--Click a Cell", {120, 240, 1365, 285}, true},
        {control::numberHint, control::entryPanel, "Enter New Number", {135, 675, 1365, 285}, true},
        {control::arrowHint,
         control::entryPanel,
         "v----------------------v",
         {135, 810, 1365, 285},
         true},
        {control::entryBox, control::entryPanel, "", {135, 1080, 1365, 285}, true},
        {control::enterHint, control::entryPanel, "Press Enter", {135, 1485, 1365, 285}, true},
        {control::writeButton,
         control::clientArea,
         "Write QV Values to 3DO",
         {6720, 4080, 1635, 555},
         true,
         false},
        {control::doneLabel, control::clientArea, "Done!", {6750, 4680, 1635, 285}, false},
        {control::multiSelectSwitch,
         control::clientArea,
         "Multi Select Disabled",
         {6720, 5040, 1635, 420},
         true},
        {control::blockExportButton,
         control::clientArea,
         "Export QV Values to QV format file",
         {6720, 5520, 1635, 555},
         true},
        {control::popup, control::clientArea, {}, {4080, 1800, 735, 495}, false},
        {control::copyButton, control::popup, "Copy", {0, 0, 735, 255}, false},
        {control::pasteButton, control::popup, "Paste", {0, 240, 735, 255}, false},
    };
    test::expectLayout(*window, layout);
    EXPECT_EQ(test::control<QWidget>(*window, control::clientArea)->size(),
              pixelRect(0, 0, 8505, 6300).size());
    EXPECT_EQ(caption(), QStringLiteral("Tarvel"));
}

TEST_F(BlockWindowTest, StartsWithTheHeaderRowAndTheFocusOnTheGrid)
{
    EXPECT_TRUE(grid().hasFocus());
    EXPECT_EQ(test::rowTexts(grid(), 0),
              (QStringList{"Rec#", "Start", "Forward1", "Back1", "Forward2", "Back2"}));
    // The header is row 0 and can be current like other cells. Column 5 is the last one, Back2, so
    // no value cell is current before a load.
    EXPECT_EQ(grid().currentRow(), 0);
    EXPECT_EQ(grid().currentColumn(), 5);
    EXPECT_FALSE(grid().multiSelect());
}

TEST_F(BlockWindowTest, TabVisitsTheControlsInItsOrder)
{
    // This is not the order on the screen: reading comes before the track length, although its
    // button stands lower. Copy and Paste belong to the chain even while their popup is hidden.
    const QStringList order{control::grid,
                            control::readButton,
                            control::trackLengthButton,
                            control::entryBox,
                            control::writeButton,
                            control::multiSelectSwitch,
                            control::blockExportButton,
                            control::copyButton,
                            control::pasteButton};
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
    // The start layout has reading disabled, so a track length comes first. Four values make one
    // record, and with it the write button goes from disabled to enabled.
    readTrackLength(100 * 19685);
    loadValues({1, 2, 3, 4});
    EXPECT_TRUE(button(control::writeButton).isEnabled());
    EXPECT_TRUE(button(control::blockExportButton).isEnabled());
    EXPECT_FALSE(test::control<QWidget>(*window, control::popup)->isVisible());
}

} // namespace
} // namespace tarvel
