#pragma once

// A one-line text box as both programs use it: it takes a text of any length, and while it has
// the focus the keys of undo and redo edit its own text, not the cells.
//
// A line edit lays out its whole text, at about a hundred bytes a character: a paste of
// megabytes would freeze the window for a minute and take gigabytes. A text longer than any box
// could show is therefore held aside, whole, and the box shows its start, all selected: Enter
// commits it, Ctrl+C copies it, a key typed, Backspace, Delete or a paste replaces it, and undo
// gives back the text it replaced. Keys that would move within it do nothing.

#include <QClipboard>
#include <QLineEdit>
#include <optional>

namespace tarvel {

class TextBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit TextBox(QWidget* parent);

    // More characters than this are held aside.
    static constexpr qsizetype longestShown = 16384;

    // The text, whole, however long; for a short one what text() gives.
    QString fullText() const { return m_longText ? *m_longText : text(); }
    // A text of any length, with the cursor at its end.
    void setFullText(const QString& text);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // What a paste does: the clipboard's text in place of the selection, or at the cursor.
    void pasteFrom(QClipboard::Mode mode);
    void holdLongText(const QString& text, const QString& replaced);
    void undoText();
    // Whether a key in a held text was handled here; the others go to the line edit.
    bool keyInLongText(QKeyEvent* event);

    std::optional<QString> m_longText;
    QString m_textBeforeLong;
    bool m_showingLongText = false;
};

} // namespace tarvel
