#include "editing_fixture.h"
#include "window/twips.h"
#include "window/window_placement.h"

#include <QClipboard>
#include <QPushButton>
#include <QScreen>

namespace tarvel {
namespace {

template <class Window> using WindowAidsTest = test::EditingTest<Window>;

TYPED_TEST_SUITE(WindowAidsTest, test::BothPrograms, test::ProgramName);

TYPED_TEST(WindowAidsTest, TheGridAndTheTextBoxHaveNamesAndEveryButtonSaysWhatItDoes)
{
    EXPECT_EQ(this->grid().accessibleName(), QStringLiteral("QV values"));
    EXPECT_EQ(this->textBox().accessibleName(), QStringLiteral("New number"));
    const auto buttons = this->window->template findChildren<QPushButton*>();
    EXPECT_GE(buttons.size(), 4);
    for (const QPushButton* button : buttons)
        EXPECT_FALSE(button->toolTip().isEmpty()) << button->objectName().toStdString();
    EXPECT_EQ(this->button(control::writeButton).toolTip(),
              QStringLiteral("Writes the grid's QV values back into the track model file they "
                             "were read from, in place (Ctrl+S)."));
}

TYPED_TEST(WindowAidsTest, TheWindowCannotBeMadeSmallerThanItsLayout)
{
    const QSize layout = pixelRect(0, 0, 8505, 6300).size();
    EXPECT_EQ(layout, QSize(567, 420));
    const auto* area = test::control<QWidget>(*this->window, control::clientArea);
    const auto* menus = test::control<QWidget>(*this->window, control::menuBar);
    const auto* status = test::control<QWidget>(*this->window, control::statusBar);
    // The menu bar above the client area and the status bar below it make the window taller.
    const QSize whole = layout + QSize(0, menus->height() + status->height());
    EXPECT_EQ(this->window->minimumSize(), whole);
    this->window->resize(300, 200);
    EXPECT_EQ(this->window->size(), whole);
    EXPECT_EQ(area->geometry(), QRect(QPoint(0, menus->height()), layout));
    EXPECT_EQ(status->y(), area->geometry().bottom() + 1);
    for (const QPushButton* button : this->window->template findChildren<QPushButton*>())
        EXPECT_TRUE(area->rect().contains(button->mapTo(area, button->rect().bottomRight())))
            << button->objectName().toStdString();
}

TYPED_TEST(WindowAidsTest, TheTextBoxTakesATextOfAnyLength)
{
    this->readTrackLength(0);
    this->loadValues({1, 2, 3, 4});
    const QString longText(100'000, QLatin1Char('7'));
    QGuiApplication::clipboard()->setText(longText);
    if constexpr (TestFixture::isCellProgram)
        test::clickCell(this->grid(), 1, 3);
    else
        test::doubleClickCell(this->grid(), 1, 3);
    QTest::keyClick(&this->textBox(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(this->textBox().text().size(), longText.size());
    QTest::keyClick(&this->textBox(), Qt::Key_Return);
    EXPECT_EQ(this->grid().text(1, 3), longText);
}

TYPED_TEST(WindowAidsTest, TheWindowIsCentredByItsFrame)
{
    // The offscreen platform tells a frame round the window, as a window manager does.
    const QRect frame = this->window->frameGeometry();
    ASSERT_GT(frame.height(), this->window->height());
    const QRect screen = this->window->screen()->geometry();
    EXPECT_EQ(frame.topLeft(), screen.topLeft() + centredPosition(screen.size(), frame.size()));
}

} // namespace
} // namespace tarvel
