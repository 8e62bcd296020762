#include "text_box.h"

#include "window/undo/undo_keys.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>
#include <limits>

namespace tarvel {
namespace {

// As much of a held text as a box wider than the screen could show.
constexpr qsizetype previewCharacters = 256;

bool isEnter(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

} // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
    // Any change of the shown text but the showing of a held one ends holding it: clear(), a
    // key typed over the selection, a drop.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_showingLongText)
            m_longText.reset();
    });
}

void TextBox::setFullText(const QString& text)
{
    if (text.size() > longestShown) {
        holdLongText(text, text);
        return;
    }
    m_longText.reset();
    setText(text);
}

void TextBox::holdLongText(const QString& text, const QString& replaced)
{
    {
        const QScopedValueRollback showing(m_showingLongText, true);
        setText(text.left(previewCharacters) + QChar(0x2026));
    }
    m_longText = text;
    m_textBeforeLong = replaced;
    selectAll();
}

void TextBox::pasteFrom(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    if (m_longText) {
        // A held text is all selected: the paste replaces it.
        if (pasted.size() > longestShown)
            holdLongText(pasted, m_textBeforeLong);
        else
            setText(pasted);
        return;
    }
    const QString before = text();
    const qsizetype start = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype replaced = hasSelectedText() ? selectionLength() : 0;
    if (before.size() - replaced + pasted.size() <= longestShown) {
        insert(pasted);
        return;
    }
    holdLongText(before.left(start) + pasted + before.mid(start + replaced), before);
}

void TextBox::undoText()
{
    if (!m_longText) {
        undo();
        return;
    }
    // A text held from the start (the cell's own) has nothing before it.
    if (m_textBeforeLong.size() <= longestShown)
        setText(m_textBeforeLong);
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

bool TextBox::keyInLongText(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
        QGuiApplication::clipboard()->setText(*m_longText);
        if (event->matches(QKeySequence::Cut) && !isReadOnly())
            setText(QString());
        return true;
    }
    if (isKeyOf(*event, redoKeys()))
        return true;
    // Enter, and what replaces the selection, which is all of it, go to the line edit.
    const bool replaces = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
                          (!event->text().isEmpty() && event->text().front().isPrint());
    return !isEnter(*event) && !replaces;
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    if (event->matches(QKeySequence::Paste)) {
        pasteFrom(QClipboard::Clipboard);
        return;
    }
    // Ctrl+Y is no redo of a line edit on every platform; here it always is.
    if (isKeyOf(*event, undoKeys())) {
        undoText();
        return;
    }
    if (m_longText && keyInLongText(event))
        return;
    if (isKeyOf(*event, redoKeys())) {
        redo();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// A held text stays all selected: a click or a drag within it would only select part of a text
// the box does not show.
void TextBox::mousePressEvent(QMouseEvent* event)
{
    if (!m_longText && event->button() != Qt::MiddleButton)
        QLineEdit::mousePressEvent(event);
    else
        setFocus(Qt::MouseFocusReason);
}

void TextBox::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_longText)
        QLineEdit::mouseMoveEvent(event);
}

void TextBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Where the system has a selection to paste, the middle button pastes it.
    if (event->button() == Qt::MiddleButton) {
        if (QGuiApplication::clipboard()->supportsSelection())
            pasteFrom(QClipboard::Selection);
        return;
    }
    if (!m_longText)
        QLineEdit::mouseReleaseEvent(event);
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!m_longText)
        QLineEdit::mouseDoubleClickEvent(event);
}

void TextBox::contextMenuEvent(QContextMenuEvent* event)
{
    // The line edit's own menu would copy or paste only what it holds, and lay out a long paste.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [&](const char* name, const QString& text, QKeySequence::StandardKey key,
                         bool enabled, auto handler) {
        QAction* action = menu->addAction(text + QLatin1Char('\t') +
                                          QKeySequence(key).toString(QKeySequence::NativeText));
        action->setObjectName(QLatin1String(name));
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, handler);
    };
    const bool writable = !isReadOnly();
    const bool selected = hasSelectedText();
    add("undo", tr("&Undo"), QKeySequence::Undo,
        writable && (m_longText ? m_textBeforeLong.size() <= longestShown : isUndoAvailable()),
        [this] { undoText(); });
    add("redo", tr("&Redo"), QKeySequence::Redo, writable && !m_longText && isRedoAvailable(),
        [this] { redo(); });
    menu->addSeparator();
    add("cut", tr("Cu&t"), QKeySequence::Cut, writable && selected, [this] {
        QGuiApplication::clipboard()->setText(m_longText ? *m_longText : selectedText());
        del();
    });
    add("copy", tr("&Copy"), QKeySequence::Copy, selected, [this] {
        QGuiApplication::clipboard()->setText(m_longText ? *m_longText : selectedText());
    });
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    add("paste", tr("&Paste"), QKeySequence::Paste, writable && clipboard && clipboard->hasText(),
        [this] { pasteFrom(QClipboard::Clipboard); });
    add("delete", tr("Delete"), QKeySequence::Delete, writable && selected, [this] { del(); });
    menu->addSeparator();
    add("selectAll", tr("Select All"), QKeySequence::SelectAll, !text().isEmpty(),
        [this] { selectAll(); });
    menu->popup(event->globalPos());
}

} // namespace tarvel
