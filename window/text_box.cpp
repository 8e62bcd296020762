#include "text_box.h"

#include "undo_keys.h"

#include <QKeyEvent>
#include <limits>

namespace tarvel {

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
}

bool TextBox::event(QEvent* event)
{
    // The window's undo and redo would take these keys first; a text box takes them back.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (isKeyOf(key, undoKeys()) || isKeyOf(key, redoKeys())) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+Y is no redo of a line edit on every platform; here it always is.
    if (isKeyOf(*event, redoKeys())) {
        redo();
        event->accept();
        return;
    }
    if (isKeyOf(*event, undoKeys())) {
        undo();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace tarvel
