#include "editing_fixture.h"
#include "window/twips.h"

#include <QClipboard>
#include <QPushButton>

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
                             "were read from, in place."));
}

TYPED_TEST(WindowAidsTest, TheWindowCannotBeMadeSmallerThanItsLayout)
{
    const QSize layout = pixelRect(0, 0, 8505, 6300).size();
    EXPECT_EQ(layout, QSize(567, 420));
    EXPECT_EQ(this->window->minimumSize(), layout);
    this->window->resize(300, 200);
    EXPECT_EQ(this->window->size(), layout);
    for (const QPushButton* button : this->window->template findChildren<QPushButton*>())
        EXPECT_TRUE(this->window->rect().contains(
            button->mapTo(this->window.get(), button->rect().bottomRight())))
            << button->objectName().toStdString();
}

TYPED_TEST(WindowAidsTest, CtrlCAtStartUpCopiesNoHeaderText)
{
    // Nothing is loaded and the header cell is current: there is no value to copy.
    auto& grid = this->grid();
    ASSERT_EQ(grid.currentRow(), 0);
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
    if constexpr (TestFixture::isCellProgram)
        test::clickCell(this->grid(), 1, 3);
    else
        test::doubleClickCell(this->grid(), 1, 3);
    QTest::keyClick(&this->textBox(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(this->textBox().text().size(), longText.size());
    QTest::keyClick(&this->textBox(), Qt::Key_Return);
    EXPECT_EQ(this->grid().text(1, 3), longText);
}

} // namespace
} // namespace tarvel
