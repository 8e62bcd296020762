/*
 * Checks how the window presents itself and how its text box and clipboard handle extreme texts:
 * names and tooltips, the smallest size, centring, a copy with no value, and texts of 100,000
 * digits. The tests run for each program in test::BothPrograms. Long texts go through the
 * clipboard into the box, which must keep them whole in fullText() while text() shows at most 1000
 * characters, and then into the grid on Return. The clipboard outlives a single step, so it is set
 * or cleared before a copy is checked.
 */
#include "editing_fixture.h"
#include "window/start/window_placement.h"
#include "window/twips.h"
#include "window/widgets/text_box.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QScreen>

namespace tarvel {
namespace {

// An alias is enough, as these tests need no members beyond the fixture's.
template <class Window> using WindowAidsTest = test::EditingTest<Window>;

TYPED_TEST_SUITE(WindowAidsTest, test::BothPrograms, test::ProgramName);

TYPED_TEST(WindowAidsTest, TheGridAndTheTextBoxHaveNamesAndEveryButtonSaysWhatItDoes)
{
    EXPECT_EQ(this->grid().accessibleName(), QStringLiteral("QV values"));
    EXPECT_EQ(this->textBox().accessibleName(), QStringLiteral("New number"));
    // `template` is needed because the window's type depends on the test's type parameter. The
    // search takes in nested children too.
    const auto buttons = this->window->template findChildren<QPushButton*>();
    // Without this floor the loop below would pass when no button is found.
    EXPECT_GE(buttons.size(), 4);
    for (const QPushButton* button : buttons)
        EXPECT_FALSE(button->toolTip().isEmpty()) << button->objectName().toStdString();
    EXPECT_EQ(this->button(control::writeButton).toolTip(),
              QStringLiteral("Writes the grid's QV values back into the track model file they "
                             "were read from, in place (Ctrl+S)."));
}

TYPED_TEST(WindowAidsTest, TheWindowCannotBeMadeSmallerThanItsLayout)
{
    // The layout is given in twips, 15 to a pixel: 8505 / 15 = 567 and 6300 / 15 = 420.
    const QSize layout = pixelRect(0, 0, 8505, 6300).size();
    EXPECT_EQ(layout, QSize(567, 420));
    const auto* area = test::control<QWidget>(*this->window, control::clientArea);
    const auto* menus = test::control<QWidget>(*this->window, control::menuBar);
    const auto* status = test::control<QWidget>(*this->window, control::statusBar);
    // The menu bar above the client area and the status bar below it make the window taller.
    const QSize whole = layout + QSize(0, menus->height() + status->height());
    EXPECT_EQ(this->window->minimumSize(), whole);
    // Smaller than the minimum both ways, so Qt must hold the window at its minimum size.
    this->window->resize(300, 200);
    EXPECT_EQ(this->window->size(), whole);
    EXPECT_EQ(area->geometry(), QRect(QPoint(0, menus->height()), layout));
    // QRect::bottom() is top + height - 1, the last row inside, so the status bar starts one row
    // below it.
    EXPECT_EQ(status->y(), area->geometry().bottom() + 1);
    // mapTo gives the corner in the area's coordinates however deep the button is nested, but
    // needs the area to be among its parents. The bottom right corner is the one a layout too
    // small would cut off.
    for (const QPushButton* button : this->window->template findChildren<QPushButton*>())
        EXPECT_TRUE(area->rect().contains(button->mapTo(area, button->rect().bottomRight())))
            << button->objectName().toStdString();
}

TYPED_TEST(WindowAidsTest, CtrlCAtStartUpCopiesNoHeaderText)
{
    // Nothing is loaded and the header cell is current: there is no value to copy.
    auto& grid = this->grid();
    // The test means something only while the header row is current, so it stops here otherwise.
    ASSERT_EQ(grid.currentRow(), 0);
    // A known text shows that the key press acts on the clipboard: it must end up empty, not still
    // hold "before".
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
    EXPECT_TRUE(this->messages.messages().isEmpty());
}

TYPED_TEST(WindowAidsTest, TheTextBoxTakesATextOfAnyLength)
{
    this->readTrackLength(0);
    this->loadValues({1, 2, 3, 4});
    const QString longText(100'000, QLatin1Char('7'));
    QGuiApplication::clipboard()->setText(longText);
    this->openTextBox(1, 3);
    // The cast reaches fullText(), so the box the fixture returns must really be a TextBox.
    auto& box = static_cast<TextBox&>(this->textBox());
    QTest::keyClicks(&box, QStringLiteral("12"));
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    // The box shows the text's start, all selected; the text is all there.
    EXPECT_EQ(box.fullText(), QStringLiteral("12") + longText);
    EXPECT_LE(box.text().size(), 1000);
    EXPECT_TRUE(box.text().startsWith(QStringLiteral("12777")));
    EXPECT_EQ(box.selectedText(), box.text());
    // Return must store the full 100,002 characters, not the shortened text on show.
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(this->grid().text(1, 3), QStringLiteral("12") + longText);
    // The cell editor opens over such a cell holding its text the same way.
    if constexpr (TestFixture::isCellProgram) {
        // Only the program with a cell editor gets here; the click opens the box again over the
        // cell just filled.
        test::clickCell(this->grid(), 1, 3);
        EXPECT_EQ(box.fullText(), QStringLiteral("12") + longText);
        EXPECT_LE(box.text().size(), 1000);
    }
}

TYPED_TEST(WindowAidsTest, ALongTextInTheTextBoxIsCopiedReplacedOrUndoneWhole)
{
    this->readTrackLength(0);
    this->loadValues({1, 2, 3, 4});
    const QString longText(100'000, QLatin1Char('7'));
    this->openTextBox(1, 2);
    auto& box = static_cast<TextBox&>(this->textBox());
    QTest::keyClicks(&box, QStringLiteral("3"));
    QGuiApplication::clipboard()->setText(longText);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);

    // Keys that would move within it leave it whole and all selected.
    for (const auto key : {Qt::Key_Left, Qt::Key_Home, Qt::Key_Right, Qt::Key_End})
        QTest::keyClick(&box, key);
    // Shift+Left would shorten the selection in an ordinary line edit; here all must stay
    // selected.
    QTest::keyClick(&box, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(box.fullText(), QStringLiteral("3") + longText);
    // Cleared so that the text found below can only have come from the copy.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("3") + longText);

    // Undo gives back the text the paste replaced; a key typed replaces the whole text.
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box.fullText(), QStringLiteral("3"));
    // The clipboard now holds the copied text, "3" and the digits, so this paste makes the box
    // long again before "5" is typed.
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(&box, QStringLiteral("5"));
    EXPECT_EQ(box.fullText(), QStringLiteral("5"));
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    // With the whole text selected, Backspace removes all of it and not just the last character.
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.fullText(), QString());

    // The box's own menu pastes and copies the whole text too.
    const auto chooseFromMenu = [&](const char* name) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, box.rect().center(),
                                box.mapToGlobal(box.rect().center()));
        // sendEvent returns once the event is handled, so the menu must open without waiting for a
        // choice, and as a child of the box for findChild to reach it.
        QApplication::sendEvent(&box, &event);
        auto* menu = box.template findChild<QMenu*>();
        // A failed ASSERT leaves only this lambda; the checks after the call still run.
        ASSERT_NE(menu, nullptr);
        auto* action = menu->template findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
        menu->close();
        // An object given to deleteLater goes only when its DeferredDelete event is handled.
        // Sending it now keeps the next call from finding this closed menu again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // The box is empty after the Backspace, so the paste must give exactly this text.
    QGuiApplication::clipboard()->setText(longText);
    chooseFromMenu("paste");
    EXPECT_EQ(box.fullText(), longText);
    EXPECT_LE(box.text().size(), 1000);
    QGuiApplication::clipboard()->clear();
    chooseFromMenu("copy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), longText);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(this->grid().text(1, 2), longText);
}

TYPED_TEST(WindowAidsTest, TheWindowIsCentredByItsFrame)
{
    // The offscreen platform tells a frame round the window, as a window manager does.
    const QRect frame = this->window->frameGeometry();
    // If the frame were no taller than the window, centring by either would give the same height
    // and the test would prove little.
    ASSERT_GT(frame.height(), this->window->height());
    const QRect screen = this->window->screen()->geometry();
    // centredPosition works from sizes alone, so the screen's own corner is added for a screen
    // that does not start at 0, 0.
    EXPECT_EQ(frame.topLeft(), screen.topLeft() + centredPosition(screen.size(), frame.size()));
}

} // namespace
} // namespace tarvel
