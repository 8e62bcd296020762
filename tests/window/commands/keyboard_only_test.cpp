#include "../../support/qt_printers.h"
#include "../editing_fixture.h"
#include "window/start/track_file_opening.h"
#include "../../support/metre.h"

namespace tarvel {
namespace {

using test::metre;

template <class Window> class KeyboardOnlyTest : public test::EditingTest<Window>
{
protected:
    // A key pressed where the focus is, as the keyboard sends it.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    void keys(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
};

TYPED_TEST_SUITE(KeyboardOnlyTest, test::BothPrograms, test::ProgramName);

TYPED_TEST(KeyboardOnlyTest, FilesFromTheCommandLineEditedAndWrittenWithoutAMouse)
{
    const auto header = this->folder.write("oval.trk", test::trackHeaderFile(100 * metre));
    const auto model = this->folder.write(
        "oval.3do", test::modelFile({1 * metre, 2 * metre, 3 * metre, 4 * metre, 5 * metre,
                                     6 * metre, 7 * metre, 8 * metre}));
    openTrackFiles(*this->window, this->messages, {this->pathText(header), this->pathText(model)});
    ASSERT_TRUE(this->grid().hasFocus());
    // The load leaves record 1's Forward1 current; two steps right reach its Forward2.
    this->key(Qt::Key_Right);
    this->key(Qt::Key_Right);
    ASSERT_EQ(this->grid().currentCell(), (GridCell{1, 4}));

    // A typed character starts the new value with it.
    this->keys(QStringLiteral("2"));
    ASSERT_TRUE(this->textBox().hasFocus());
    this->keys(QStringLiteral("5"));
    this->key(Qt::Key_Return);
    ASSERT_TRUE(this->grid().hasFocus());
    EXPECT_EQ(this->grid().text(1, 4), QStringLiteral("25"));

    // F2 on another cell: the cell editor opens over it all selected, the entry box empty.
    this->grid().setCurrentCell(2, 3);
    this->key(Qt::Key_F2);
    ASSERT_TRUE(this->textBox().hasFocus());
    if constexpr (TestFixture::isCellProgram)
        EXPECT_EQ(this->textBox().selectedText(), QStringLiteral("7"));
    else
        EXPECT_EQ(this->textBox().text(), QString());
    this->keys(QStringLiteral("-4"));
    this->key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(this->grid().text(2, 3), QStringLiteral("-4"));

    this->key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(this->messages.messages().isEmpty());
    EXPECT_EQ(test::readFile(model),
              test::modelFile({1 * metre, 25 * metre, 3 * metre, 4 * metre, 5 * metre, 6 * metre,
                               -4 * metre, 8 * metre}));
    EXPECT_FALSE(this->window->isWindowModified());
}

TYPED_TEST(KeyboardOnlyTest, EnterOnAValueCellStartsAnEntryAsADoubleClickDoes)
{
    this->readTrackLength(metre);
    this->loadValues({metre, 2 * metre, 3 * metre, 4 * metre});
    this->makeCurrent(1, 5);
    this->key(Qt::Key_Return);
    ASSERT_TRUE(this->textBox().hasFocus());
    if constexpr (TestFixture::isCellProgram)
        EXPECT_EQ(this->textBox().selectedText(), QStringLiteral("4"));
    else
        EXPECT_EQ(this->textBox().text(), QString());
    // Nothing is written until the entry ends with Enter.
    EXPECT_FALSE(this->window->isWindowModified());
}

} // namespace
} // namespace tarvel
