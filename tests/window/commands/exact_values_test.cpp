// View > Exact Values: off at start, the value cells show whole metres; on, each shows its metres
// exactly as the CSV export writes them, and Copy and the editors take what is shown.

#include "../../support/metre.h"
#include "../../support/qt_printers.h"
#include "../editing_fixture.h"
#include "window/commands/view_commands.h"

#include <QAction>
#include <QClipboard>

namespace tarvel {
namespace {

using test::metre;

template <class Window> class ExactValuesTest : public test::EditingTest<Window>
{
protected:
    void SetUp() override
    {
        this->readTrackLength(100 * metre);
        // In file order: Forward1 37.50 m, Forward2 5 m, Back1 one unit below 0, Back2 one unit
        // below a metre.
        this->loadValues({738188, 5 * metre, -1, metre - 1, //
                          0, 0, 0, 0});
        entry = test::command(*this->window, command::exactValues);
        ASSERT_NE(entry, nullptr);
    }

    // Forward1, Back1, Forward2, Back2 of record 1.
    QStringList firstRecord() const { return test::rowTexts(this->grid(), 1).mid(2); }
    bool stateShown() const
    {
        return test::control<QWidget>(*this->window, control::statusExactValues)->isVisible();
    }

    QAction* entry = nullptr;
};

TYPED_TEST_SUITE(ExactValuesTest, test::BothPrograms, test::ProgramName);

TYPED_TEST(ExactValuesTest, OffAtStartThenEachValueCellShowsItsMetresExactlyUntilSwitchedOff)
{
    const QStringList floored{"37", "-1", "5", "0"};
    const QStringList exact{"37.5", "-0.00005", "5", "0.99995"};
    EXPECT_TRUE(this->entry->isCheckable());
    EXPECT_FALSE(this->entry->isChecked());
    EXPECT_FALSE(this->stateShown());
    EXPECT_EQ(this->firstRecord(), floored);

    this->entry->trigger();
    EXPECT_TRUE(this->entry->isChecked());
    EXPECT_TRUE(this->stateShown());
    EXPECT_EQ(test::control<QLabel>(*this->window, control::statusExactValues)->text(),
              QStringLiteral("Exact values"));
    EXPECT_EQ(this->firstRecord(), exact);
    // The model the grid paints from says the same.
    EXPECT_EQ(this->grid().model()->index(0, 3).data().toString(), QStringLiteral("-0.00005"));
    // The fixed cells and the header row keep their texts.
    EXPECT_EQ(test::rowTexts(this->grid(), 1).mid(0, 2), (QStringList{"1", " 0"}));
    EXPECT_EQ(this->grid().text(0, 2), QStringLiteral("Forward1"));

    // A cell that holds an edit shows the edit's text, a plain number or not.
    this->type(1, 3, QStringLiteral("abc"));
    this->type(1, 4, QStringLiteral("5.0"));
    EXPECT_EQ(this->firstRecord(), (QStringList{"37.5", "abc", "5.0", "0.99995"}));

    this->entry->trigger();
    EXPECT_FALSE(this->stateShown());
    EXPECT_EQ(this->firstRecord(), (QStringList{"37", "abc", "5.0", "0"}));
}

TYPED_TEST(ExactValuesTest, CopyTakesWhatTheCellsShow)
{
    if constexpr (!TestFixture::isCellProgram)
        this->click(control::multiSelectSwitch);
    for (const bool exact : {false, true}) {
        SCOPED_TRACE(exact ? "exact" : "whole metres");
        if (exact)
            this->entry->trigger();
        this->makeCurrent(1, 2);
        this->grid().selectCells(test::gridRange(1, 2, 2, 5));
        const QString shown = exact ? QStringLiteral("37.5\t-0.00005\t5\t0.99995\r\n0\t0\t0\t0\r\n")
                                    : QStringLiteral("37\t-1\t5\t0\r\n0\t0\t0\t0\r\n");
        this->press(Qt::Key_C);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), shown);
        if constexpr (!TestFixture::isCellProgram) {
            QGuiApplication::clipboard()->clear();
            test::pressCell(this->grid(), 2, 3, Qt::RightButton);
            this->click(control::copyButton);
            EXPECT_EQ(QGuiApplication::clipboard()->text(), shown) << "the popup's Copy";
        }
    }
}

TYPED_TEST(ExactValuesTest, TheEditorOpensWithWhatTheCellShowsAndAKeyTypedReplacesIt)
{
    this->entry->trigger();
    this->makeCurrent(1, 3);
    this->press(Qt::Key_F2, Qt::NoModifier);
    ASSERT_TRUE(this->textBox().hasFocus());
    EXPECT_EQ(this->textBox().text(), QStringLiteral("-0.00005"));
    EXPECT_EQ(this->textBox().selectedText(), QStringLiteral("-0.00005"));
    // Committed as it opened, the cell stays as it was: no edit, nothing to undo.
    QTest::keyClick(&this->textBox(), Qt::Key_Return);
    EXPECT_FALSE(this->window->document().edit(test::shownCell(1, 3)).has_value());
    EXPECT_FALSE(this->window->isWindowModified());
    this->makeCurrent(1, 3);
    this->press(Qt::Key_F2, Qt::NoModifier);
    QTest::keyClicks(&this->textBox(), QStringLiteral("2"));
    QTest::keyClick(&this->textBox(), Qt::Key_Return);
    EXPECT_EQ(this->grid().text(1, 3), QStringLiteral("2"));

    // Whole metres shown, each program's editor opens as it always has: the cell editor with the
    // cell's text, the entry box empty.
    this->entry->trigger();
    this->makeCurrent(1, 2);
    this->press(Qt::Key_F2, Qt::NoModifier);
    EXPECT_EQ(this->textBox().text(),
              TestFixture::isCellProgram ? QStringLiteral("37") : QString());
}

} // namespace
} // namespace tarvel
