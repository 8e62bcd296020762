#include "cell/cell_window.h"
#include "support/control_layout.h"
#include "support/window_fixture.h"
#include "window/twips.h"

#include <QLineEdit>

namespace tarvel {
namespace {

using CellWindowTest = test::WindowFixture<CellWindow>;

TEST_F(CellWindowTest, StartsWithTheControlsOfItsLayout)
{
    const test::ControlLayout layout[] = {
        {"Grid1", "Form1", {}, {135, 135, 6450, 6020}, true},
        {"Command2", "Form1", "Get Track Length from .trk", {6750, 135, 1635, 555}, true},
        {"Label1", "Form1", "???? Meters", {6750, 810, 1635, 285}, true},
        {"Command1", "Form1", "Read QV Values from 3DO", {6750, 1215, 1635, 555}, true, false},
        {"Label2", "Form1", "???? QV records", {6750, 1890, 1635, 285}, true},
        {"Frame1", "Form1", {}, {6750, 2295, 1635, 1230}, true},
        {"Label3", "Frame1", "<--Click a Cell", {135, 270, 1365, 285}, false},
        {"Label4", "Frame1", "Enter New Number", {135, 540, 1365, 285}, false},
        {"Label6", "Frame1", "Press Enter", {135, 810, 1365, 285}, false},
        {"Command3", "Form1", "Write QV Values to 3DO", {6750, 3780, 1635, 555}, true, false},
        {"Label7", "Form1", "Done!", {6750, 4590, 1635, 285}, false},
        {"Command4",
         "Form1",
         "Export QV Values to QV format file",
         {6750, 4995, 1635, 555},
         true,
         false},
        {"Text1", "Form1", "", {4185, 2025, 1095, 420}, false},
    };
    test::expectLayout(*window, layout);
    EXPECT_EQ(window->size(), pixelRect(0, 0, 8505, 6300).size());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tarvel"));
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_NE(window->findChild<QObject*>(QStringLiteral("CommonDialog1")), nullptr);
}

TEST_F(CellWindowTest, StartsWithTheHeaderRowAndTheFocusOnTheGrid)
{
    EXPECT_TRUE(grid().hasFocus());
    EXPECT_EQ(grid().rowCount(), 1);
    EXPECT_EQ(test::rowTexts(grid(), 0),
              (QStringList{"Rec#", "Start", "Forward1", "Back1", "Forward2", "Back2"}));
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(grid().columnWidthTwips(column), 1000);
    EXPECT_EQ(grid().currentRow(), 0);
    EXPECT_EQ(grid().currentColumn(), 5);
    EXPECT_EQ(grid().font().pointSizeF(), 8.25);
}

TEST_F(CellWindowTest, TabVisitsTheControlsInItsOrder)
{
    const QStringList order{"Grid1", "Command1", "Command2", "Command3", "Text1", "Command4"};
    EXPECT_EQ(test::tabOrder(*window, order), order);
}

TEST_F(CellWindowTest, TheCellEditorIsWhiteOnNavyWithoutABorder)
{
    const auto* editor = test::control<QLineEdit>(*window, "Text1");
    EXPECT_FALSE(editor->hasFrame());
    EXPECT_EQ(editor->palette().color(QPalette::Base), QColor(0, 0, 128));
    EXPECT_EQ(editor->palette().color(QPalette::Text), QColor(255, 255, 255));
}

TEST_F(CellWindowTest, ALoadShowsTheHintsAndEnablesExport)
{
    readTrackLength(100 * 19685);
    loadValues({1, 2, 3, 4});
    for (const char* name : {"Label3", "Label4", "Label6"})
        EXPECT_TRUE(label(name).isVisible()) << name;
    EXPECT_TRUE(button("Command4").isEnabled());
    EXPECT_TRUE(button("Command3").isEnabled());
}

TEST_F(CellWindowTest, ARefusedLoadLeavesTheHintsHidden)
{
    readTrackLength(100 * 19685);
    open("Command1", folder.write("bad.3do", test::ByteImage().text("4OD3").int32(0).fill(20)));
    EXPECT_EQ(messages.messages().size(), 1);
    EXPECT_FALSE(label("Label3").isVisible());
    EXPECT_FALSE(button("Command4").isEnabled());
}

} // namespace
} // namespace tarvel
