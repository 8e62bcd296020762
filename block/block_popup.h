#pragma once

// Frame2: the Copy/Paste popup over the grid, its two buttons Command6 and Command7. Shown, it
// takes the focus on Copy: Up and Down move between the two, Enter presses the one chosen, and
// Escape hides it. A press outside the window's grid and the popup hides it too; the grid's own
// presses are the window's to handle.

#include <QFrame>

class QPushButton;

namespace tarvel {

class ValueGrid;

class BlockPopup final : public QFrame
{
    Q_OBJECT

public:
    BlockPopup(ValueGrid& grid, QWidget* parent);

    QPushButton* copyButton() const { return m_copy; }
    QPushButton* pasteButton() const { return m_paste; }

    // Shows it with its top-left corner at `place`, in its parent's pixels, or moves it there.
    void showAt(QPoint place);
    // Hides it and gives the focus back to the grid it was opened over.
    void closeIntoGrid();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool holds(const QWidget* widget) const;
    // Escape, Up, Down and Enter; whether it was one of them.
    bool takeKey(QKeyEvent& event);

    ValueGrid& m_grid;
    QPushButton* m_copy;
    QPushButton* m_paste;
};

} // namespace tarvel
