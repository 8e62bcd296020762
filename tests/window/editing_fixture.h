#pragma once

// Both programs with a track loaded, edited as their users edit: tarvel_cell through the cell
// editor over the clicked cell, tarvel_block through the entry panel after a double-click, and
// the keys of undo, redo, copy and paste pressed where the focus is.

#include "track_file_command_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QUndoStack>

namespace tarvel::test {

template <class Window> class EditingTest : public TrackFileCommandTest<Window>
{
protected:
    static constexpr bool isCellProgram = std::is_same_v<Window, CellWindow>;

    // The program's Text1: the cell editor or the entry box.
    QLineEdit& textBox() const
    {
        return *control<QLineEdit>(*this->window,
                                   isCellProgram ? control::cellEditor : control::entryBox);
    }

    // Opens the program's own editor for the cell, emptied.
    void openTextBox(int row, int column)
    {
        if constexpr (isCellProgram)
            clickCell(this->grid(), row, column);
        else
            doubleClickCell(this->grid(), row, column);
        ASSERT_TRUE(textBox().hasFocus());
        QTest::keyClick(&textBox(), Qt::Key_Delete); // the cell editor opens all selected
    }

    // Types the text into the cell with the program's own editor and presses Enter.
    void type(int row, int column, const QString& text)
    {
        openTextBox(row, column);
        QTest::keyClicks(&textBox(), text);
        QTest::keyClick(&textBox(), Qt::Key_Return);
    }

    // Makes a value cell current with a click, the focus on the grid. In tarvel_cell the click
    // opens the cell editor, and the focus going back to the grid closes it without a commit.
    void makeCurrent(int row, int column)
    {
        clickCell(this->grid(), row, column);
        this->grid().setFocus();
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    void undo() { press(Qt::Key_Z); }
    void redo() { press(Qt::Key_Y); }

    std::filesystem::path oval() const { return this->folder.path("oval.3do"); }

    const QvDocument& document() const { return this->window->document(); }
    QUndoStack& stack() const { return *this->window->template findChild<QUndoStack*>(); }
};

} // namespace tarvel::test
