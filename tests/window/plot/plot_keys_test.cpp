/*
 * Checks the plot's keys without a window: both tests call plain functions and compare what comes
 * back. The first passes pairs of key and modifiers to plotKeyAction and expects an action or
 * none; the second searches the texts from plotKeyUses for the names of the keys. The expected
 * names are written out apart from the table of actions, so a new key needs a line in both.
 */
#include "window/plot/plot_keys.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

using Kind = PlotKeyAction::Kind;

TEST(PlotKeysTest, EachKeyOfThePlotAsksForItsAction)
{
    struct Case
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<PlotKeyAction> action;
    };
    // Digit keys count from 1 and the action's number from 0: 4 gives showOrHide with 3, Ctrl+2
    // gives choose with 1. The modifiers decide as much as the key does: Left has a different
    // result alone, with Ctrl and with Shift.
    const Case cases[] = {
        {Qt::Key_Left, Qt::NoModifier, PlotKeyAction{Kind::previousRecord}},
        {Qt::Key_Right, Qt::NoModifier, PlotKeyAction{Kind::nextRecord}},
        {Qt::Key_Plus, Qt::ShiftModifier, PlotKeyAction{Kind::zoomIn}},
        {Qt::Key_Plus, Qt::KeypadModifier, PlotKeyAction{Kind::zoomIn}},
        {Qt::Key_Equal, Qt::NoModifier, PlotKeyAction{Kind::zoomIn}},
        {Qt::Key_Minus, Qt::NoModifier, PlotKeyAction{Kind::zoomOut}},
        {Qt::Key_Minus, Qt::KeypadModifier, PlotKeyAction{Kind::zoomOut}},
        {Qt::Key_Left, Qt::ControlModifier, PlotKeyAction{Kind::panBack}},
        {Qt::Key_Right, Qt::ControlModifier, PlotKeyAction{Kind::panOn}},
        {Qt::Key_Home, Qt::NoModifier, PlotKeyAction{Kind::wholeTrack}},
        {Qt::Key_F10, Qt::ShiftModifier, PlotKeyAction{Kind::openMenu}},
        {Qt::Key_1, Qt::NoModifier, PlotKeyAction{Kind::showOrHide, 0}},
        {Qt::Key_4, Qt::KeypadModifier, PlotKeyAction{Kind::showOrHide, 3}},
        {Qt::Key_2, Qt::ControlModifier, PlotKeyAction{Kind::choose, 1}},
        // Keys the plot leaves to the window: its shortcuts, and what the plot has no use for.
        {Qt::Key_5, Qt::NoModifier, std::nullopt},
        {Qt::Key_0, Qt::ControlModifier, std::nullopt},
        {Qt::Key_1, Qt::AltModifier, std::nullopt},
        {Qt::Key_Left, Qt::ShiftModifier, std::nullopt},
        {Qt::Key_Minus, Qt::ControlModifier, std::nullopt},
        {Qt::Key_Home, Qt::ControlModifier, std::nullopt},
        {Qt::Key_F10, Qt::NoModifier, std::nullopt},
        {Qt::Key_L, Qt::ControlModifier, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plotKeyAction(c.key, c.modifiers), c.action)
            << QKeyCombination(c.modifiers, Qt::Key(c.key)).toCombined();
}

TEST(PlotKeysTest, TheListOfShortcutsNamesEachKeyOfThePlot)
{
    QStringList keys;
    for (const auto& use : plotKeyUses()) {
        EXPECT_TRUE(use.keys.endsWith(QStringLiteral(" (QV Plot)"))) << use.keys.toStdString();
        EXPECT_FALSE(use.use.isEmpty());
        keys.append(use.keys);
    }
    // Joined, so that a name may stand in whichever entry. "Left, Right" does not match inside
    // "Ctrl+Left, Ctrl+Right", so the plain pair needs a text of its own.
    const QString all = keys.join(QLatin1Char(' '));
    for (const char* key : {"Left, Right", "+, -", "Ctrl+Left, Ctrl+Right", "Home", "1, 2, 3, 4",
                            "Ctrl+1 to Ctrl+4", "Shift+F10"})
        EXPECT_TRUE(all.contains(QLatin1String(key))) << key;
}

} // namespace
} // namespace tarvel
